// Any bytes as a push notification's payload: when they parse as JSON, the
// payload reaches the app at launch, while it is active, inactive or in the
// background, on a system before and after 8.0, and any alert it shows is
// answered with either button or left open.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/BoundedJson.h"
#include "platform/Payload.h"
#include "platform/Url.h"
#include "platform/sim/SimNavigationStack.h"
#include "screens/ArticleController.h"
#include "tests/fuzz/FuzzApp.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using fjordpost::fuzz::FuzzApp;
using fjordpost::fuzz::FuzzInput;
using fjordpost::fuzz::require;

enum class Arrival { AtLaunch, Active, Inactive, Background };
enum class Answer { ReadMore, Close, LeaveOpen };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t flags = input.byte();
  const std::string_view text = input.rest();
  // Parsed as every entry point of the app parses a payload.
  platform::BoundedJson parsed = platform::parseBoundedJson(text, platform::kPushPayloadLimits);
  if (!parsed) {
    return 0;
  }
  const platform::Payload payload = std::move(*parsed.value);
  const auto arrival = static_cast<Arrival>(flags % 4);
  const auto answer = static_cast<Answer>((flags / 4) % 3);
  const bool oldSystem = (flags & 0x80) != 0;

  FuzzApp app;
  if (oldSystem) {
    app.sim().setSystemVersion("7.1");
  }
  if (arrival == Arrival::AtLaunch) {
    app.launch(platform::LaunchOptions{.remoteNotification = payload, .url = std::nullopt});
  } else {
    app.launch();
    if (arrival == Arrival::Inactive) {
      app.sim().application().resignActive();
    } else if (arrival == Arrival::Background) {
      app.sim().application().enterBackground();
    }
    app.sim().settle();
    app.sim().receiveRemoteNotification(payload);
  }
  require(app.sim().settle(), "the app keeps loading without end");

  if (answer != Answer::LeaveOpen && app.sim().alerts().showing() != nullptr) {
    app.sim().chooseAlertButton(answer == Answer::ReadMore ? "Les mer" : "Lukk");
    require(app.sim().settle(), "the app keeps loading without end");
  }

  require(app.stackCount() <= 2, "one notification opens at most one article");
  if (app.stackCount() == 2) {
    // Only a payload that names its article in text opens one, and the
    // screen gets exactly that text as a browser writes it (the host in its
    // ASCII form, escapes elsewhere); a host with no ASCII form opens none.
    const auto url = payload.is_object() ? payload.find("url") : payload.end();
    require(payload.is_object() && url != payload.end() && url->is_string(),
            "an article opened without a url text");
    const platform::Result<std::string> written =
        platform::writtenAddressText(url->get<std::string>());
    require(written.ok(), "an article opened for a host with no ASCII form");
    auto* article =
        dynamic_cast<fjordpost::ArticleController*>(app.sim().stack()->topViewController());
    require(article != nullptr && article->Url() == written.value(),
            "the opened article is not the payload's address");
  }
  if (app.sim().application().applicationState() == platform::ApplicationState::Background) {
    app.sim().application().enterForeground();
    app.sim().settle();
  }
  app.closeEverythingAndCheck();
  return 0;
}
