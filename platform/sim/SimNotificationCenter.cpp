#include "platform/sim/SimNotificationCenter.h"

#include <algorithm>

namespace platform::sim {

void SimNotificationCenter::addObserver(NotificationObserver& observer, NotificationName name) {
  registrations_.push_back({&observer, name});
}

void SimNotificationCenter::removeObserver(NotificationObserver& observer) {
  registrations_.erase(
      std::remove_if(registrations_.begin(), registrations_.end(),
                     [&](const Registration& r) { return r.observer == &observer; }),
      registrations_.end());
}

void SimNotificationCenter::postNotification(NotificationName name) {
  const std::vector<Registration> snapshot = registrations_;
  for (const Registration& registration : snapshot) {
    if (registration.name != name) {
      continue;
    }
    if (std::find(registrations_.begin(), registrations_.end(), registration) ==
        registrations_.end()) {
      continue;
    }
    registration.observer->didReceiveNotification(name);
  }
}

}  // namespace platform::sim
