#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

// How a page's script dialogs (alert, confirm, prompt) are bounded, as
// browsers bound them: a page that asks for one after another would keep
// the reader answering for ever. After a few answered in a short time, the
// next dialog offers to stop the page's dialogs; once the reader has
// stopped them, the page shows none (each is answered at once as if
// dismissed) until a page of another host is shown. A stopped page that
// goes on asking as fast as it is answered (`while (true) alert()`) is a
// script that never lets go: it is ended, as a browser ends a page that
// does not answer. The clock is a steady one, in seconds; one budget
// belongs to one web view.
class ScriptDialogBudget {
 public:
  static constexpr double kQuickSeconds = 10;
  // Dialogs answered within kQuickSeconds before the next one offers the stop.
  static constexpr std::size_t kQuickRun = 2;
  // Dialogs a stopped page asks for within kQuickSeconds before it is ended.
  static constexpr std::size_t kRunaway = 50;

  enum class Answer {
    Show,
    ShowWithStopOffer,  // shown, with a choice that stops the page's dialogs
    Suppress,           // not shown: answered at once as dismissed
    EndPage,            // not shown, and the page is to be ended
  };

  // A page on `host` asks for a dialog at `now`.
  Answer ask(std::string_view host, double now);
  // The reader answered the dialog shown.
  void answered(double now);
  // The reader chose to stop the page's dialogs.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

 private:
  std::string host_;
  bool stopped_ = false;
  std::deque<double> answers_;
  std::deque<double> suppressed_;
};

}  // namespace platform
