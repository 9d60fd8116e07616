#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "journey/JourneyCommand.h"

namespace fjordpost::journey {

// The `expect` and `expect-no` checks of a journey and the lines each one
// looks at: a run of consecutive checks sees the trace lines printed since
// the previous run of checks (or since the start), whichever platform
// printed them.
class JourneyChecks {
 public:
  // A command that is not a check ends the run of checks, if one was on.
  void commandRan() { inRun_ = false; }
  // A failed check's message; nothing when it passed. `lines` is the whole
  // trace so far.
  std::optional<std::string> check(const JourneyCommand& command,
                                   const std::vector<std::string>& lines);

 private:
  // Where the lines the current run of checks looks at begin and end.
  std::size_t windowStart_ = 0;
  std::size_t windowEnd_ = 0;
  bool inRun_ = false;
};

}  // namespace fjordpost::journey
