#include "platform/gtk/tracing/TracingPushBackend.h"

#include <algorithm>
#include <string>

#include "platform/trace/ServiceLines.h"

namespace platform::gtk {

void TracingPushBackend::setApplicationId(std::string_view applicationId,
                                          std::string_view clientKey) {
  trace_.line(trace::pushBackendConfigure());
  if (inner_) {
    inner_->setApplicationId(applicationId, clientKey);
  }
}

void TracingPushBackend::addUniqueObject(std::string_view value, std::string_view key) {
  if (key == "channels" &&
      std::find(channels_.begin(), channels_.end(), value) == channels_.end()) {
    channels_.emplace_back(value);
  }
  trace_.line(trace::installationList("channels", channels_));
  if (inner_) {
    inner_->currentInstallation().addUniqueObject(value, key);
  }
}

void TracingPushBackend::setDeviceTokenFromData(std::span<const std::uint8_t> token) {
  trace_.line(trace::installationToken(trace::tokenHex(token)));
  if (inner_) {
    inner_->currentInstallation().setDeviceTokenFromData(token);
  }
}

void TracingPushBackend::saveInBackground() {
  trace_.line(trace::installationSave());
  if (inner_) {
    inner_->currentInstallation().saveInBackground();
  }
}

}  // namespace platform::gtk
