#pragma once

#include <glib.h>

#include <chrono>
#include <functional>
#include <vector>

namespace platform::gtk {

// When the app comes back after a long stay away, every live screen
// reloads, and the engine runs those reloads side by side in one web
// process: six at once take about three times one. What the reader sees is
// the screen on view, so the engine's start of each covered view's reload
// is held until the reload on view has finished (or failed), or for a bound
// when it never does. The app's calls and their order are not changed; only
// when the engine starts the covered loads.
//
// A covered reload asked for with no reload on view in progress waits for
// the end of the current turn of the main loop: the screens are told of the
// return one after the other, covered ones first, and the one on view may
// ask for its reload in the same turn. Main thread only.
class CoveredReloads {
 public:
  using Start = std::function<void()>;

  explicit CoveredReloads(std::chrono::milliseconds bound = std::chrono::milliseconds(1000));
  ~CoveredReloads();
  CoveredReloads(const CoveredReloads&) = delete;
  CoveredReloads& operator=(const CoveredReloads&) = delete;

  // The view on screen reloads; the covered ones wait for its end.
  void visibleReloadStarted();
  // Its load finished or failed: the held reloads start, in the order asked.
  void visibleLoadEnded();
  // A covered view's reload; start runs at most once, later.
  void requestCovered(const void* owner, Start start);
  // The owner is going: its held reload never starts.
  void forget(const void* owner);

  bool holding() const { return !held_.empty(); }

 private:
  struct Held {
    const void* owner;
    Start start;
  };

  void schedule();
  void releaseAll();
  void cancelSources();
  static gboolean onTurnEnded(gpointer data);
  static gboolean onBoundReached(gpointer data);

  std::chrono::milliseconds bound_;
  bool visibleReloading_ = false;
  std::vector<Held> held_;
  guint turnSource_ = 0;
  guint boundSource_ = 0;
};

}  // namespace platform::gtk
