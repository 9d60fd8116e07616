#pragma once

#include "platform/Url.h"
#include "platform/WebView.h"

namespace platform::gtk {

// Which frame a navigation is for, as far as the engine says. WebKitGTK 6
// names the frame only for responses, not for navigation actions; a request
// for a new window opens a top-level context of its own.
enum class NavigationFrame {
  Main,
  Sub,
  Unreported,
};

// What the engine and the view know about the navigation that asks for an
// address to go to the system's handler.
struct HandOffFacts {
  NavigationType type = NavigationType::Other;
  // The engine's user-gesture flag for the navigation.
  bool userGesture = false;
  NavigationFrame frame = NavigationFrame::Unreported;
  // The reader pressed on the view since the last hand-off: a tap is good
  // for one hand-off only, however many navigations its handler starts.
  bool unusedTap = false;
};

enum class HandOff {
  Allowed,
  // The core asked outside any navigation decision.
  NoNavigation,
  // Not a link or a form: a script, a redirect, a frame, a reload.
  NotReaderStarted,
  NoUserGesture,
  SubFrame,
  TapAlreadyUsed,
  // Only mail, telephone and message addresses leave the app; never the
  // app's own scheme, file:, javascript: or a scheme nobody vetted.
  SchemeNotAllowed,
};

// Whether the address may go to the system's handler. Pure: the table test
// holds every row.
HandOff decideHandOff(const Url& url, const HandOffFacts& facts);

// Why a hand-off was refused, for the debug log.
const char* handOffReason(HandOff decision);

}  // namespace platform::gtk
