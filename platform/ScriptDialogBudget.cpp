#include "platform/ScriptDialogBudget.h"

namespace platform {

ScriptDialogBudget::Answer ScriptDialogBudget::ask(std::string_view host, double now) {
  if (host != host_) {
    // Another site's page: what the reader said about the last one is not
    // about this one.
    host_ = host;
    stopped_ = false;
    answers_.clear();
    suppressed_.clear();
  }
  if (stopped_) {
    suppressed_.push_back(now);
    while (!(now - suppressed_.front() < kQuickSeconds)) {
      suppressed_.pop_front();
    }
    if (suppressed_.size() >= kRunaway) {
      suppressed_.clear();
      return Answer::EndPage;
    }
    return Answer::Suppress;
  }
  while (!answers_.empty() && !(now - answers_.front() < kQuickSeconds)) {
    answers_.pop_front();
  }
  return answers_.size() >= kQuickRun ? Answer::ShowWithStopOffer : Answer::Show;
}

void ScriptDialogBudget::answered(double now) {
  answers_.push_back(now);
  while (answers_.size() > kQuickRun) {
    answers_.pop_front();
  }
}

}  // namespace platform
