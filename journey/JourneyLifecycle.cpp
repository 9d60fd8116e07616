/*
 * Compares the callbacks heard since the previous check with the expected ones, in order and
 * number, and words a mismatch with both lists written out.
 */
#include "journey/JourneyLifecycle.h"

#include "journey/JourneyVocabulary.h"

namespace fjordpost::journey {
namespace {

std::string written(const std::vector<platform::LifecycleEvent>& events) {
  if (events.empty()) {
    return "none";
  }
  std::string text;
  for (platform::LifecycleEvent event : events) {
    if (!text.empty()) {
      text += ' ';
    }
    text += lifecycleWord(event);
  }
  return text;
}

}  // namespace

std::optional<std::string> JourneyLifecycle::check(
    const std::vector<platform::LifecycleEvent>& expected) {
  const std::vector<platform::LifecycleEvent> since(
      heard_.begin() + static_cast<std::ptrdiff_t>(checked_), heard_.end());
  // Moved on before the comparison, so a check that fails uses up its callbacks as well.
  checked_ = heard_.size();
  if (since == expected) {
    return std::nullopt;
  }
  return "expected the lifecycle callbacks " + written(expected) + ", got " + written(since);
}

}  // namespace fjordpost::journey
