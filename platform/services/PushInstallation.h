#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PushBackend.h"
#include "platform/services/Backoff.h"
#include "platform/services/HttpClient.h"
#include "platform/services/InstallationObserver.h"
#include "platform/services/InstallationRecord.h"
#include "platform/services/Scheduler.h"
#include "platform/services/ServiceLog.h"

namespace platform::services {

// The current installation: loaded from its file, written back on every
// save, and stored with Parse Server in the background: a POST to
// <mount>/installations creates it (201 with its objectId; 200 without one
// when the server already knew its installationId, which is a success too),
// a PUT to <mount>/installations/<objectId> updates it, and a 404 to that
// PUT creates it again. Saves never overlap; a save
// asked for while one is in flight sends the latest state when that one
// ends, and failed saves are retried with backoff. Main thread only.
class PushInstallation : public Installation {
 public:
  // The scheduler and log are not owned and outlive the installation.
  PushInstallation(std::filesystem::path file, Scheduler& scheduler, ServiceLog& log);
  PushInstallation(const PushInstallation&) = delete;
  PushInstallation& operator=(const PushInstallation&) = delete;
  ~PushInstallation() override;

  // Saves wait until the endpoint is known. headers: the credentials.
  void setEndpoint(std::string installationsUrl,
                   std::vector<std::pair<std::string, std::string>> headers);
  void setObserver(InstallationObserver* observer) { observer_ = observer; }
  // Sent with every save from now on.
  void setFacts(InstallationFacts facts) { record_.facts = std::move(facts); }

  void addUniqueObject(std::string_view value, std::string_view key) override;
  void setDeviceTokenFromData(std::span<const std::uint8_t> token) override;
  void saveInBackground() override;

  const InstallationRecord& record() const { return record_; }
  // A save is in flight, waiting for a retry or waiting for the endpoint.
  bool saving() const { return request_ || retry_ || pending_; }

 private:
  void load();
  void persist();
  void startSave();
  void saveAnswered(const HttpResponse& response, bool created);

  std::filesystem::path file_;
  Scheduler& scheduler_;
  ServiceLog& log_;
  Backoff backoff_;
  HttpClient http_;
  std::string url_;
  std::vector<std::pair<std::string, std::string>> headers_;
  InstallationObserver* observer_ = nullptr;
  InstallationRecord record_;
  std::optional<HttpClient::RequestId> request_;
  std::optional<Scheduler::TaskId> retry_;
  // A save was asked for that no request has carried yet.
  bool pending_ = false;
};

}  // namespace platform::services
