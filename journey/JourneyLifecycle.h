#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"

namespace fjordpost::journey {

// The lifecycle callbacks the app has had, as its platform hears them, and
// the `expect-lifecycle` checks of them: each check looks at the callbacks
// since the previous one (or since the start), so that a trip away and back
// is checked as exactly the callbacks it made.
class JourneyLifecycle {
 public:
  void heard(platform::LifecycleEvent event) { heard_.push_back(event); }
  // Whether `count` callbacks have come since the last check: the shell's
  // come on the desktop's time, and its check waits for them.
  bool came(std::size_t count) const { return heard_.size() - checked_ >= count; }
  // The callbacks since the last check against those expected: the failed
  // check's message, nothing when they are the same. The next check looks
  // at the callbacks after these.
  std::optional<std::string> check(const std::vector<platform::LifecycleEvent>& expected);

 private:
  std::vector<platform::LifecycleEvent> heard_;
  std::size_t checked_ = 0;
};

}  // namespace fjordpost::journey
