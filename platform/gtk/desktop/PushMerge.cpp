#include "platform/gtk/desktop/PushMerge.h"

#include <utility>

namespace platform::gtk {

PushMerge::PushMerge(Deliver deliver) : deliver_(std::move(deliver)) {}

PushMerge::~PushMerge() { clear(); }

void PushMerge::arrive(const Payload& payload, const std::string& notification) {
  if (window_ == 0) {
    window_ = g_timeout_add(static_cast<guint>(kWindow.count()), onWindowEnd, this);
    deliver_(payload, notification);
    return;
  }
  // Pushes without a name wait under the empty one: during a burst only the
  // newest of them matters.
  waiting_.keep({notification, payload, {}});
}

void PushMerge::withdraw(const std::string& notification) { waiting_.withdraw(notification); }

void PushMerge::clear() {
  waiting_.takeAll();
  if (window_ != 0) {
    g_source_remove(window_);
    window_ = 0;
  }
}

gboolean PushMerge::onWindowEnd(gpointer data) {
  auto* self = static_cast<PushMerge*>(data);
  if (self->waiting_.empty()) {
    // Quiet for a whole window: the next push goes on at once.
    self->window_ = 0;
    return G_SOURCE_REMOVE;
  }
  // Handing on may end the merge (the app quits from inside it).
  std::vector<KeptPushes::Push> due = self->waiting_.takeAll();
  for (KeptPushes::Push& push : due) {
    self->deliver_(push.payload, push.notification);
    if (self->window_ == 0) {
      return G_SOURCE_REMOVE;
    }
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace platform::gtk
