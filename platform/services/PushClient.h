#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/PushBackend.h"
#include "platform/services/InstallationObserver.h"
#include "platform/services/PushInstallation.h"
#include "platform/services/PushReceiver.h"
#include "platform/services/PushSubscription.h"

namespace platform::services {

struct PushConfig {
  // Parse Server's mount (fjordpost::settings::pushInstallationsUrl):
  // installations under <url>/installations. Empty: nothing is saved remotely.
  std::string installationsUrl;
  // ntfy's root (fjordpost::settings::pushStreamUrl): streams under
  // <url>/<channels>/json. Empty: nothing is received.
  std::string streamUrl;
  // Sent as "Authorization: Bearer <token>" on the streams when not empty.
  std::string streamToken;
  // Holds the current installation (device token included, owner-only).
  std::filesystem::path installationFile;
  // The standard installation fields.
  InstallationFacts facts;
  // Where the message stream stopped, for the next launch (owner-only);
  // empty starts each launch with what is published from then on.
  std::filesystem::path positionFile = {};
  // Messages missed while the app was not running are shown up to this age.
  std::chrono::seconds missedMaxAge = std::chrono::hours(12);
};

// The push backend client: the current installation and, once the shell
// asks for it, the message stream of the installation's channels. The
// composition root owns it; the scheduler and log are not owned and outlive
// it. Main thread only.
class PushClient : public PushBackend, private InstallationObserver {
 public:
  PushClient(PushConfig config, Scheduler& scheduler, ServiceLog& log);
  PushClient(const PushClient&) = delete;
  PushClient& operator=(const PushClient&) = delete;
  ~PushClient();

  // The credentials go in request headers only.
  void setApplicationId(std::string_view applicationId, std::string_view clientKey) override;
  Installation& currentInstallation() override { return installation_; }

  // Hands every payload of the installation's channels to the receiver,
  // following the channel list as it changes. The receiver is not owned:
  // stop receiving before it goes.
  void startReceiving(PushReceiver& receiver);
  void stopReceiving();

  const PushInstallation& installation() const { return installation_; }
  // Nothing before startReceiving().
  const PushSubscription* subscription() const { return subscription_.get(); }

 private:
  void installationChannelsChanged() override;
  void resubscribe();
  std::vector<std::pair<std::string, std::string>> credentials() const;
  std::vector<std::pair<std::string, std::string>> streamHeaders() const;

  PushConfig config_;
  Scheduler& scheduler_;
  ServiceLog& log_;
  std::string applicationId_;
  std::string clientKey_;
  PushInstallation installation_;
  std::unique_ptr<PushPosition> position_;
  std::unique_ptr<PushSubscription> subscription_;
};

}  // namespace platform::services
