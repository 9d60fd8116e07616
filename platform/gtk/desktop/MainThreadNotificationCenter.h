/*
 * Calls the observers registered for a name, in order of registration, before postNotification()
 * returns.
 */
#pragma once

#include <utility>
#include <vector>

#include "platform/NotificationCenter.h"

namespace platform::gtk {

// The default notification centre. Everything runs on the main thread.
class MainThreadNotificationCenter final : public NotificationCenter {
 public:
  void addObserver(NotificationObserver& observer, NotificationName name) override;
  void removeObserver(NotificationObserver& observer) override;
  void postNotification(NotificationName name) override;

 private:
  bool isRegistered(NotificationObserver* observer, NotificationName name) const;

  // The observers are not owned, so each has to be removed before it is destroyed. A pair is held
  // once, however often it is added.
  std::vector<std::pair<NotificationObserver*, NotificationName>> observers_;
};

}  // namespace platform::gtk
