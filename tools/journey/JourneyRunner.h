#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/ApplicationDelegate.h"
#include "platform/sim/SimPlatform.h"
#include "screens/MainStoryboard.h"
#include "tools/journey/JourneyChecks.h"
#include "tools/journey/JourneyCommand.h"
#include "tools/journey/JourneyStatus.h"

namespace fjordpost::journey {

// What the runner starts at `launch`: the app's delegate, on the platform
// and storyboard the runner owns.
using AppFactory = std::function<std::unique_ptr<platform::ApplicationDelegate>(platform::Platform&,
                                                                                MainStoryboard&)>;

// Plays a reader's journey on the simulated platform with the real core and
// prints every effect, one trace line each, as it happens.
class JourneyRunner {
 public:
  JourneyRunner(AppFactory makeApp, std::ostream& out, std::ostream& err);
  ~JourneyRunner();
  JourneyRunner(const JourneyRunner&) = delete;
  JourneyRunner& operator=(const JourneyRunner&) = delete;

  // Reads and runs the journey line by line.
  JourneyStatus run(std::istream& journey);

  platform::sim::SimPlatform& sim() { return sim_; }

 private:
  // Why the command cannot run now; nothing when it ran.
  std::optional<std::string> execute(const JourneyCommand& command);
  std::optional<std::string> launch(const JourneyCommand& command);
  std::optional<std::string> reader(const JourneyCommand& command);
  std::optional<std::string> system(const JourneyCommand& command);
  // Why the app cannot take a command now.
  std::optional<std::string> needsRunningApp() const;
  void answer(const char* callback, bool value);

  AppFactory makeApp_;
  std::ostream& out_;
  std::ostream& err_;
  // Declared first: it outlives the storyboard and the app it runs.
  platform::sim::SimPlatform sim_;
  MainStoryboard storyboard_;
  std::unique_ptr<platform::ApplicationDelegate> app_;
  JourneyChecks checks_;
};

}  // namespace fjordpost::journey
