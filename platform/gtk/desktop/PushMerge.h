#pragma once

#include <glib.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/Payload.h"
#include "platform/gtk/desktop/KeptPushes.h"

namespace platform::gtk {

// Merges pushes that come faster than a reader can read them. The first
// push after a quiet spell goes on at once; those that follow within the
// merge window wait, a later one of the same notification taking the place
// of the one waiting, and at most KeptPushes::kCapacity wait, the oldest
// leaving first. Each window's end hands on what waits, so a stream of ten
// thousand messages a second reaches the app as a few pushes a second, and
// what the app does per push (an alert, a desktop notification) stays
// bounded whatever the stream does. Main thread only.
class PushMerge {
 public:
  static constexpr std::chrono::milliseconds kWindow{250};

  using Deliver = std::function<void(const Payload& payload, const std::string& notification)>;

  // deliver: where a push goes on; called from the main loop, never from
  // inside arrive() except for the first push after a quiet spell.
  explicit PushMerge(Deliver deliver);
  ~PushMerge();
  PushMerge(const PushMerge&) = delete;
  PushMerge& operator=(const PushMerge&) = delete;

  void arrive(const Payload& payload, const std::string& notification);
  // The newsroom took the notification back: one waiting for it goes.
  void withdraw(const std::string& notification);
  // Nothing waits any more and nothing is handed on later.
  void clear();

 private:
  static gboolean onWindowEnd(gpointer self);

  Deliver deliver_;
  KeptPushes waiting_;
  // The running merge window; 0 when the stream has been quiet.
  guint window_ = 0;
};

}  // namespace platform::gtk
