#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/Payload.h"
#include "platform/Platform.h"
#include "platform/Url.h"
#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/RunningApp.h"

namespace platform::gtk {

// What the composition root supplies: the service clients and the app.
class AppComposer {
 public:
  virtual ~AppComposer() = default;
  // Before the platform is built. In demo mode this also starts the local
  // service backend.
  // backendLog: where the demo's backend writes what it received, when the
  // services stop.
  virtual ServiceClients startServices(bool demo,
                                       const std::optional<std::filesystem::path>& backendLog) = 0;
  virtual std::unique_ptr<RunningApp> compose(Platform& platform) = 0;
  // Why the app would refuse the deep link or the push payload, in words;
  // none when it takes it. Asked by the command that was handed it, before
  // any instance is, so that a refusal is the command's status 2 and line.
  virtual std::optional<std::string> refusalOfLink(const Url& link) = 0;
  virtual std::optional<std::string> refusalOfPush(const Payload& payload) = 0;
  // The app asked to register for remote notifications.
  virtual void registerForRemoteNotifications(ApplicationDelegate& delegate,
                                              Application& application) = 0;
  // From now on, payloads the push service receives go to deliver with the
  // name of their notification (empty: a notification of its own), and
  // notifications the newsroom takes back to withdraw; payloads published
  // while the app was not running go to notify, which shows them as desktop
  // notifications whatever the app's state.
  virtual void startPushDelivery(
      std::function<void(const Payload&, const std::string&)> deliver,
      std::function<void(const std::string&)> withdraw,
      std::function<void(const Payload&, const std::string&)> notify) = 0;
  // After the app has gone: last sends, then the backend stops.
  virtual void stopServices() = 0;
  // Demo only: publishes the payload texts on the local backend's news
  // channel, as the newsroom would, one after another without a pause, as
  // updates of the notification named by the sequence id when there is one.
  // False, and nothing published, while the app's push stream is not
  // listening yet or there is no local backend.
  virtual bool publishOnDemoBackend(const std::vector<std::string>& payloadTexts,
                                    const std::string& sequence) = 0;
  // Demo only: the newsroom deletes the message of that sequence id, which
  // withdraws its notification. False as for a publication.
  virtual bool withdrawOnDemoBackend(const std::string& sequence) = 0;
};

}  // namespace platform::gtk
