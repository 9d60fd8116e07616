#include "platform/TrackedScreen.h"

#include "platform/AnalyticsTracker.h"

namespace platform {

void TrackedScreen::viewDidAppear(bool /*animated*/) {
  if (!analyticsScreenName_) {
    return;
  }
  if (Tracker* tracker = analytics_.defaultTracker()) {
    tracker->sendScreenView(*analyticsScreenName_);
  }
}

}  // namespace platform
