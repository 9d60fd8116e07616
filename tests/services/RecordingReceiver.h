#pragma once

#include <string>
#include <vector>

#include "platform/services/PushReceiver.h"

namespace services_test {

// Keeps what the push client hands on: each payload with its notification
// name, and each withdrawn notification.
class RecordingReceiver : public platform::services::PushReceiver {
 public:
  void didReceivePayload(const platform::Payload& payload,
                         const std::string& notification) override {
    payloads.push_back(payload);
    notifications.push_back(notification);
  }
  void didWithdrawNotification(const std::string& notification) override {
    withdrawn.push_back(notification);
  }
  std::vector<platform::Payload> payloads;
  std::vector<std::string> notifications;
  std::vector<std::string> withdrawn;
};

}  // namespace services_test
