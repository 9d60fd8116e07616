#pragma once

#include <string>
#include <utility>

#include "platform/Device.h"
#include "platform/gtk/ShellContext.h"

namespace platform::gtk {

// The device as the app sees it: a phone while the window is narrow, a
// tablet otherwise; the system version is a setting of this platform, so
// that the app takes its current paths.
class DesktopDevice final : public Device {
 public:
  static constexpr const char* kDefaultSystemVersion = "9.3";

  DesktopDevice(ShellContext& context, std::string systemVersion)
      : context_(context), systemVersion_(std::move(systemVersion)) {}

  UserInterfaceIdiom userInterfaceIdiom() const override;
  std::string systemVersion() const override { return systemVersion_; }
  // What the app reads from now on (the app may have read it once already).
  void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }

 private:
  ShellContext& context_;
  std::string systemVersion_;
};

}  // namespace platform::gtk
