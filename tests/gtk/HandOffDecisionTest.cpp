#include "platform/gtk/desktop/HandOffDecision.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::gtk {
namespace {

constexpr NavigationType kLink = NavigationType::LinkClicked;
constexpr NavigationType kForm = NavigationType::FormSubmitted;
constexpr NavigationType kOther = NavigationType::Other;
constexpr NavigationType kReload = NavigationType::Reload;
constexpr NavigationType kBackForward = NavigationType::BackForward;
constexpr bool kGesture = true;
constexpr bool kNoGesture = false;
constexpr bool kFreshTap = true;
constexpr bool kUsedTap = false;
constexpr NavigationFrame kMain = NavigationFrame::Main;
constexpr NavigationFrame kSub = NavigationFrame::Sub;
constexpr NavigationFrame kUnreported = NavigationFrame::Unreported;

struct HandOffCase {
  const char* name;
  const char* address;
  NavigationType type;
  bool gesture;
  NavigationFrame frame;
  bool unusedTap;
  HandOff expected;
};

class HandOffDecisionTest : public ::testing::TestWithParam<HandOffCase> {};

TEST_P(HandOffDecisionTest, OnlyAReadersTapOnAVettedSchemeLeavesTheApp) {
  const HandOffCase& c = GetParam();
  auto url = Url::fromString(c.address);
  ASSERT_TRUE(url);
  HandOffFacts facts{c.type, c.gesture, c.frame, c.unusedTap};
  EXPECT_EQ(decideHandOff(*url, facts), c.expected) << handOffReason(decideHandOff(*url, facts));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandOffDecisionTest,
    ::testing::Values(
        // The reader's tap on a vetted scheme.
        HandOffCase{"MailLinkTapped", "mailto:tips@fjordpost.no", kLink, kGesture, kUnreported,
                    kFreshTap, HandOff::Allowed},
        HandOffCase{"PhoneLinkTappedInMainFrame", "tel:+4712345678", kLink, kGesture, kMain,
                    kFreshTap, HandOff::Allowed},
        HandOffCase{"MessageFormSent", "sms:12345", kForm, kGesture, kUnreported, kFreshTap,
                    HandOff::Allowed},
        HandOffCase{"CapitalScheme", "MAILTO:tips@fjordpost.no", kLink, kGesture, kMain, kFreshTap,
                    HandOff::Allowed},
        // Schemes that never leave, even on a real tap.
        HandOffCase{"AppsOwnScheme", "no.fp.fpnosnarvei://https://www.fjordpost.no/sak", kLink,
                    kGesture, kMain, kFreshTap, HandOff::SchemeNotAllowed},
        HandOffCase{"File", "file:///etc/passwd", kLink, kGesture, kMain, kFreshTap,
                    HandOff::SchemeNotAllowed},
        HandOffCase{"Script", "javascript:alert(1)", kLink, kGesture, kMain, kFreshTap,
                    HandOff::SchemeNotAllowed},
        HandOffCase{"UnknownScheme", "x-custom:do-something", kLink, kGesture, kMain, kFreshTap,
                    HandOff::SchemeNotAllowed},
        HandOffCase{"WebAddress", "https://example.com/", kLink, kGesture, kMain, kFreshTap,
                    HandOff::SchemeNotAllowed},
        HandOffCase{"NearMiss", "mailtox:tips@fjordpost.no", kLink, kGesture, kMain, kFreshTap,
                    HandOff::SchemeNotAllowed},
        HandOffCase{"UnknownSchemeFromScript", "x-custom:do-something", kOther, kNoGesture,
                    kUnreported, kUsedTap, HandOff::SchemeNotAllowed},
        // Navigations the reader did not start.
        HandOffCase{"ScriptSetLocation", "mailto:a@b.no", kOther, kNoGesture, kUnreported, kUsedTap,
                    HandOff::NotReaderStarted},
        HandOffCase{"ScriptInsideATapHandler", "tel:+4712345678", kOther, kGesture, kUnreported,
                    kFreshTap, HandOff::NotReaderStarted},
        HandOffCase{"Redirect", "mailto:a@b.no", kOther, kGesture, kMain, kFreshTap,
                    HandOff::NotReaderStarted},
        HandOffCase{"Reload", "tel:+4712345678", kReload, kGesture, kMain, kFreshTap,
                    HandOff::NotReaderStarted},
        HandOffCase{"BackForward", "sms:12345", kBackForward, kGesture, kMain, kFreshTap,
                    HandOff::NotReaderStarted},
        HandOffCase{"ScriptClickWithoutGesture", "mailto:a@b.no", kLink, kNoGesture, kMain,
                    kFreshTap, HandOff::NoUserGesture},
        HandOffCase{"FrameLink", "mailto:a@b.no", kLink, kGesture, kSub, kFreshTap,
                    HandOff::SubFrame},
        HandOffCase{"FrameLoadWithoutGesture", "tel:+4712345678", kOther, kNoGesture, kSub,
                    kUsedTap, HandOff::NotReaderStarted},
        // One hand-off per tap.
        HandOffCase{"SecondHandOffOfOneTap", "mailto:a@b.no", kLink, kGesture, kMain, kUsedTap,
                    HandOff::TapAlreadyUsed},
        HandOffCase{"GestureWithoutAnyPress", "sms:12345", kForm, kGesture, kUnreported, kUsedTap,
                    HandOff::TapAlreadyUsed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gtk
