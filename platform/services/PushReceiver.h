#pragma once

#include <string>
#include <vector>

#include "platform/Payload.h"
#include "platform/services/MissedPushes.h"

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
  // The messages published while the app was not running that are still
  // worth showing, newest first (three at most), once the resumed stream has
  // brought them. By default each goes on as a payload.
  virtual void didReceiveMissedPayloads(const std::vector<MissedPush>& newestFirst) {
    for (const MissedPush& missed : newestFirst) {
      didReceivePayload(missed.payload, missed.notification);
    }
  }

 protected:
  ~PushReceiver() = default;
};

}  // namespace platform::services
