#pragma once

#include <optional>

namespace platform {

// Whether a page whose web process died may be loaded again without the
// reader asking. A page that fills memory (or crashes the engine) on every
// load would otherwise be loaded, and kill its process, for ever, taking
// the machine's memory each time: a page gets one automatic reload in a
// window of a few minutes; a second death inside it leaves the page
// stopped, and the reader decides whether to try again. The clock is a
// steady one, in seconds; one budget belongs to one page (one web view).
class AutoReloadBudget {
 public:
  static constexpr double kWindowSeconds = 300;

  enum class Answer {
    Reload,  // load the page again now
    Stop,    // leave it stopped: say so, and let the reader try again
  };

  // The page's process died at `now`.
  Answer processDied(double now);

 private:
  std::optional<double> lastReload_;
};

}  // namespace platform
