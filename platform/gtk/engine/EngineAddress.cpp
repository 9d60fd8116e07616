/*
 * Compares an app address with the engine's, trying its https form first where there is one; a
 * null engine address compares as empty.
 */
#include "platform/gtk/engine/EngineAddress.h"

#include "platform/CommittedAddress.h"
#include "platform/gtk/engine/HttpsUpgrade.h"

namespace platform::gtk {

bool sameAddress(const std::string& appText, const char* engineUri) {
  if (auto upgraded = httpsUpgradeOf(appText); upgraded && sameAddress(*upgraded, engineUri)) {
    return true;
  }
  return isSameAddress(appText, engineUri ? engineUri : "");
}

}  // namespace platform::gtk
