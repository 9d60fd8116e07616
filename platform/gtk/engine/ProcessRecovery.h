#pragma once

#include <webkit/webkit.h>

#include "platform/AutoReloadBudget.h"

namespace platform::gtk {

// What a view does when its web process has died: once it is shown, it
// loads its page again by itself, once in a few minutes (AutoReloadBudget),
// so a page that kills its process on every load cannot loop; after that,
// and after a runaway page was ended on purpose, the panel says the page
// stopped.
class ProcessRecovery {
 public:
  enum class Answer {
    // Nothing died, or there is no page to load again.
    Nothing,
    LoadAgain,
    // The panel says why (stopReason).
    Stop,
  };

  void processDied(WebKitWebProcessTerminationReason reason);
  // The process is ended for a page that would not stop asking for the
  // dialogs it was stopped from: it stops, and is not reloaded.
  void endingRunaway() { endedRunaway_ = true; }
  bool needed() const { return needed_; }

  // The view is shown: what it does now. pageKnown: the view knows the page
  // it showed.
  Answer recover(bool pageKnown, double steadySeconds);
  const char* stopReason() const { return stopReason_; }

 private:
  bool needed_ = false;
  WebKitWebProcessTerminationReason reason_ = WEBKIT_WEB_PROCESS_CRASHED;
  AutoReloadBudget budget_;
  bool endedRunaway_ = false;
  const char* stopReason_ = "";
};

}  // namespace platform::gtk
