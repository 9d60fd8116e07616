// Any text as the address a page's link, form or script navigates to, on the
// home screen or an article screen, in the page or the menu web view, with
// the menu open or closed and with any navigation type the engine may send.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Url.h"
#include "tests/fuzz/FuzzApp.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using fjordpost::fuzz::FuzzApp;
using fjordpost::fuzz::FuzzInput;
using fjordpost::fuzz::require;

// The first choice byte's bits.
constexpr std::uint8_t kOnArticle = 1;
constexpr std::uint8_t kInMenuView = 2;
constexpr std::uint8_t kMenuOpen = 4;
constexpr std::uint8_t kAnyTypeValue = 8;
constexpr std::uint8_t kThenGoBack = 16;

platform::NavigationType navigationTypeOf(std::uint8_t flags, std::uint8_t value) {
  // Mostly the six known types and the two next ones; sometimes any value,
  // negative ones included.
  if ((flags & kAnyTypeValue) != 0) {
    return static_cast<platform::NavigationType>(static_cast<std::int8_t>(value));
  }
  return static_cast<platform::NavigationType>(value % 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t flags = input.byte();
  const platform::NavigationType type = navigationTypeOf(flags, input.byte());
  const std::string_view text = input.rest();

  std::optional<platform::Url> url = platform::Url::fromString(text);
  if (!url) {
    return 0;
  }
  require(url->absoluteString() == text, "an address keeps its text exactly");
  if (url->isHttpOrHttps()) {
    require(url->scheme().has_value(), "a web address has a scheme");
  }

  FuzzApp app;
  app.launch();
  int screen = 1;
  if ((flags & kOnArticle) != 0) {
    screen = app.openArticleFromHome();
  }
  if ((flags & kMenuOpen) != 0) {
    app.sim().tapButton(screen, platform::sim::ReaderButton::Menu);
    app.sim().settle();
  }
  const auto role = (flags & kInMenuView) != 0 ? platform::sim::WebViewRole::Menu
                                               : platform::sim::WebViewRole::Page;
  platform::sim::SimWebView* view = app.sim().webView(screen, role);
  require(view != nullptr, "a loaded screen has both web views");
  const std::size_t before = app.stackCount();
  view->tap(*url, type);
  require(app.sim().settle(), "the app keeps loading without end");
  require(app.stackCount() <= before + 1, "one navigation opens at most one screen");

  if ((flags & kThenGoBack) != 0 && app.topScreen() != 0) {
    app.sim().tapButton(app.topScreen(), platform::sim::ReaderButton::Back);
    require(app.sim().settle(), "the app keeps loading without end");
  }
  app.closeEverythingAndCheck();
  return 0;
}
