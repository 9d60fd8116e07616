#include "platform/HandOffDecision.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/AsciiLower.h"

namespace platform {
namespace {

bool isHandedScheme(const Url& url) {
  if (!url.scheme()) {
    return false;
  }
  const std::string scheme = asciiLower(*url.scheme());
  static constexpr std::array<std::string_view, 3> kHanded = {"mailto", "tel", "sms"};
  return std::find(kHanded.begin(), kHanded.end(), scheme) != kHanded.end();
}

}  // namespace

HandOff decideHandOff(const Url& url, const NavigationAction& action, ReaderPress press) {
  if (!isHandedScheme(url)) {
    return HandOff::SchemeNotAllowed;
  }
  // A redirect is the server's doing, whatever type the engine kept.
  if (action.redirect || (action.type != NavigationType::LinkClicked &&
                          action.type != NavigationType::FormSubmitted)) {
    return HandOff::NotReaderStarted;
  }
  if (!action.userGesture) {
    return HandOff::NoUserGesture;
  }
  if (action.frame == NavigationFrame::Sub) {
    return HandOff::SubFrame;
  }
  if (press != ReaderPress::Unused) {
    return HandOff::TapAlreadyUsed;
  }
  return HandOff::Allowed;
}

const char* handOffReason(HandOff decision) {
  switch (decision) {
    case HandOff::Allowed:
      return "allowed";
    case HandOff::NotReaderStarted:
      return "not a link or a form the reader used";
    case HandOff::NoUserGesture:
      return "the engine reports no user gesture";
    case HandOff::SubFrame:
      return "asked for by a frame inside the page";
    case HandOff::TapAlreadyUsed:
      return "no press of the reader's is left unused for it";
    case HandOff::SchemeNotAllowed:
      return "not a mail, telephone or message address";
  }
  return "unknown";
}

}  // namespace platform
