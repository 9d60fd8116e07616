#include "platform/gtk/engine/ViewPool.h"

#include <utility>

namespace platform::gtk {
namespace {

// What the idle turn carries: the pool, and whether it is still there.
struct IdleTurn {
  Lifetime::Watch alive;
  ViewPool* pool;
};

void dropIdleTurn(gpointer data) { delete static_cast<IdleTurn*>(data); }

}  // namespace

ViewPool::ViewPool(Make make, std::size_t capacity) : make_(std::move(make)), capacity_(capacity) {}

ViewPool::~ViewPool() {
  lifetime_.end();
  cancel();
  for (View& view : views_) {
    release(view.get());
  }
  for (View& view : dropped_) {
    release(view.get());
  }
}

void ViewPool::fill() { schedule(); }

ViewPool::View ViewPool::take() {
  if (views_.empty()) {
    schedule();
    return {};
  }
  View view = std::move(views_.front());
  views_.erase(views_.begin());
  // Nothing of the pool stays on a view it hands out.
  release(view.get());
  schedule();
  return view;
}

void ViewPool::discard() {
  // Dropped at the next idle turn, not here: the engine may be telling one
  // of them of its process's end right now, and still be using it.
  for (View& view : views_) {
    release(view.get());
    dropped_.push_back(std::move(view));
  }
  views_.clear();
  schedule();
}

void ViewPool::empty() {
  cancel();
  for (View& view : views_) {
    release(view.get());
  }
  views_.clear();
  dropped_.clear();
}

void ViewPool::release(WebKitWebView* view) {
  if (view) {
    g_signal_handlers_disconnect_by_data(view, this);
  }
}

void ViewPool::schedule() {
  if (source_ || (views_.size() >= capacity_ && dropped_.empty())) {
    return;
  }
  source_ = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, onIdle, new IdleTurn{lifetime_.watch(), this},
                            dropIdleTurn);
}

void ViewPool::cancel() {
  if (source_) {
    g_source_remove(source_);
    source_ = 0;
  }
}

bool ViewPool::makeOne() {
  dropped_.clear();
  if (views_.size() >= capacity_) {
    return false;
  }
  View view = make_();
  if (!view) {
    return false;
  }
  g_signal_connect(view.get(), "web-process-terminated", G_CALLBACK(onProcessTerminated), this);
  views_.push_back(std::move(view));
  return views_.size() < capacity_;
}

gboolean ViewPool::onIdle(gpointer data) {
  auto* turn = static_cast<IdleTurn*>(data);
  if (!turn->alive.alive()) {
    return G_SOURCE_REMOVE;
  }
  ViewPool* self = turn->pool;
  if (self->makeOne()) {
    return G_SOURCE_CONTINUE;  // the next view on the next idle turn
  }
  self->source_ = 0;
  return G_SOURCE_REMOVE;
}

void ViewPool::onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                   gpointer data) {
  static_cast<ViewPool*>(data)->discard();
}

}  // namespace platform::gtk
