#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/Payload.h"

namespace platform::gtk {

// Pushes that came while the window was not in use and that no desktop
// notification could show: kept until a notification server appears or the
// window becomes active, then taken in the order they came. A later push of
// the same notification replaces the one kept for it, and at most kCapacity
// are kept, the oldest leaving first, so a burst offers the reader a few
// alerts, not a pile of them.
class KeptPushes {
 public:
  static constexpr std::size_t kCapacity = 3;

  struct Push {
    std::string notification;  // the desktop notification's name
    Payload payload;
    std::string text;  // what the notification says
  };

  void keep(Push push);
  // The newsroom took the notification back.
  void withdraw(const std::string& notification);
  // The reader opened this payload's article from outside: offering it
  // again would open it twice.
  void forget(const Payload& payload);
  std::vector<Push> takeAll();
  bool empty() const { return kept_.empty(); }

 private:
  std::deque<Push> kept_;
};

}  // namespace platform::gtk
