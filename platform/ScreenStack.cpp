#include "platform/ScreenStack.h"

#include <utility>

namespace platform {

void ScreenStack::setRoot(std::unique_ptr<ViewController> root) {
  steps_.joined(*root);
  screens_.push_back(std::move(root));
  if (steps_.shown()) {
    appear(*screens_.back(), false);
  }
}

void ScreenStack::push(std::unique_ptr<ViewController> screen, bool animated) {
  if (screens_.size() > maxAboveRoot_) {
    // The oldest covered screen, just above the root.
    std::unique_ptr<ViewController> oldest = std::move(screens_[1]);
    screens_.erase(screens_.begin() + 1);
    steps_.left(std::move(oldest));
  }
  steps_.joined(*screen);
  screens_.push_back(std::move(screen));
  if (steps_.shown()) {
    appear(*screens_.back(), animated);
  }
}

bool ScreenStack::popTop(bool animated) {
  if (screens_.size() <= 1) {
    return false;
  }
  leave();
  if (steps_.shown()) {
    appear(*screens_.back(), animated);
  }
  return true;
}

void ScreenStack::popToRoot(bool animated) {
  if (screens_.size() <= 1) {
    return;
  }
  while (screens_.size() > 1) {
    leave();
  }
  if (steps_.shown()) {
    appear(*screens_.back(), animated);
  }
}

void ScreenStack::appearTop() {
  if (!screens_.empty()) {
    appear(*screens_.back(), false);
  }
}

std::unique_ptr<ViewController> ScreenStack::takeTop() {
  if (screens_.empty()) {
    return nullptr;
  }
  std::unique_ptr<ViewController> top = std::move(screens_.back());
  screens_.pop_back();
  return top;
}

void ScreenStack::clear() {
  while (!screens_.empty()) {
    screens_.pop_back();
  }
}

void ScreenStack::leave() { steps_.left(takeTop()); }

void ScreenStack::appear(ViewController& screen, bool animated) {
  steps_.willLoad(screen);
  screen.loadViewIfNeeded();
  if (top() == &screen) {
    screen.viewWillAppear(animated);
    steps_.placeOnTop(screen);
    screen.viewDidAppear(animated);
  }
  steps_.doneAppearing(screen);
}

}  // namespace platform
