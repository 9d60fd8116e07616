#include "platform/gtk/desktop/MainThreadNotificationCenter.h"

#include <algorithm>

namespace platform::gtk {

void MainThreadNotificationCenter::addObserver(NotificationObserver& observer,
                                               NotificationName name) {
  if (!isRegistered(&observer, name)) {
    observers_.emplace_back(&observer, name);
  }
}

void MainThreadNotificationCenter::removeObserver(NotificationObserver& observer) {
  std::erase_if(observers_, [&](const auto& entry) { return entry.first == &observer; });
}

bool MainThreadNotificationCenter::isRegistered(NotificationObserver* observer,
                                                NotificationName name) const {
  return std::any_of(observers_.begin(), observers_.end(), [&](const auto& entry) {
    return entry.first == observer && entry.second == name;
  });
}

void MainThreadNotificationCenter::postNotification(NotificationName name) {
  // An observer may remove itself or others while it is told: each one is
  // looked up again before it is called.
  auto snapshot = observers_;
  for (const auto& [observer, observed] : snapshot) {
    if (observed == name && isRegistered(observer, name)) {
      observer->didReceiveNotification(name);
    }
  }
}

}  // namespace platform::gtk
