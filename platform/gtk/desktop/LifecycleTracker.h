#pragma once

#include <vector>

#include "platform/Application.h"

namespace platform::gtk {

// Turns what the desktop says about the window into the application states
// and the callbacks between them, in the order a phone makes them: a window
// that is shown and focused is active, shown without focus inactive,
// minimised or hidden background. The app starts inactive, as during a
// launch.
class LifecycleTracker {
 public:
  struct WindowFacts {
    bool shown = false;    // mapped and not minimised
    bool focused = false;  // the desktop's active window
  };

  ApplicationState state() const { return state_; }

  // The callbacks to make, in order, to reach the state the facts describe.
  std::vector<LifecycleEvent> update(WindowFacts facts);

  static ApplicationState stateFor(WindowFacts facts);

 private:
  ApplicationState state_ = ApplicationState::Inactive;
};

}  // namespace platform::gtk
