#pragma once

#include <vector>

#include "platform/NotificationCenter.h"

namespace platform::sim {

class SimNotificationCenter : public NotificationCenter {
 public:
  void addObserver(NotificationObserver& observer, NotificationName name) override;
  void removeObserver(NotificationObserver& observer) override;
  // Observers in the order they were added; one removed by an earlier one
  // during the post is not called.
  void postNotification(NotificationName name) override;

  std::size_t observerCount() const { return registrations_.size(); }

 private:
  struct Registration {
    NotificationObserver* observer;
    NotificationName name;
    bool operator==(const Registration&) const = default;
  };
  std::vector<Registration> registrations_;
};

}  // namespace platform::sim
