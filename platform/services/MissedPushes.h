#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Payload.h"

namespace platform::services {

// A push message that was published while the app was not running, as the
// resumed stream brought it.
struct MissedPush {
  std::string id;
  // When the server took it, seconds since 1970 (the server's clock).
  long long time = 0;
  Payload payload;
  // The desktop notification it belongs to (see PushReceiver); empty: its own.
  std::string notification;
};

// Which missed messages the reader is shown: those no older than maxAge at
// `now` (the server's clock, as the stream's open event gave it), the newest
// first, at most maxShown, and of several updates of one notification only
// the newest. The rest are counted, to be logged and dropped.
struct MissedPushChoice {
  std::vector<MissedPush> shown;
  std::size_t tooOld = 0;
  std::size_t beyondLimit = 0;
  std::size_t superseded = 0;
};

// Messages come in the order the stream sent them; among equal times the
// later one counts as newer.
MissedPushChoice chooseMissedPushes(std::vector<MissedPush> messages, long long now,
                                    std::chrono::seconds maxAge, std::size_t maxShown);

}  // namespace platform::services
