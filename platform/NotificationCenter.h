#pragma once

namespace platform {

enum class NotificationName {
  ApplicationDidEnterBackground,
  ApplicationDidBecomeActive,
};

// Non-owning: an observer removes itself before it is destroyed.
class NotificationObserver {
 public:
  virtual void didReceiveNotification(NotificationName name) = 0;

 protected:
  ~NotificationObserver() = default;
};

// The default notification centre. Posts on the main thread.
class NotificationCenter {
 public:
  virtual ~NotificationCenter() = default;
  virtual void addObserver(NotificationObserver& observer, NotificationName name) = 0;
  // Removes every registration of the observer.
  virtual void removeObserver(NotificationObserver& observer) = 0;
  virtual void postNotification(NotificationName name) = 0;
};

}  // namespace platform
