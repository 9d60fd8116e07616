/*
 * Compares the state the window facts call for with the current one and steps from one to the
 * other, collecting a callback for each step. The caller gets the list after state_ has already
 * reached the target.
 */
#include "platform/gtk/desktop/LifecycleTracker.h"

namespace platform::gtk {

// Focus counts only for a window that is shown.
ApplicationState LifecycleTracker::stateFor(WindowFacts facts) {
  if (!facts.shown) {
    return ApplicationState::Background;
  }
  return facts.focused ? ApplicationState::Active : ApplicationState::Inactive;
}

std::vector<LifecycleEvent> LifecycleTracker::update(WindowFacts facts) {
  ApplicationState target = stateFor(facts);
  std::vector<LifecycleEvent> events;
  // Walk through the inactive state, as the phone does: active and
  // background are never neighbours.
  while (state_ != target) {
    // Each pass takes one step, so two are the most: Active to Background gives WillResignActive,
    // then DidEnterBackground. Unchanged facts give an empty list.
    switch (state_) {
      case ApplicationState::Active:
        events.push_back(LifecycleEvent::WillResignActive);
        state_ = ApplicationState::Inactive;
        break;
      case ApplicationState::Background:
        events.push_back(LifecycleEvent::WillEnterForeground);
        state_ = ApplicationState::Inactive;
        break;
      case ApplicationState::Inactive:
        if (target == ApplicationState::Active) {
          events.push_back(LifecycleEvent::DidBecomeActive);
          state_ = ApplicationState::Active;
        } else {
          events.push_back(LifecycleEvent::DidEnterBackground);
          state_ = ApplicationState::Background;
        }
        break;
    }
  }
  return events;
}

}  // namespace platform::gtk
