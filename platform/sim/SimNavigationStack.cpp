#include "platform/sim/SimNavigationStack.h"

#include <string>
#include <utility>

#include "platform/sim/SimView.h"
#include "platform/sim/SimWorld.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

SimNavigationStack::~SimNavigationStack() {
  if (world_.stack == this) {
    world_.stack = nullptr;
  }
  // Top first, as the screens were stacked.
  while (std::unique_ptr<ViewController> top = stack_.takeTop()) {
    top->setNavigationController(nullptr);
  }
}

std::optional<int> SimNavigationStack::screenOf(ViewController& screen) {
  if (auto* view = dynamic_cast<SimView*>(&screen.view())) {
    return view->screen();
  }
  return std::nullopt;
}

void SimNavigationStack::joined(ViewController& screen) { screen.setNavigationController(this); }

void SimNavigationStack::setRootViewController(std::unique_ptr<ViewController> root) {
  while (std::unique_ptr<ViewController> old = stack_.takeTop()) {
    old->setNavigationController(nullptr);
    world_.runLoop().releaseLater(std::shared_ptr<ViewController>(std::move(old)));
  }
  if (!root) {
    return;
  }
  stack_.setRoot(std::move(root));
}

void SimNavigationStack::pushViewController(std::unique_ptr<ViewController> screen, bool animated) {
  if (!screen) {
    return;
  }
  if (auto number = screenOf(*screen)) {
    world_.write(trace::push(*number));
  }
  stack_.push(std::move(screen), animated);
}

void SimNavigationStack::popToRootViewControllerAnimated(bool animated) {
  stack_.popToRoot(animated);
}

bool SimNavigationStack::popOne() { return stack_.popTop(true); }

void SimNavigationStack::left(std::unique_ptr<ViewController> screen) {
  if (auto number = screenOf(*screen)) {
    world_.write(trace::pop(*number));
  }
  screen->setNavigationController(nullptr);
  // The pop may come from inside one of the screen's own callbacks.
  world_.runLoop().releaseLater(std::shared_ptr<ViewController>(std::move(screen)));
}

ViewController* SimNavigationStack::topViewController() { return stack_.top(); }

void SimNavigationStack::show() {
  world_.stack = this;
  if (shown_) {
    return;
  }
  shown_ = true;
  stack_.appearTop();
}

void SimNavigationStack::willLoad(ViewController& screen) {
  appearing_.push_back(world_.appearingScreen);
  world_.appearingScreen = screenOf(screen);
}

void SimNavigationStack::doneAppearing(ViewController& /*screen*/) {
  world_.appearingScreen = appearing_.back();
  appearing_.pop_back();
}

std::optional<int> SimNavigationStack::topScreen() const {
  ViewController* top = stack_.top();
  if (!top) {
    return std::nullopt;
  }
  return screenOf(*top);
}

std::vector<ViewController*> SimNavigationStack::screens() const {
  std::vector<ViewController*> out;
  out.reserve(stack_.count());
  for (const auto& screen : stack_.screens()) {
    out.push_back(screen.get());
  }
  return out;
}

}  // namespace platform::sim
