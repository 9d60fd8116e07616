/*
 * Holds a short queue of pushes, oldest at the front, with at most one for each notification name.
 */
#include "platform/gtk/desktop/KeptPushes.h"

#include <algorithm>
#include <utility>

namespace platform::gtk {

void KeptPushes::keep(Push push) {
  // Removing the old one first moves the notification to the back: with A and B kept, a new A
  // leaves B, A.
  withdraw(push.notification);
  kept_.push_back(std::move(push));
  while (kept_.size() > kCapacity) {
    kept_.pop_front();
  }
}

void KeptPushes::withdraw(const std::string& notification) {
  std::erase_if(kept_, [&](const Push& kept) { return kept.notification == notification; });
}

void KeptPushes::forget(const Payload& payload) {
  std::erase_if(kept_, [&](const Push& kept) { return kept.payload == payload; });
}

std::vector<KeptPushes::Push> KeptPushes::takeAll() {
  std::vector<Push> taken(std::make_move_iterator(kept_.begin()),
                          std::make_move_iterator(kept_.end()));
  kept_.clear();
  return taken;
}

}  // namespace platform::gtk
