/*
 * Stores registered pairs in a map, tracing each one, and answers lookups from it.
 */
#include "platform/gtk/desktop/ProcessDefaults.h"

#include "platform/trace/AppLines.h"

namespace platform::gtk {

void ProcessDefaults::registerDefaults(const std::map<std::string, std::string>& defaults) {
  for (const auto& [key, value] : defaults) {
    // A repeated key takes the newer value; keys absent from this call keep theirs.
    values_[key] = value;
    trace_.line(trace::registeredDefault(key, value));
  }
}

std::optional<std::string> ProcessDefaults::stringForKey(std::string_view key) const {
  auto found = values_.find(key);
  if (found == values_.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace platform::gtk
