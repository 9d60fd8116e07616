// Every form of the trace's lines, exactly as the journey runner and the
// Linux shell write them: other teams' scripts read these lines, so a form
// that changes here changes for them too.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/trace/AppLines.h"
#include "platform/trace/ScreenLines.h"
#include "platform/trace/ServiceLines.h"
#include "platform/trace/WebViewLines.h"

namespace platform::trace {
namespace {

struct LineCase {
  const char* name;
  std::string made;
  std::string expected;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

UrlRequest requestFor(const std::string& address, bool appHeader) {
  UrlRequest request(*Url::fromString(address));
  if (appHeader) {
    request.setValue("true", "fjordpost_mobile_app");
  }
  return request;
}

AlertController alertWith(std::vector<std::string> buttons) {
  AlertController alert{
      "Ingen forbindelse", "Du må ha \"internett\"", AlertControllerStyle::Alert, {}};
  for (std::string& button : buttons) {
    alert.addAction({std::move(button), AlertActionStyle::Default, {}});
  }
  return alert;
}

const std::uint8_t kToken[] = {0x00, 0x0f, 0xa5, 0xff};

std::vector<LineCase> lineCases() {
  const std::string front = "https://www.fjordpost.no/";
  return {
      // The application.
      {"Out", out("didFailtoregister"), "out \"didFailtoregister\""},
      {"Log", log("line \"one\"\ntwo"), "log \"line \\\"one\\\"\\ntwo\""},
      {"Default", registeredDefault("UserAgent", "Mozilla _app_"),
       "default \"UserAgent\" \"Mozilla _app_\""},
      {"AnswerLaunch", answer(Callback::Launch, true), "answer launch true"},
      {"AnswerOpen", answer(Callback::Open, false), "answer open false"},
      {"StatusbarLight", statusbar(StatusBarStyle::LightContent), "statusbar light"},
      {"StatusbarDefault", statusbar(StatusBarStyle::Default), "statusbar default"},
      {"RegisterSettings", registerSettings(7), "register settings 7"},
      {"RegisterRemote", registerRemote(), "register remote"},
      {"RegisterTypes", registerTypes(7), "register types 7"},
      {"External", external("mailto:desk@fjordpost.no"), "external \"mailto:desk@fjordpost.no\""},
      {"Exit", exit(0), "exit 0"},
      {"Notification", notification("fp-1", "Nyhet"), "notification \"fp-1\" \"Nyhet\""},
      {"ReceiverOn", receiverOn(), "receiver on"},
      {"ReceiverOff", receiverOff(), "receiver off"},
      // The services.
      {"PushBackend", pushBackendConfigure(), "push-backend configure"},
      {"InstallationChannels", installationList("channels", {"", "newsUpdates"}),
       "installation channels \"\" \"newsUpdates\""},
      {"InstallationNoValues", installationList("channels", {}), "installation channels"},
      {"InstallationToken", installationToken(tokenHex(kToken)), "installation token \"000fa5ff\""},
      {"InstallationSave", installationSave(), "installation save"},
      {"AnalyticsExceptionsOn", analyticsExceptions(true), "analytics exceptions on"},
      {"AnalyticsExceptionsOff", analyticsExceptions(false), "analytics exceptions off"},
      {"AnalyticsInterval", analyticsInterval(20.5), "analytics interval 20.5"},
      {"AnalyticsTracker", analyticsTracker("UA-1"), "analytics tracker \"UA-1\""},
      {"Screenview", screenview(2, "Artikkel"), "screenview 2 \"Artikkel\""},
      {"AudienceCreate", audienceCreate("fjordpost", "/app"),
       "audience create \"fjordpost\" \"/app\""},
      {"AudienceEvent", audience("background"), "audience background"},
      {"AudienceRecord", audienceRecord({{"a", "1"}, {"event", "x"}}),
       "audience record \"a\" \"1\" \"event\" \"x\""},
      // The screens.
      {"ScreenHome", screen(1, ScreenKind::Home), "screen 1 home"},
      {"ScreenArticle", screen(2, ScreenKind::Article), "screen 2 article"},
      {"Push", push(2), "push 2"},
      {"Pop", pop(2), "pop 2"},
      {"Left", barItems(BarSide::Left, 1, {"-10", "logo"}), "left 1 -10 logo"},
      {"Right", barItems(BarSide::Right, 1, {"-10", "burger", "menu"}), "right 1 -10 burger menu"},
      {"MenuOpen", menu(1, false), "menu 1 open"},
      {"MenuClosed", menu(1, true), "menu 1 closed"},
      {"SpinnerOn", spinner(1, true), "spinner 1 on"},
      {"SpinnerOff", spinner(1, false), "spinner 1 off"},
      {"ScrollTop", scroll(1, {0, 0}), "scroll 1 top"},
      {"ScrollOffset", scroll(1, {0, 0.5}), "scroll 1 0 0.5"},
      {"Refresh", refreshEnded(1), "refresh 1 ended"},
      {"Toolbar", toolbar(2, ArrowColour::Red, false, ArrowColour::Grey),
       "toolbar 2 back red forward off grey"},
      {"ToolbarForward", toolbar(2, ArrowColour::Grey, true, ArrowColour::Red),
       "toolbar 2 back grey forward on red"},
      {"Frame", frame(2, {0, 536, 320, 44}, 0.3), "frame 2 0 536 320 44 0.3"},
      {"ShareAnchored", share(2, {"Tittel", front}, true),
       "share 2 \"Tittel\" \"https://www.fjordpost.no/\" anchored"},
      {"SharePlain", share(2, {front}, false), "share 2 \"https://www.fjordpost.no/\" plain"},
      {"Alert", alert(alertWith({"OK", "Prøv igjen"})),
       "alert \"Ingen forbindelse\" \"Du må ha \\\"internett\\\"\" \"OK\" \"Prøv igjen\""},
      {"AlertWithoutButtons", alert(alertWith({})),
       "alert \"Ingen forbindelse\" \"Du må ha \\\"internett\\\"\""},
      // The web views.
      {"LoadWithHeader", load(1, ViewRole::Page, requestFor(front, true)),
       "load 1 page \"https://www.fjordpost.no/\" app-header"},
      {"LoadWithoutHeader", load(1, ViewRole::Menu, requestFor(front, false)),
       "load 1 menu \"https://www.fjordpost.no/\""},
      {"AskAllow", ask(2, ViewRole::Page, NavigationType::LinkClicked, front, true),
       "ask 2 page link \"https://www.fjordpost.no/\" allow"},
      {"AskDeny", ask(2, ViewRole::Menu, NavigationType::FormSubmitted, front, false),
       "ask 2 menu form \"https://www.fjordpost.no/\" deny"},
      {"Start", start(1, ViewRole::Page, front), "start 1 page \"https://www.fjordpost.no/\""},
      {"Finish", finish(1, ViewRole::Page, front), "finish 1 page \"https://www.fjordpost.no/\""},
      {"Fail", fail(1, ViewRole::Menu, front), "fail 1 menu \"https://www.fjordpost.no/\""},
      {"Script", script(1, ViewRole::Page, "document.title"), "script 1 page \"document.title\""},
      {"OtherView", start(3, ViewRole::Other, front), "start 3 view \"https://www.fjordpost.no/\""},
  };
}

class TraceLineTest : public testing::TestWithParam<LineCase> {};
TEST_P(TraceLineTest, IsWrittenExactly) { EXPECT_EQ(GetParam().made, GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Forms, TraceLineTest, testing::ValuesIn(lineCases()),
                         [](const testing::TestParamInfo<LineCase>& info) {
                           return info.param.name;
                         });

// What the journey player waits for is how the lines it waits on start.
TEST(TraceLineStartTest, StartsTheLinesItNames) {
  const std::string front = "https://www.fjordpost.no/";
  EXPECT_EQ(viewLineStart(ViewLine::Ask, 2, ViewRole::Menu), "ask 2 menu ");
  EXPECT_EQ(ask(2, ViewRole::Menu, NavigationType::Other, front, true)
                .rfind(viewLineStart(ViewLine::Ask, 2, ViewRole::Menu), 0),
            0u);
  EXPECT_EQ(finish(12, ViewRole::Page, front)
                .rfind(viewLineStart(ViewLine::Finish, 1, ViewRole::Page), 0),
            std::string::npos);
  EXPECT_EQ(share(2, {front}, false).rfind(shareLineStart(2), 0), 0u);
  EXPECT_EQ(share(12, {front}, false).rfind(shareLineStart(1), 0), std::string::npos);
}

}  // namespace
}  // namespace platform::trace
