#include "platform/sim/SimWorld.h"

#include <algorithm>

#include "platform/CommittedAddress.h"
#include "platform/sim/SimNavigationStack.h"

namespace platform::sim {
namespace {

template <typename T>
void erase(std::vector<T*>& parts, const T* part) {
  parts.erase(std::remove(parts.begin(), parts.end(), part), parts.end());
}

// A screen's entry goes with its last part, so that the world does not grow
// with every screen the app has ever made.
void eraseIfEmpty(std::map<int, SimScreenParts>& all, int screen) {
  auto it = all.find(screen);
  if (it != all.end() && it->second.page == nullptr && it->second.menu == nullptr &&
      it->second.buttons.empty() && it->second.refreshControls.empty() &&
      it->second.toolbars.empty()) {
    all.erase(it);
  }
}

}  // namespace

Rect SimWorld::rootBounds() const {
  Size size =
      portraitSize.value_or(idiom == UserInterfaceIdiom::Pad ? Size{768, 1024} : Size{320, 568});
  if (landscape) {
    std::swap(size.width, size.height);
  }
  return {0, 0, size.width, size.height};
}

void SimWorld::setPageTitle(const std::string& address, std::string title) {
  pageTitles[committedAddress(address)] = std::move(title);
}

std::optional<std::string> SimWorld::pageTitle(const std::string& committed) const {
  auto it = pageTitles.find(committed);
  if (it == pageTitles.end()) {
    return std::nullopt;
  }
  return it->second;
}

const SimScreenParts* SimWorld::findParts(int screen) const {
  auto it = parts_.find(screen);
  return it == parts_.end() ? nullptr : &it->second;
}

void SimWorld::forgetPart(int screen, const SimWebView* view) {
  SimScreenParts& p = parts_[screen];
  if (p.page == view) {
    p.page = nullptr;
  }
  if (p.menu == view) {
    p.menu = nullptr;
  }
  eraseIfEmpty(parts_, screen);
}

void SimWorld::forgetPart(int screen, const SimButton* button) {
  erase(parts_[screen].buttons, button);
  eraseIfEmpty(parts_, screen);
}

void SimWorld::forgetPart(int screen, const SimRefreshControl* control) {
  erase(parts_[screen].refreshControls, control);
  eraseIfEmpty(parts_, screen);
}

void SimWorld::forgetPart(int screen, const SimToolbar* toolbar) {
  erase(parts_[screen].toolbars, toolbar);
  eraseIfEmpty(parts_, screen);
}

std::optional<int> SimWorld::topScreen() const {
  if (stack == nullptr) {
    return std::nullopt;
  }
  return stack->topScreen();
}

}  // namespace platform::sim
