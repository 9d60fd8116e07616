/*
 * Queues the starts of covered reloads and runs the whole queue in one go, on whichever comes
 * first: the end of the visible load, an idle turn with no visible reload under way, or the
 * timeout. The idle and timeout sources are set only while something is held.
 */
#include "platform/gtk/engine/CoveredReloads.h"

#include <algorithm>
#include <utility>

namespace platform::gtk {

CoveredReloads::CoveredReloads(std::chrono::milliseconds bound) : bound_(bound) {}

CoveredReloads::~CoveredReloads() { cancelSources(); }

void CoveredReloads::visibleReloadStarted() {
  visibleReloading_ = true;
  schedule();
}

void CoveredReloads::visibleLoadEnded() {
  if (!visibleReloading_) {
    return;
  }
  visibleReloading_ = false;
  releaseAll();
}

void CoveredReloads::requestCovered(const void* owner, Start start) {
  forget(owner);  // one reload per view is enough
  held_.push_back(Held{owner, std::move(start)});
  schedule();
}

void CoveredReloads::forget(const void* owner) {
  held_.erase(std::remove_if(held_.begin(), held_.end(),
                             [owner](const Held& held) { return held.owner == owner; }),
              held_.end());
  if (held_.empty()) {
    cancelSources();
  }
}

void CoveredReloads::schedule() {
  if (held_.empty()) {
    return;
  }
  // While a visible reload runs no idle source is needed: its end or the bound releases the queue.
  if (!turnSource_ && !visibleReloading_) {
    turnSource_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, onTurnEnded, this, nullptr);
  }
  // Counted from the first reload held; later requests do not extend it while the queue stays
  // non-empty.
  if (!boundSource_) {
    boundSource_ = g_timeout_add(static_cast<guint>(bound_.count()), onBoundReached, this);
  }
}

void CoveredReloads::releaseAll() {
  cancelSources();
  // A start may ask for another reload: take the list first.
  std::vector<Held> starting = std::exchange(held_, {});
  for (Held& held : starting) {
    held.start();
  }
}

void CoveredReloads::cancelSources() {
  if (turnSource_) {
    g_source_remove(turnSource_);
    turnSource_ = 0;
  }
  if (boundSource_) {
    g_source_remove(boundSource_);
    boundSource_ = 0;
  }
}

gboolean CoveredReloads::onTurnEnded(gpointer data) {
  auto* self = static_cast<CoveredReloads*>(data);
  // GLib removes this source on return, so its id is cleared first; otherwise cancelSources would
  // remove it as well.
  self->turnSource_ = 0;
  if (!self->visibleReloading_) {
    self->releaseAll();
  }
  return G_SOURCE_REMOVE;
}

gboolean CoveredReloads::onBoundReached(gpointer data) {
  auto* self = static_cast<CoveredReloads*>(data);
  self->boundSource_ = 0;
  // The visible load counts as ended from here, so a late visibleLoadEnded returns early.
  self->visibleReloading_ = false;
  self->releaseAll();
  return G_SOURCE_REMOVE;
}

}  // namespace platform::gtk
