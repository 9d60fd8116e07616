#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ViewController.h"

namespace platform {

// The order in which the screens of a navigation stack come and go, kept
// here once so that every platform's stack keeps it alike:
// - a screen joins (the platform's `joined`), then stands on top, and appears
//   if the stack is shown;
// - a pop takes the screens off the top one at a time, each leaving (the
//   platform's `left`) before the next, and the one then on top appears,
//   animated as the pop was;
// - appearing is: its view loads the first time, viewWillAppear, the
//   platform puts it in place, viewDidAppear. A screen that changed the stack
//   while its view loaded is no longer on top and does not go on appearing.
// The stack owns its screens; destroyed, it takes them off the top first.
class ScreenStack {
 public:
  // What a platform does at each step.
  class Steps {
   public:
    virtual bool shown() const = 0;
    // The screen is about to stand on the stack, as root or pushed.
    virtual void joined(ViewController& screen) = 0;
    // The screen is off the stack; the platform destroys it once that is
    // safe (it may be leaving from inside one of its own callbacks).
    virtual void left(std::unique_ptr<ViewController> screen) = 0;
    // Around an appearance: before its view loads, between viewWillAppear
    // and viewDidAppear (the screen is on top), and at the end either way.
    virtual void willLoad(ViewController& /*screen*/) {}
    virtual void placeOnTop(ViewController& /*screen*/) {}
    virtual void doneAppearing(ViewController& /*screen*/) {}

   protected:
    ~Steps() = default;
  };

  // At most maxAboveRoot screens stand above the root, so a flood of pushes
  // (deep links, notifications) cannot fill memory: a push onto a full
  // stack first drops the oldest covered screen above the root (it leaves
  // like a popped one, without appearing or disturbing the others). The
  // root and the screen on top always stay.
  static constexpr std::size_t kUnbounded = static_cast<std::size_t>(-1);
  explicit ScreenStack(Steps& steps, std::size_t maxAboveRoot = kUnbounded)
      : steps_(steps), maxAboveRoot_(maxAboveRoot < 1 ? 1 : maxAboveRoot) {}
  ~ScreenStack() { clear(); }
  ScreenStack(const ScreenStack&) = delete;
  ScreenStack& operator=(const ScreenStack&) = delete;

  void setRoot(std::unique_ptr<ViewController> root);
  void push(std::unique_ptr<ViewController> screen, bool animated);
  // False when the root is the only screen.
  bool popTop(bool animated);
  void popToRoot(bool animated);
  // The top screen appears, when the stack is first shown.
  void appearTop();

  ViewController* top() const { return screens_.empty() ? nullptr : screens_.back().get(); }
  std::size_t count() const { return screens_.size(); }
  std::size_t maxAboveRoot() const { return maxAboveRoot_; }
  const std::vector<std::unique_ptr<ViewController>>& screens() const { return screens_; }
  // Takes the top screen off without the leaving step (for a teardown or a
  // new root); null when the stack is empty.
  std::unique_ptr<ViewController> takeTop();
  // Destroys every screen, the top first.
  void clear();

 private:
  void appear(ViewController& screen, bool animated);
  void leave();

  Steps& steps_;
  std::size_t maxAboveRoot_;
  std::vector<std::unique_ptr<ViewController>> screens_;
};

}  // namespace platform
