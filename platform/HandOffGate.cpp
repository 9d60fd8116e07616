#include "platform/HandOffGate.h"

namespace platform {

HandOff HandOffGate::consider(const Url& url, const NavigationAction& action) {
  const ReaderPress press = action.press > handedPress_ ? ReaderPress::Unused : ReaderPress::Used;
  const HandOff decision = decideHandOff(url, action, press);
  if (decision == HandOff::Allowed) {
    handedPress_ = action.press;
  }
  return decision;
}

}  // namespace platform
