#include "platform/services/backend/BackendOptions.h"

#include "fjordpost/Settings.h"

namespace platform::services {

BackendOptions BackendOptions::fromSettings() {
  namespace settings = fjordpost::settings;
  BackendOptions options;
  options.applicationId = settings::pushApplicationId;
  options.clientKey = settings::pushClientKey;
  options.streamToken = settings::pushStreamToken;
  return options;
}

}  // namespace platform::services
