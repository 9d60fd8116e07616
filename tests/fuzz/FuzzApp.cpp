#include "tests/fuzz/FuzzApp.h"

#include <string>

#include "platform/NavigationStack.h"
#include "platform/Window.h"
#include "platform/sim/SimNavigationStack.h"

namespace fjordpost::fuzz {
namespace {

// A page of the main site other than the front page: the home screen opens
// it on an article screen.
constexpr std::string_view kArticleLink = "https://www.fjordpost.no/nyheter/fuzz-artikkel";

}  // namespace

void require(bool condition, std::string_view why) {
  if (!condition) {
    fuzzFailure(why);
  }
}

FuzzApp::FuzzApp() : storyboard_(sim_.platform()), delegate_(sim_.platform(), storyboard_) {
  sim_.trace().setListener([this](const std::string& line) { auditor_.see(line); });
}

FuzzApp::~FuzzApp() { sim_.trace().setListener({}); }

bool FuzzApp::launch(const std::optional<platform::LaunchOptions>& options) {
  return sim_.start(delegate_, storyboard_, options);
}

std::size_t FuzzApp::stackCount() const {
  return sim_.stack() == nullptr ? 0 : sim_.stack()->count();
}

int FuzzApp::topScreen() const { return sim_.topScreen().value_or(0); }

int FuzzApp::openArticleFromHome() {
  platform::sim::SimWebView* page = sim_.webView(1, platform::sim::WebViewRole::Page);
  require(page != nullptr, "the home screen has a page web view");
  page->tap(*platform::Url::fromString(kArticleLink));
  require(sim_.settle(), "the app keeps loading without end");
  require(stackCount() == 2, "a link to an article opens one article screen");
  return topScreen();
}

void FuzzApp::closeEverythingAndCheck() {
  // An alert that holds a prepared article drops it with its cancel button.
  for (int guard = 0; sim_.alerts().showing() != nullptr && guard < 100; ++guard) {
    const platform::AlertController* alert = sim_.alerts().showing();
    std::string cancel = alert->actions.empty() ? std::string() : alert->actions.front().title;
    for (const auto& action : alert->actions) {
      if (action.style == platform::AlertActionStyle::Cancel) {
        cancel = action.title;
      }
    }
    if (!sim_.chooseAlertButton(cancel)) {
      break;
    }
    require(sim_.settle(), "the app keeps loading without end");
  }
  while (sim_.navigateBack()) {
    require(sim_.settle(), "the app keeps loading without end");
  }
  sim_.runLoop().releasePending();
  if (sim_.stack() == nullptr || sim_.alerts().showing() != nullptr) {
    return;
  }
  require(stackCount() == 1, "only the home screen is left");
  auto* home = dynamic_cast<platform::WebViewDelegate*>(sim_.stack()->topViewController());
  require(home != nullptr, "the home screen is a web view delegate");

  // The home screen observes the two application notifications once it has
  // loaded online; closed screens observe nothing.
  require(sim_.notificationCenter().observerCount() <= 2,
          "a closed screen is still registered in the notification centre");
  for (const auto& [screen, parts] : sim_.world().allParts()) {
    if (screen == 1) {
      for (const platform::sim::SimWebView* view : {parts.page, parts.menu}) {
        require(view == nullptr || view->delegate() == nullptr || view->delegate() == home,
                "a web view of the home screen delegates to another screen");
      }
      continue;
    }
    require(parts.page == nullptr && parts.menu == nullptr && parts.buttons.empty() &&
                parts.refreshControls.empty() && parts.toolbars.empty(),
            "a closed screen left a view or control behind");
  }
}

}  // namespace fjordpost::fuzz
