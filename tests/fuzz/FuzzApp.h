#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "app/AppDelegate.h"
#include "platform/ApplicationDelegate.h"
#include "platform/sim/SimPlatform.h"
#include "screens/MainStoryboard.h"
#include "tests/fuzz/TraceAuditor.h"

namespace fjordpost::fuzz {

// One app on its own simulated platform, with every trace line checked by a
// TraceAuditor as it is written. Built afresh for each fuzzer input, so that
// no input sees what an earlier one left.
class FuzzApp {
 public:
  FuzzApp();
  ~FuzzApp();
  FuzzApp(const FuzzApp&) = delete;
  FuzzApp& operator=(const FuzzApp&) = delete;

  platform::sim::SimPlatform& sim() { return sim_; }
  AppDelegate& delegate() { return delegate_; }

  // The platform's whole start, as on the device.
  bool launch(const std::optional<platform::LaunchOptions>& options = std::nullopt);

  std::size_t stackCount() const;
  // The number of the screen on top of the stack.
  int topScreen() const;
  // Opens an article screen from a link on the home screen's page.
  int openArticleFromHome();

  // Answers every alert still showing with its cancel button, returns to the
  // home screen and checks that nothing of the closed screens is left: no
  // registration in the notification centre, no part of them on the
  // platform, home's web views still delegating to home.
  void closeEverythingAndCheck();

 private:
  // Declared first: the trace reports to it until the platform is gone.
  TraceAuditor auditor_;
  platform::sim::SimPlatform sim_;
  MainStoryboard storyboard_;
  AppDelegate delegate_;
};

// Fails the input unless the condition holds.
void require(bool condition, std::string_view why);

}  // namespace fjordpost::fuzz
