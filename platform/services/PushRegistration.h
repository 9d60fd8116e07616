#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/HttpClient.h"
#include "platform/services/PushRegistrationDelegate.h"
#include "platform/services/ServiceLog.h"

namespace platform::services {

// What the Linux shell does when the app calls registerForRemoteNotifications:
// it checks that the installations server answers (GET <mount>/health, Parse
// Server's health check) and then hands over the installation's device token: 32 random
// bytes made once and kept in an owner-only file. Main thread only; the
// outcome arrives later on the main context, never inside the call.
class PushRegistration {
 public:
  // The log is not owned and outlives the registration.
  // installationsUrl: Parse Server's mount; empty fails every registration.
  PushRegistration(std::string installationsUrl, std::filesystem::path tokenFile, ServiceLog& log);

  // One outcome per call. The delegate must stay until it has heard, or
  // until cancel().
  void registerForRemoteNotifications(PushRegistrationDelegate& delegate);
  void cancel();

  // The token kept for the installation, made and stored when missing.
  std::vector<std::uint8_t> deviceToken();

 private:
  std::string installationsUrl_;
  std::filesystem::path tokenFile_;
  // The token of this run, once read or made: a run whose file cannot be
  // stored still registers with one token only.
  std::optional<std::vector<std::uint8_t>> token_;
  ServiceLog& log_;
  HttpClient http_;
  std::vector<HttpClient::RequestId> requests_;
};

}  // namespace platform::services
