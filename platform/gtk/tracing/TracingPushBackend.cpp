#include "platform/gtk/tracing/TracingPushBackend.h"

#include <algorithm>
#include <string>

#include "platform/trace/TraceFormat.h"

namespace platform::gtk {

void TracingPushBackend::setApplicationId(std::string_view applicationId,
                                          std::string_view clientKey) {
  trace_.line("push-backend configure");
  if (inner_) {
    inner_->setApplicationId(applicationId, clientKey);
  }
}

void TracingPushBackend::addUniqueObject(std::string_view value, std::string_view key) {
  if (key == "channels" &&
      std::find(channels_.begin(), channels_.end(), value) == channels_.end()) {
    channels_.emplace_back(value);
  }
  std::string line = "installation channels";
  for (const std::string& channel : channels_) {
    line += " " + trace::quote(channel);
  }
  trace_.line(line);
  if (inner_) {
    inner_->currentInstallation().addUniqueObject(value, key);
  }
}

void TracingPushBackend::setDeviceTokenFromData(std::span<const std::uint8_t> token) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t byte : token) {
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 0xf]);
  }
  trace_.line("installation token " + trace::quote(hex));
  if (inner_) {
    inner_->currentInstallation().setDeviceTokenFromData(token);
  }
}

void TracingPushBackend::saveInBackground() {
  trace_.line("installation save");
  if (inner_) {
    inner_->currentInstallation().saveInBackground();
  }
}

}  // namespace platform::gtk
