#pragma once

#include <cstdint>

#include "platform/HandOffDecision.h"
#include "platform/NavigationAction.h"
#include "platform/Url.h"

namespace platform {

// The hand-off rule with its one piece of state: which of the reader's
// presses last handed an address to the system. Each platform's
// application owns one and asks it in openURL.
class HandOffGate {
 public:
  // Whether the address may leave for that navigation; an allowed one uses
  // up the press behind it, also for a second address the same answer asks
  // for.
  HandOff consider(const Url& url, const NavigationAction& action);

 private:
  // Presses are numbered upwards across the platform's views: one at or
  // below this number has had its hand-off, or came before one that had.
  std::uint64_t handedPress_ = 0;
};

}  // namespace platform
