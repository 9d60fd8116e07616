#pragma once

#include "platform/Payload.h"

namespace platform::services {

// Takes each push payload that arrives on a subscribed channel, once. The
// Linux shell hands it on as didReceiveRemoteNotification. Non-owning: stop
// receiving before the receiver is destroyed.
class PushReceiver {
 public:
  virtual void didReceivePayload(const Payload& payload) = 0;

 protected:
  ~PushReceiver() = default;
};

}  // namespace platform::services
