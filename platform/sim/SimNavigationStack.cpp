#include "platform/sim/SimNavigationStack.h"

#include <string>
#include <utility>

#include "platform/sim/SimView.h"
#include "platform/sim/SimWorld.h"

namespace platform::sim {

SimNavigationStack::~SimNavigationStack() {
  if (world_.stack == this) {
    world_.stack = nullptr;
  }
  // Top first, as the screens were stacked.
  while (!screens_.empty()) {
    screens_.back()->setNavigationController(nullptr);
    screens_.pop_back();
  }
}

std::optional<int> SimNavigationStack::screenOf(ViewController& screen) {
  if (auto* view = dynamic_cast<SimView*>(&screen.view())) {
    return view->screen();
  }
  return std::nullopt;
}

void SimNavigationStack::setRootViewController(std::unique_ptr<ViewController> root) {
  while (!screens_.empty()) {
    std::unique_ptr<ViewController> old = std::move(screens_.back());
    screens_.pop_back();
    old->setNavigationController(nullptr);
    world_.runLoop().releaseLater(std::shared_ptr<ViewController>(std::move(old)));
  }
  if (!root) {
    return;
  }
  root->setNavigationController(this);
  screens_.push_back(std::move(root));
  if (shown_) {
    appear(*screens_.back(), false);
  }
}

void SimNavigationStack::pushViewController(std::unique_ptr<ViewController> screen, bool animated) {
  if (!screen) {
    return;
  }
  if (auto number = screenOf(*screen)) {
    world_.write("push " + std::to_string(*number));
  }
  screen->setNavigationController(this);
  screens_.push_back(std::move(screen));
  if (shown_) {
    appear(*screens_.back(), animated);
  }
}

void SimNavigationStack::popToRootViewControllerAnimated(bool animated) {
  if (screens_.size() <= 1) {
    return;
  }
  while (screens_.size() > 1) {
    std::unique_ptr<ViewController> top = std::move(screens_.back());
    screens_.pop_back();
    leave(std::move(top));
  }
  if (shown_) {
    appear(*screens_.back(), animated);
  }
}

bool SimNavigationStack::popOne() {
  if (screens_.size() <= 1) {
    return false;
  }
  std::unique_ptr<ViewController> top = std::move(screens_.back());
  screens_.pop_back();
  leave(std::move(top));
  if (shown_) {
    appear(*screens_.back(), true);
  }
  return true;
}

void SimNavigationStack::leave(std::unique_ptr<ViewController> screen) {
  if (auto number = screenOf(*screen)) {
    world_.write("pop " + std::to_string(*number));
  }
  screen->setNavigationController(nullptr);
  // The pop may come from inside one of the screen's own callbacks.
  world_.runLoop().releaseLater(std::shared_ptr<ViewController>(std::move(screen)));
}

ViewController* SimNavigationStack::topViewController() {
  return screens_.empty() ? nullptr : screens_.back().get();
}

void SimNavigationStack::show() {
  world_.stack = this;
  if (shown_) {
    return;
  }
  shown_ = true;
  if (!screens_.empty()) {
    appear(*screens_.back(), false);
  }
}

void SimNavigationStack::appear(ViewController& screen, bool animated) {
  const std::optional<int> previous = world_.appearingScreen;
  world_.appearingScreen = screenOf(screen);
  screen.loadViewIfNeeded();
  screen.viewWillAppear(animated);
  screen.viewDidAppear(animated);
  world_.appearingScreen = previous;
}

std::optional<int> SimNavigationStack::topScreen() const {
  if (screens_.empty()) {
    return std::nullopt;
  }
  return screenOf(*screens_.back());
}

std::vector<ViewController*> SimNavigationStack::screens() const {
  std::vector<ViewController*> out;
  out.reserve(screens_.size());
  for (const auto& screen : screens_) {
    out.push_back(screen.get());
  }
  return out;
}

}  // namespace platform::sim
