/*
 * Checks when an address may leave the app for another program, first as a pure decision and then
 * with the memory of used presses. The decision table feeds decideHandOff an address, a navigation
 * and the state of the reader's press, and expects either Allowed or the particular reason for
 * refusal. The gate tests send several navigations through one HandOffGate, which works out from
 * the press numbers whether a tap is still unused. Order matters only in the second part, where an
 * earlier navigation changes the answer to a later one.
 */
#include "platform/HandOffDecision.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/HandOffGate.h"

namespace platform {
namespace {

constexpr NavigationType kLink = NavigationType::LinkClicked;
constexpr NavigationType kForm = NavigationType::FormSubmitted;
constexpr NavigationType kOther = NavigationType::Other;
constexpr NavigationType kReload = NavigationType::Reload;
constexpr NavigationType kBackForward = NavigationType::BackForward;
// Named booleans, so that a row of the table can be read without counting its arguments.
constexpr bool kGesture = true;
constexpr bool kNoGesture = false;
constexpr ReaderPress kFreshTap = ReaderPress::Unused;
// Also used in rows where there was no press at all, as in GestureWithoutAnyPress: with nothing
// left to spend, the result is the same refusal.
constexpr ReaderPress kUsedTap = ReaderPress::Used;
constexpr bool kRedirected = true;
constexpr bool kNewWindow = true;
constexpr NavigationFrame kMain = NavigationFrame::Main;
constexpr NavigationFrame kSub = NavigationFrame::Sub;
constexpr NavigationFrame kUnreported = NavigationFrame::Unreported;

// The fields follow the order in which the rows fill them by position, so moving one changes the
// meaning of the rows.
struct HandOffCase {
  const char* name;
  const char* address;
  NavigationType type;
  bool gesture;
  NavigationFrame frame;
  ReaderPress press;
  // The exact reason and not just a refusal, which makes the order of the checks part of what is
  // tested.
  HandOff expected;
  // Defaulted along with newWindow, so that only the rows about them need to name them. A row that
  // sets newWindow must give redirect first, hence the "false, kNewWindow" endings.
  bool redirect = false;
  bool newWindow = false;
};

class HandOffDecisionTest : public ::testing::TestWithParam<HandOffCase> {};

TEST_P(HandOffDecisionTest, OnlyAReadersTapOnAVettedSchemeLeavesTheApp) {
  const HandOffCase& c = GetParam();
  auto url = Url::fromString(c.address);
  // Fatal on purpose: the address is dereferenced below, and an empty optional there would be
  // undefined behaviour.
  ASSERT_TRUE(url);
  NavigationAction action;
  action.type = c.type;
  action.userGesture = c.gesture;
  action.frame = c.frame;
  action.redirect = c.redirect;
  action.newWindow = c.newWindow;
  // On a mismatch the reason's text is printed as well, since the enum value alone says little in
  // a log.
  EXPECT_EQ(decideHandOff(*url, action, c.press), c.expected)
      << handOffReason(decideHandOff(*url, action, c.press));
}

// Some rows break several rules at once and so fix which reason wins. UnknownSchemeFromScript has
// a bad scheme, no gesture and a used tap, and must report the scheme. FrameLoadWithoutGesture is
// a sub-frame load with no gesture and a used tap, and must report NotReaderStarted. A gesture is
// not enough by itself: ScriptInsideATapHandler has one, but its type is Other.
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
        // A platform that keeps a redirect's type says so by the flag too.
        HandOffCase{"RedirectOfATappedLink", "mailto:a@b.no", kLink, kGesture, kMain, kFreshTap,
                    HandOff::NotReaderStarted, kRedirected},
        // A window the reader's tap opens is a top-level page of its own.
        HandOffCase{"WindowOpenedByATap", "mailto:a@b.no", kLink, kGesture, kMain, kFreshTap,
                    HandOff::Allowed, false, kNewWindow},
        HandOffCase{"WindowOpenedByAScript", "mailto:a@b.no", kLink, kNoGesture, kMain, kFreshTap,
                    HandOff::NoUserGesture, false, kNewWindow},
        // One hand-off per tap.
        HandOffCase{"SecondHandOffOfOneTap", "mailto:a@b.no", kLink, kGesture, kMain, kUsedTap,
                    HandOff::TapAlreadyUsed},
        HandOffCase{"GestureWithoutAnyPress", "sms:12345", kForm, kGesture, kUnreported, kUsedTap,
                    HandOff::TapAlreadyUsed}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader's tapped mail links, one navigation each; the press numbers
// come from one count across the platform's views.
struct GateCase {
  const char* name;
  // One press number for each navigation, in the order they reach the gate.
  std::vector<std::uint64_t> presses;
  // Matches presses by position and must have the same length, or the comparison of the two
  // vectors fails.
  std::vector<bool> handed;
};

class HandOffGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(HandOffGateTest, EachPressHandsOneAddressOver) {
  const GateCase& c = GetParam();
  // One gate for the whole row: what it remembers from one navigation to the next is the thing
  // under test.
  HandOffGate gate;
  auto url = Url::fromString("mailto:tips@fjordpost.no");
  ASSERT_TRUE(url);
  std::vector<bool> handed;
  for (std::uint64_t press : c.presses) {
    NavigationAction action;
    action.type = kLink;
    action.userGesture = true;
    action.press = press;
    // Any refusal counts as false. The navigations are otherwise alike, so only the press number
    // can make their answers differ.
    handed.push_back(gate.consider(*url, action) == HandOff::Allowed);
  }
  EXPECT_EQ(handed, c.handed);
}

// The rows fit a single rule: a press hands an address over only if its number is higher than the
// last one used, and 0 means no press. For {2, 1}, 2 is accepted and 1 is then refused as older;
// for {1, 1}, the second is refused as equal.
INSTANTIATE_TEST_SUITE_P(Presses, HandOffGateTest,
                         ::testing::Values(GateCase{"OnePressEach", {1, 2, 3}, {true, true, true}},
                                           // Two addresses in one answer, or a handler's second
                                           // navigation: the press is used up by the first.
                                           GateCase{"TwiceForOnePress", {1, 1}, {true, false}},
                                           GateCase{"NoPressYet", {0}, {false}},
                                           // A view's older press, after another view's newer one
                                           // handed its address over.
                                           GateCase{
                                               "OlderPressAfterANewerOne", {2, 1}, {true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
