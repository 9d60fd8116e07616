#pragma once

#include <glib.h>

#include <functional>

namespace platform::gtk {

// A load handed to the engine at the end of the main loop's current turn
// rather than at once. A screen asks for its hidden menu page just before its
// own page, in one turn. Handed over in that order, the menu's request takes
// the site's warm connection and the reader's page waits for a new https
// one: a handshake, and the network process reading the system's
// certificates anew. Warm connections are few: the engine posts on a new
// connection every time, and when the site already holds its six it first
// closes every idle one, so after a page that posts at its load event (a
// beacon) one is left. Held to the turn's end, the menu goes after the page and
// takes the new connection itself.
//
// At most one load is held. Holding another hands the first over at once,
// and so does release(), which the view calls before anything else it asks
// of the engine: the engine sees the view's calls in the order they were
// made. A load still held when this goes is never started. Main thread only.
class TurnEndLoad {
 public:
  using Start = std::function<void()>;

  TurnEndLoad() = default;
  ~TurnEndLoad();
  TurnEndLoad(const TurnEndLoad&) = delete;
  TurnEndLoad& operator=(const TurnEndLoad&) = delete;

  void hold(Start start);
  // Hands a held load to the engine now.
  void release();
  bool holding() const { return static_cast<bool>(held_); }

 private:
  static gboolean onTurnEnded(gpointer data);

  Start held_;
  guint source_ = 0;
};

}  // namespace platform::gtk
