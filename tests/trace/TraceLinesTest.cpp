// Every form of the trace's lines, exactly as the journey runner and the
// Linux shell write them: other teams' scripts read these lines, so a form
// that changes here changes for them too.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/trace/AppLines.h"
#include "platform/trace/LineForm.h"
#include "platform/trace/ScreenLines.h"
#include "platform/trace/ServiceLines.h"
#include "platform/trace/WebViewLines.h"

namespace platform::trace {
namespace {

// `made` comes from calling the line function while the table is built, `expected` is typed out by
// hand, and `form` is what formOf must read from that text. A row thus pins the writer and the
// reader to the same literal.
struct LineCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // characters GoogleTest accepts there, such as letters and digits.
  const char* name;
  Form form;
  std::string made;
  std::string expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Without it a failing row would be printed as raw bytes instead of, say, AskDeny.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Builds the request for the `load` rows. The address must be one that Url::fromString can parse,
// because the result is dereferenced without a test.
UrlRequest requestFor(const std::string& address, bool appHeader) {
  UrlRequest request(*Url::fromString(address));
  // Only the presence of this header differs between the two `load` rows: with it the line ends in
  // app-header, without it nothing follows the address.
  if (appHeader) {
    request.setValue("true", "fjordpost_mobile_app");
  }
  return request;
}

// The list is taken by value so that its strings can be moved into the actions. An empty list
// gives an alert without actions, whose line ends after the message.
AlertController alertWith(std::vector<std::string> buttons) {
  // The quotation marks in the message are there to exercise escaping: each must come out as a
  // backslash and a quote, while the Norwegian letters must pass through unchanged.
  AlertController alert{
      "Ingen forbindelse", "Du må ha \"internett\"", AlertControllerStyle::Alert, {}};
  for (std::string& button : buttons) {
    // Actions are added in the order given, and the line must list them in that order: "OK" before
    // "Prøv igjen".
    alert.addAction({std::move(button), AlertActionStyle::Default, {}});
  }
  return alert;
}

// The first two bytes are below 0x10, so they show that each byte takes two digits: the expected
// text is 000fa5ff, where unpadded digits would give 0fa5ff. The last two fix the letters as lower
// case.
const std::uint8_t kToken[] = {0x00, 0x0f, 0xa5, 0xff};

// Some rows mark a boundary between two spellings. An empty string in a list is written as a pair
// of quotes, while an empty list writes nothing after the list's name. A scroll to {0, 0} is
// written as top, but {0, 0.5} as its two numbers. The flag given to menu() means closed, so false
// gives open. Fractions such as 20.5 and 0.3 are written without trailing zeros, and whole numbers
// such as 536 without a decimal point.
std::vector<LineCase> lineCases() {
  // The expected texts spell this address out in full, final slash included, so changing it here
  // means changing each of those rows too. The `load` rows also send it through Url, which must
  // give it back unaltered.
  const std::string front = "https://www.fjordpost.no/";
  return {
      // The application.
      {"Out", Form::Out, out("didFailtoregister"), "out \"didFailtoregister\""},
      {"Log", Form::Log, log("line \"one\"\ntwo"), "log \"line \\\"one\\\"\\ntwo\""},
      {"Default", Form::Default, registeredDefault("UserAgent", "Mozilla _app_"),
       "default \"UserAgent\" \"Mozilla _app_\""},
      {"AnswerLaunch", Form::Answer, answer(Callback::Launch, true), "answer launch true"},
      {"AnswerOpen", Form::Answer, answer(Callback::Open, false), "answer open false"},
      {"StatusbarLight", Form::Statusbar, statusbar(StatusBarStyle::LightContent),
       "statusbar light"},
      {"StatusbarDefault", Form::Statusbar, statusbar(StatusBarStyle::Default),
       "statusbar default"},
      {"RegisterSettings", Form::Register, registerSettings(7), "register settings 7"},
      {"RegisterRemote", Form::Register, registerRemote(), "register remote"},
      {"RegisterTypes", Form::Register, registerTypes(7), "register types 7"},
      {"External", Form::External, external("mailto:desk@fjordpost.no"),
       "external \"mailto:desk@fjordpost.no\""},
      {"Exit", Form::Exit, exit(0), "exit 0"},
      {"Notification", Form::Notification, notification("fp-1", "Nyhet"),
       "notification \"fp-1\" \"Nyhet\""},
      {"ReceiverOn", Form::Receiver, receiverOn(), "receiver on"},
      {"ReceiverOff", Form::Receiver, receiverOff(), "receiver off"},
      // The services.
      {"PushBackend", Form::PushBackend, pushBackendConfigure(), "push-backend configure"},
      {"InstallationChannels", Form::Installation,
       installationList("channels", {"", "newsUpdates"}),
       "installation channels \"\" \"newsUpdates\""},
      {"InstallationNoValues", Form::Installation, installationList("channels", {}),
       "installation channels"},
      {"InstallationToken", Form::Installation, installationToken(tokenHex(kToken)),
       "installation token \"000fa5ff\""},
      {"InstallationSave", Form::Installation, installationSave(), "installation save"},
      {"AnalyticsExceptionsOn", Form::Analytics, analyticsExceptions(true),
       "analytics exceptions on"},
      {"AnalyticsExceptionsOff", Form::Analytics, analyticsExceptions(false),
       "analytics exceptions off"},
      {"AnalyticsInterval", Form::Analytics, analyticsInterval(20.5), "analytics interval 20.5"},
      {"AnalyticsTracker", Form::Analytics, analyticsTracker("UA-1"), "analytics tracker \"UA-1\""},
      {"Screenview", Form::Screenview, screenview(2, "Artikkel"), "screenview 2 \"Artikkel\""},
      {"AudienceCreate", Form::Audience, audienceCreate("fjordpost", "/app"),
       "audience create \"fjordpost\" \"/app\""},
      {"AudienceEvent", Form::Audience, audience("background"), "audience background"},
      {"AudienceRecord", Form::Audience, audienceRecord({{"a", "1"}, {"event", "x"}}),
       "audience record \"a\" \"1\" \"event\" \"x\""},
      // The screens.
      {"ScreenHome", Form::Screen, screen(1, ScreenKind::Home), "screen 1 home"},
      {"ScreenArticle", Form::Screen, screen(2, ScreenKind::Article), "screen 2 article"},
      {"Push", Form::Push, push(2), "push 2"},
      {"Pop", Form::Pop, pop(2), "pop 2"},
      {"Left", Form::Left, barItems(BarSide::Left, 1, {"-10", "logo"}), "left 1 -10 logo"},
      {"Right", Form::Right, barItems(BarSide::Right, 1, {"-10", "burger", "menu"}),
       "right 1 -10 burger menu"},
      {"MenuOpen", Form::Menu, menu(1, false), "menu 1 open"},
      {"MenuClosed", Form::Menu, menu(1, true), "menu 1 closed"},
      {"SpinnerOn", Form::Spinner, spinner(1, true), "spinner 1 on"},
      {"SpinnerOff", Form::Spinner, spinner(1, false), "spinner 1 off"},
      {"ScrollTop", Form::Scroll, scroll(1, {0, 0}), "scroll 1 top"},
      {"ScrollOffset", Form::Scroll, scroll(1, {0, 0.5}), "scroll 1 0 0.5"},
      {"Refresh", Form::Refresh, refreshEnded(1), "refresh 1 ended"},
      {"Toolbar", Form::Toolbar, toolbar(2, ArrowColour::Red, false, ArrowColour::Grey),
       "toolbar 2 back red forward off grey"},
      {"ToolbarForward", Form::Toolbar, toolbar(2, ArrowColour::Grey, true, ArrowColour::Red),
       "toolbar 2 back grey forward on red"},
      {"Frame", Form::Frame, frame(2, {0, 536, 320, 44}, 0.3), "frame 2 0 536 320 44 0.3"},
      {"ShareAnchored", Form::Share, share(2, {"Tittel", front}, true),
       "share 2 \"Tittel\" \"https://www.fjordpost.no/\" anchored"},
      {"SharePlain", Form::Share, share(2, {front}, false),
       "share 2 \"https://www.fjordpost.no/\" plain"},
      {"Alert", Form::Alert, alert(alertWith({"OK", "Prøv igjen"})),
       "alert \"Ingen forbindelse\" \"Du må ha \\\"internett\\\"\" \"OK\" \"Prøv igjen\""},
      {"AlertWithoutButtons", Form::Alert, alert(alertWith({})),
       "alert \"Ingen forbindelse\" \"Du må ha \\\"internett\\\"\""},
      // The web views.
      {"LoadWithHeader", Form::Load, load(1, ViewRole::Page, requestFor(front, true)),
       "load 1 page \"https://www.fjordpost.no/\" app-header"},
      {"LoadWithoutHeader", Form::Load, load(1, ViewRole::Menu, requestFor(front, false)),
       "load 1 menu \"https://www.fjordpost.no/\""},
      {"AskAllow", Form::Ask, ask(2, ViewRole::Page, NavigationType::LinkClicked, front, true),
       "ask 2 page link \"https://www.fjordpost.no/\" allow"},
      {"AskDeny", Form::Ask, ask(2, ViewRole::Menu, NavigationType::FormSubmitted, front, false),
       "ask 2 menu form \"https://www.fjordpost.no/\" deny"},
      {"Start", Form::Start, start(1, ViewRole::Page, front),
       "start 1 page \"https://www.fjordpost.no/\""},
      {"Finish", Form::Finish, finish(1, ViewRole::Page, front),
       "finish 1 page \"https://www.fjordpost.no/\""},
      {"Fail", Form::Fail, fail(1, ViewRole::Menu, front),
       "fail 1 menu \"https://www.fjordpost.no/\""},
      {"Script", Form::Script, script(1, ViewRole::Page, "document.title"),
       "script 1 page \"document.title\""},
      {"OtherView", Form::Start, start(3, ViewRole::Other, front),
       "start 3 view \"https://www.fjordpost.no/\""},
  };
}

// Each row's line is the exact text, and a reader takes it for its form.
class TraceLineTest : public testing::TestWithParam<LineCase> {};
TEST_P(TraceLineTest, IsWrittenExactly) {
  // A non-fatal check, so the reader is still tested below when the writer's text is wrong.
  EXPECT_EQ(GetParam().made, GetParam().expected);
  // Reads the hand-written text rather than `made`, so a mistake in a writer cannot also make the
  // reader's check fail or hide a fault in it.
  EXPECT_EQ(formOf(GetParam().expected), GetParam().form);
}
// The full names take the form Forms/TraceLineTest.IsWrittenExactly/AskDeny, which is what a test
// filter has to match.
INSTANTIATE_TEST_SUITE_P(Forms, TraceLineTest, testing::ValuesIn(lineCases()),
                         [](const testing::TestParamInfo<LineCase>& info) {
                           // Without this function GoogleTest would number the rows, and a row
                           // added in the middle would rename those after it.
                           return info.param.name;
                         });

// What the journey player waits for: the start of a screen's lines, which
// no line of another screen or view shares ("finish 1 page " is no start
// of "finish 12 page ..."), and whether an ask allowed.
TEST(TraceReadingTest, LineStartsNameOneScreenAndView) {
  const std::string front = "https://www.fjordpost.no/";
  // The closing space belongs to the start: without it "share 2" would also match the lines of
  // screen 20.
  EXPECT_EQ(lineStart(Form::Share, 2), "share 2 ");
  EXPECT_EQ(lineStart(Form::Ask, 2, ViewRole::Menu), "ask 2 menu ");
  // Screen 12 is chosen because its number begins with that of screen 1, the case in which a
  // careless prefix would match both.
  const std::string finished = finish(12, ViewRole::Page, front);
  EXPECT_TRUE(finished.starts_with(lineStart(Form::Finish, 12, ViewRole::Page)));
  // The two texts agree for eight characters, "finish 1", and part at the ninth, a space against a
  // 2.
  EXPECT_FALSE(finished.starts_with(lineStart(Form::Finish, 1, ViewRole::Page)));
  // Here the screen is the same and only the view's word differs.
  EXPECT_FALSE(finished.starts_with(lineStart(Form::Finish, 12, ViewRole::Menu)));
  // "pushed" begins with the word of Form::Push, so formOf has to compare the whole first word and
  // not just its beginning.
  EXPECT_EQ(formOf("pushed 2"), std::nullopt);
  EXPECT_EQ(formOf(""), std::nullopt);
  // This line and the next differ only in their closing word, allow or deny, so that word alone
  // must decide the result.
  EXPECT_TRUE(askAllowed(ask(2, ViewRole::Page, NavigationType::Other, front, true)));
  EXPECT_FALSE(askAllowed(ask(2, ViewRole::Page, NavigationType::Other, front, false)));
}

}  // namespace
}  // namespace platform::trace
