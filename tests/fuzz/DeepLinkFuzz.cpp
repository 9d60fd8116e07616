// Any text that parses as an address, handed to the app as a deep link: at
// launch, while it runs in front, or after a return from the background.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/DeepLink.h"
#include "platform/AppEntries.h"
#include "platform/Url.h"
#include "platform/sim/SimNavigationStack.h"
#include "screens/ArticleController.h"
#include "tests/fuzz/FuzzApp.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using fjordpost::fuzz::FuzzApp;
using fjordpost::fuzz::FuzzInput;
using fjordpost::fuzz::require;

enum class Arrival { AtLaunch, Running, AfterBackground };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const auto arrival = static_cast<Arrival>(input.byte() % 3);
  const std::string_view text = input.rest();
  std::optional<platform::Url> url = platform::Url::fromString(text);
  if (!url) {
    return 0;
  }

  FuzzApp app;
  bool answer = false;
  if (arrival == Arrival::AtLaunch) {
    // The launch hands the address over itself when it asks for it.
    std::optional<bool> opened;
    app.sim().setAnswerListener([&opened](platform::AppEntries::Answer callback, bool value) {
      if (callback == platform::AppEntries::Answer::Open) {
        opened = value;
      }
    });
    const bool launchAnswer =
        app.launch(platform::LaunchOptions{.remoteNotification = std::nullopt, .url = url});
    app.sim().setAnswerListener({});
    // Only a launch by an address with text asks for it to be handed over.
    require(launchAnswer == !text.empty(), "the launch's answer does not match its address");
    require(opened.has_value() == launchAnswer,
            "the address was handed over without the launch asking for it");
    answer = opened.value_or(false);
  } else {
    app.launch();
    if (arrival == Arrival::AfterBackground) {
      app.sim().application().enterBackground();
      app.sim().application().enterForeground();
    }
    require(app.sim().settle(), "the app keeps loading without end");
    answer = app.sim().openUrl(*url);
  }
  require(app.sim().settle(), "the app keeps loading without end");

  // True exactly when an article screen came of it, and only an address
  // that names the link's own prefix can.
  require(app.stackCount() == (answer ? 2u : 1u), "the answer does not match what opened");
  if (answer) {
    require(text.find("no.fp.fpnosnarvei://") != std::string_view::npos,
            "a link without the app's prefix opened an article");
    auto* article =
        dynamic_cast<fjordpost::ArticleController*>(app.sim().stack()->topViewController());
    require(article != nullptr, "the opened screen is an article");
    // The link's remainder, written as a browser writes it (an article host
    // in its ASCII form can be longer than its escaped letters were).
    const platform::Result<std::string> remainder = platform::writtenAddressText(
        fjordpost::removeOccurrences(text, fjordpost::kDeepLinkPrefix));
    require(remainder.ok() && article->Url() == remainder.value(),
            "the article address is the link's remainder");
  }
  app.closeEverythingAndCheck();
  return 0;
}
