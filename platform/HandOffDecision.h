#pragma once

#include "platform/NavigationAction.h"
#include "platform/Url.h"

namespace platform {

// Whether the press behind a navigation has handed an address over already:
// a tap is good for one hand-off only, however many navigations its handler
// starts.
enum class ReaderPress {
  Unused,
  // Used up, or there was none.
  Used,
};

enum class HandOff {
  Allowed,
  // Not a link or a form: a script, a redirect, a frame, a reload.
  NotReaderStarted,
  NoUserGesture,
  SubFrame,
  TapAlreadyUsed,
  // Only mail, telephone and message addresses leave the app; never the
  // app's own scheme, file:, javascript: or a scheme nobody vetted.
  SchemeNotAllowed,
};

// Whether the address may go to the system's handler for that navigation.
// Pure: the table test holds every row.
HandOff decideHandOff(const Url& url, const NavigationAction& action, ReaderPress press);

// Why a hand-off was refused, for the debug log.
const char* handOffReason(HandOff decision);

}  // namespace platform
