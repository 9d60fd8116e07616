#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "journey/JourneyChecks.h"
#include "journey/JourneyCommand.h"
#include "journey/JourneyCommands.h"
#include "journey/JourneyStatus.h"

namespace fjordpost::journey {

// Whether a command reaches the app itself (the reader's and the system's),
// so that it needs the app running.
bool needsRunningApp(CommandKind kind);

// Carries one command out with the platform's member for its kind; a check
// is no command and does nothing here.
// `actionStart` is where the trace stood when the last command that was no
// `await` began, the first line an `await` looks at.
JourneyCommands::Outcome dispatch(JourneyCommands& commands, const JourneyCommand& command,
                                  std::size_t actionStart = 0);

// Plays a journey line by line on one platform: reads each line, runs the
// checks against the trace, carries each command out, and ends with the
// journey's status, saying why on standard error as `line N: ...`.
//
// The platform drives it: step() carries out the next command, the platform
// then lets what the command caused come through (at once, or on its own
// main loop) and calls step() again, or stop() when it never came through.
class JourneyPlay {
 public:
  JourneyPlay(std::istream& journey, JourneyCommands& commands);

  // Reads on to the next command and carries it out: true when it ran;
  // false when the journey is over (status() says how).
  bool step();
  // The platform can carry out no more commands (its app quit by itself):
  // the rest of the journey's checks still run, and a command after them
  // ends the journey with status 2 for that reason.
  void playChecksOnly(const std::string& why);
  // The journey ends at the current line with that status, for that reason
  // (written when there is one).
  void stop(JourneyStatus status, const std::string& why);
  std::optional<JourneyStatus> status() const { return status_; }
  // A check the platform carried out for the current line failed: it is
  // said as the trace's checks are, and the journey runs on to its end.
  void checkFailed(const std::string& why);

 private:
  // Reads on; with noCommands, a command ends the journey for that reason.
  bool play(const std::optional<std::string>& noCommands);
  // False when the check could not be made and the journey is over.
  bool runCheck(const JourneyCommand& command);

  std::istream& journey_;
  JourneyCommands& commands_;
  JourneyChecks checks_;
  int lineNumber_ = 0;
  // Where the trace stood when the last command that was no `await` began.
  std::size_t actionStart_ = 0;
  bool checksFailed_ = false;
  std::optional<JourneyStatus> status_;
};

}  // namespace fjordpost::journey
