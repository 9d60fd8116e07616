#include "platform/AutoReloadBudget.h"

namespace platform {

AutoReloadBudget::Answer AutoReloadBudget::processDied(double now) {
  // A clock that went backwards counts as inside the window.
  if (lastReload_ && now - *lastReload_ < kWindowSeconds) {
    return Answer::Stop;
  }
  lastReload_ = now;
  return Answer::Reload;
}

}  // namespace platform
