#pragma once

#include <optional>
#include <string>

#include "platform/ApplicationDelegate.h"
#include "platform/MainInterface.h"
#include "platform/Payload.h"

namespace platform::gtk {

// The app the shell runs: its delegate and its main storyboard.
class RunningApp {
 public:
  virtual ~RunningApp() = default;
  virtual ApplicationDelegate& delegate() = 0;
  virtual MainInterface& mainInterface() = 0;
  // What a desktop notification of the payload says; none when the app
  // would open nothing from it, and then no notification is shown.
  virtual std::optional<std::string> notificationText(const Payload& payload) = 0;
};

}  // namespace platform::gtk
