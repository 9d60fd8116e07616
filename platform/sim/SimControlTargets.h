#pragma once

#include <vector>

#include "platform/Control.h"

namespace platform::sim {

// The targets and actions added to one control, sent in the order added.
class SimControlTargets {
 public:
  void add(ActionTarget& target, Action action, ControlEvent event) {
    bindings_.push_back({&target, action, event});
  }

  // The action may destroy the control (a back control that pops its
  // screen), so the bindings are copied first.
  void send(ControlEvent event, Control& sender) const {
    const std::vector<Binding> bindings = bindings_;
    for (const Binding& binding : bindings) {
      if (binding.event == event) {
        binding.target->performAction(binding.action, sender);
      }
    }
  }

  bool empty() const { return bindings_.empty(); }

 private:
  struct Binding {
    ActionTarget* target;
    Action action;
    ControlEvent event;
  };
  std::vector<Binding> bindings_;
};

}  // namespace platform::sim
