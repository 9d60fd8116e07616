#pragma once

#include <memory>
#include <optional>

#include "platform/gtk/ShellDriver.h"

namespace platform::gtk {

class JourneyPlayer;
class Tour;

// The test shell's drivers, as its command line names them: `--journey`
// (with `--shots`) plays a journey, `--tour-steps` runs the end-to-end
// tests' steps. Each drives the app through the shell's entry points, the
// way a reader or the desktop would; without either the test shell is the
// app.
//
// Its members are defined by driver: the journey's (ShellTestDriver.cpp)
// and the tour's (ShellTestDriverTour.cpp).
class ShellTestDriver final : public ShellDriver {
 public:
  explicit ShellTestDriver(DrivenShell& shell);
  ~ShellTestDriver() override;
  ShellTestDriver(const ShellTestDriver&) = delete;
  ShellTestDriver& operator=(const ShellTestDriver&) = delete;

  std::optional<int> takeLaunch(const ShellOptions& options,
                                PlatformOptions& platformOptions) override;
  void platformBuilt(const ShellOptions& options) override;
  void appLaunched() override;
  bool appExiting(int status) override;
  void lifecycleChanged(LifecycleEvent event) override;
  void shuttingDown() override;
  void shutDown() override;

 private:
  // --journey: the app launches at the journey's `launch` line.
  int startJourney(const ShellOptions& options, PlatformOptions platformOptions);
  // --tour-steps: the steps start once the app has launched.
  void makeTour(const ShellOptions& options);

  DrivenShell& shell_;
  std::unique_ptr<JourneyPlayer> journey_;
  std::unique_ptr<Tour> tour_;
};

}  // namespace platform::gtk
