/*
 * Decides whether an address may leave the app for the system's handler, and puts the outcome into
 * words. The checks run in a fixed order and the first that fails gives the reason, so a script's
 * "https" address is reported as SchemeNotAllowed, not NotReaderStarted.
 */
#include "platform/gtk/desktop/HandOffDecision.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace platform::gtk {
namespace {

// Compared in lower case, so "MailTo" passes as "mailto". An address without a scheme is refused.
bool isHandedScheme(const Url& url) {
  if (!url.scheme()) {
    return false;
  }
  std::string scheme = *url.scheme();
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 3> kHanded = {"mailto", "tel", "sms"};
  return std::find(kHanded.begin(), kHanded.end(), scheme) != kHanded.end();
}

}  // namespace

HandOff decideHandOff(const Url& url, const HandOffFacts& facts) {
  if (!isHandedScheme(url)) {
    return HandOff::SchemeNotAllowed;
  }
  if (facts.type != NavigationType::LinkClicked && facts.type != NavigationType::FormSubmitted) {
    return HandOff::NotReaderStarted;
  }
  if (!facts.userGesture) {
    return HandOff::NoUserGesture;
  }
  // Only a frame known to be a subframe is refused. Unreported passes as Main does, or navigations
  // whose frame the engine does not name could never hand over.
  if (facts.frame == NavigationFrame::Sub) {
    return HandOff::SubFrame;
  }
  if (!facts.unusedTap) {
    return HandOff::TapAlreadyUsed;
  }
  return HandOff::Allowed;
}

const char* handOffReason(HandOff decision) {
  switch (decision) {
    case HandOff::Allowed:
      return "allowed";
    // Not a result of decideHandOff(), which always has a navigation's facts to judge.
    case HandOff::NoNavigation:
      return "no navigation of the reader's asked for it";
    case HandOff::NotReaderStarted:
      return "not a link or a form the reader used";
    case HandOff::NoUserGesture:
      return "the engine reports no user gesture";
    case HandOff::SubFrame:
      return "asked for by a frame inside the page";
    case HandOff::TapAlreadyUsed:
      return "the reader's tap has already handed an address over";
    case HandOff::SchemeNotAllowed:
      return "not a mail, telephone or message address";
  }
  return "unknown";
}

}  // namespace platform::gtk
