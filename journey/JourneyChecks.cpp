/*
 * Matches a trace check against a window of line indices that stays fixed until commandRan() ends
 * the run, so the trace may only grow.
 */
#include "journey/JourneyChecks.h"

namespace fjordpost::journey {

std::optional<std::string> JourneyChecks::check(const JourneyCommand& command,
                                                const std::vector<std::string>& lines) {
  // If the last window ended at 12 and the trace now has 20 lines, this run reads 12 to 19.
  if (!inRun_) {
    inRun_ = true;
    windowStart_ = windowEnd_;
    windowEnd_ = lines.size();
  }
  if (command.kind == CommandKind::Expect) {
    for (std::size_t i = windowStart_; i < windowEnd_; ++i) {
      if (lines[i] == command.text) {
        return std::nullopt;
      }
    }
    return "expected " + command.text;
  }
  // Any kind but Expect lands here; an empty prefix matches every line.
  for (std::size_t i = windowStart_; i < windowEnd_; ++i) {
    if (lines[i].compare(0, command.text.size(), command.text) == 0) {
      return "expected no line starting with " + command.text + ", got " + lines[i];
    }
  }
  return std::nullopt;
}

}  // namespace fjordpost::journey
