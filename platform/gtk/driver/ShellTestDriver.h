#pragma once

#include <memory>
#include <optional>

#include "platform/gtk/ShellDriver.h"

namespace platform::gtk {

class JourneyPlayer;

// The test shell's driver, as its command line names it: `--journey` (with
// `--shots`) plays a journey, through the shell's entry points, the way a
// reader or the desktop would; without it the test shell is the app.
class ShellTestDriver final : public ShellDriver {
 public:
  explicit ShellTestDriver(DrivenShell& shell);
  ~ShellTestDriver() override;
  ShellTestDriver(const ShellTestDriver&) = delete;
  ShellTestDriver& operator=(const ShellTestDriver&) = delete;

  std::optional<int> takeLaunch(const ShellOptions& options,
                                PlatformOptions& platformOptions) override;
  void platformBuilt(const ShellOptions& options) override;
  bool appExiting(int status) override;
  void lifecycleChanged(LifecycleEvent event) override;
  void shutDown() override;

 private:
  // --journey: the app launches at the journey's `launch` line.
  int startJourney(const ShellOptions& options, PlatformOptions platformOptions);

  DrivenShell& shell_;
  std::unique_ptr<JourneyPlayer> journey_;
};

}  // namespace platform::gtk
