#pragma once

namespace platform {

class Control;

// The screens' actions, bound to controls by name.
enum class Action {
  menuButtonClicked,
  refresh,
  reload,
  backButtonClicked,
  forwardButtonClicked,
  shareButtonClicked,
};

enum class ControlEvent : unsigned {
  TouchUpInside = 64,
  ValueChanged = 4096,
};

enum class ControlState : unsigned {
  Normal = 0,
};

// Receives the actions of the controls it was added to. Non-owning: a
// control's target is the screen that owns the control, so it never outlives
// the target.
class ActionTarget {
 public:
  virtual void performAction(Action action, Control& sender) = 0;

 protected:
  ~ActionTarget() = default;
};

class Control {
 public:
  virtual ~Control() = default;
  virtual void addTarget(ActionTarget& target, Action action, ControlEvent event) = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool isEnabled() const = 0;
};

}  // namespace platform
