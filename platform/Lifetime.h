#pragma once

#include <memory>
#include <utility>

namespace platform {

// Tells a callback that may run late (a queued task, an engine's answer, an
// alert's action) whether the object that set it up is still alive. The
// object keeps a Lifetime as a member; the callback keeps the Watch it hands
// out and asks alive() before it touches the object. A Lifetime is neither
// copied nor moved: a copy would share the first one's end.
class Lifetime {
 public:
  class Watch {
   public:
    bool alive() const { return !cell_.expired(); }

   private:
    friend class Lifetime;
    explicit Watch(std::weak_ptr<const char> cell) : cell_(std::move(cell)) {}
    std::weak_ptr<const char> cell_;
  };

  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  Watch watch() const { return Watch(cell_); }
  // Ends it before the object does, for an owner whose teardown must not be
  // reached by a late callback at all (the first thing in its destructor).
  void end() { cell_.reset(); }

 private:
  std::shared_ptr<const char> cell_ = std::make_shared<const char>();
};

}  // namespace platform
