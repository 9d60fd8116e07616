#include "platform/gtk/engine/TurnEndLoad.h"

#include <utility>

namespace platform::gtk {

TurnEndLoad::~TurnEndLoad() {
  if (source_) {
    g_source_remove(source_);
  }
}

void TurnEndLoad::hold(Start start) {
  Start earlier = std::exchange(held_, std::move(start));
  if (!source_) {
    // At the default priority, behind what the turn has already queued: the
    // page's load, asked in the same turn, reaches the engine first.
    source_ = g_idle_add_full(G_PRIORITY_DEFAULT, onTurnEnded, this, nullptr);
  }
  // Handed over once the new one is held: if its start holds yet another,
  // that one comes after the new one, as asked.
  if (earlier) {
    earlier();
  }
}

void TurnEndLoad::release() {
  if (source_) {
    g_source_remove(source_);
    source_ = 0;
  }
  // The start may hold another load: take it first.
  if (Start start = std::exchange(held_, nullptr)) {
    start();
  }
}

gboolean TurnEndLoad::onTurnEnded(gpointer data) {
  auto* self = static_cast<TurnEndLoad*>(data);
  self->source_ = 0;
  self->release();
  return G_SOURCE_REMOVE;
}

}  // namespace platform::gtk
