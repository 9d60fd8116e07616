// Any text as a journey: the runner reads it line by line and plays what it
// can on the simulated platform. The runner is given the text itself; it
// opens no file, and `wait-file` only looks once.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "tests/fuzz/FuzzApp.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/TraceAuditor.h"
#include "tools/journey/JourneyRunner.h"

namespace {

using fjordpost::fuzz::FuzzInput;
using fjordpost::fuzz::TraceAuditor;
using fjordpost::journey::JourneyRunner;
using fjordpost::journey::JourneyStatus;

JourneyStatus play(std::string_view text, std::string& out, std::string& err,
                   TraceAuditor& auditor) {
  std::istringstream journey{std::string(text)};
  std::ostringstream printed;
  std::ostringstream errors;
  JourneyRunner runner(
      [](platform::Platform& platform, fjordpost::MainStoryboard& storyboard) {
        return std::make_unique<fjordpost::AppDelegate>(platform, storyboard);
      },
      printed, errors);
  // No other program takes part: a file that is not there now never comes.
  runner.setFileWait(std::chrono::milliseconds(0));
  const JourneyStatus status = runner.run(journey);
  for (const std::string& line : runner.sim().trace().lines()) {
    auditor.see(line);
  }
  out = printed.str();
  err = errors.str();
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::string_view text = input.rest();
  TraceAuditor auditor;
  std::string out;
  std::string err;
  const JourneyStatus status = play(text, out, err, auditor);

  if (status == JourneyStatus::AppFailed) {
    fjordpost::fuzz::fuzzFailure("the app threw instead of answering: " + err);
  }
  if (status == JourneyStatus::Unreadable) {
    fjordpost::fuzz::require(err.rfind("line ", 0) == 0, "an unreadable journey names its line");
  }
  // The same journey gives the same trace, byte for byte.
  TraceAuditor again;
  std::string out2;
  std::string err2;
  const JourneyStatus status2 = play(text, out2, err2, again);
  fjordpost::fuzz::require(status == status2 && out == out2 && err == err2,
                           "the same journey gave another trace");
  return 0;
}
