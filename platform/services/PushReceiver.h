#pragma once

#include <string>

#include "platform/Payload.h"

namespace platform::services {

// Takes each push payload that arrives on a subscribed channel, once. The
// Linux shell hands it on as didReceiveRemoteNotification. Non-owning: stop
// receiving before the receiver is destroyed.
class PushReceiver {
 public:
  // notification names the desktop notification the payload belongs to: the
  // message's sequence id, or its own id when it has none. A later payload
  // with the same name updates that notification instead of adding one.
  virtual void didReceivePayload(const Payload& payload, const std::string& notification) = 0;
  // The newsroom deleted or cleared the notification of that name.
  virtual void didWithdrawNotification(const std::string& notification) = 0;

 protected:
  ~PushReceiver() = default;
};

}  // namespace platform::services
