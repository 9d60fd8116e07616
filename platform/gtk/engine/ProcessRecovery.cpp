/*
 * Remembers that a web process died until recover() is called, then chooses between loading again
 * and stopping with a reason. Asking clears the note, so a second call without a new death gives
 * Nothing.
 */
#include "platform/gtk/engine/ProcessRecovery.h"

#include <utility>

namespace platform::gtk {

void ProcessRecovery::processDied(WebKitWebProcessTerminationReason reason) {
  needed_ = true;
  reason_ = reason;
}

ProcessRecovery::Answer ProcessRecovery::recover(bool pageKnown, double steadySeconds) {
  if (!needed_) {
    return Answer::Nothing;
  }
  needed_ = false;
  if (!pageKnown) {
    return Answer::Nothing;
  }
  // Read and cleared in one step, and before the budget, which is not told of this death.
  const bool runaway = std::exchange(endedRunaway_, false);
  if (runaway) {
    stopReason_ = "Siden sluttet ikke å be om dialogene du stoppet, og er stoppet.";
    return Answer::Stop;
  }
  if (budget_.processDied(steadySeconds) == AutoReloadBudget::Answer::Stop) {
    stopReason_ = reason_ == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                      ? "Siden brukte mer minne enn appen gir en side, og er stoppet."
                      : "Siden stoppet gang på gang, og lastes ikke på nytt av seg selv.";
    return Answer::Stop;
  }
  return Answer::LoadAgain;
}

}  // namespace platform::gtk
