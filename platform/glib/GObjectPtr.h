#pragma once

#include <glib-object.h>

#include <utility>

namespace platform::glib {

// Owns one reference to a GObject and drops it when destroyed. Move-only, so
// a reference is never dropped twice. Widgets start with a floating
// reference; adopt() sinks it so that the wrapper, not the first parent,
// decides when the widget dies.
template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  // Takes over a reference the caller owns ("transfer full").
  explicit GObjectPtr(T* owned) : object_(owned) {}
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) {
      reset(std::exchange(other.object_, nullptr));
    }
    return *this;
  }
  ~GObjectPtr() { reset(); }

  // Adds a reference of its own to an object somebody else owns.
  static GObjectPtr retain(T* borrowed) {
    return GObjectPtr(borrowed ? static_cast<T*>(g_object_ref(borrowed)) : nullptr);
  }
  // Sinks a floating reference (new widgets), or adds one.
  static GObjectPtr adopt(T* fresh) {
    return GObjectPtr(fresh ? static_cast<T*>(g_object_ref_sink(fresh)) : nullptr);
  }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  void reset(T* owned = nullptr) {
    if (object_) {
      g_object_unref(object_);
    }
    object_ = owned;
  }

 private:
  T* object_ = nullptr;
};

}  // namespace platform::glib
