#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journey/JourneyCommands.h"
#include "journey/JourneyLifecycle.h"
#include "journey/JourneyPlay.h"
#include "journey/JourneyStatus.h"
#include "platform/AppEntries.h"
#include "platform/ApplicationDelegate.h"
#include "platform/sim/SimPlatform.h"
#include "platform/trace/AppLines.h"
#include "screens/MainStoryboard.h"

namespace fjordpost::journey {

// What the runner starts at `launch`: the app's delegate, on the platform
// and storyboard the runner owns.
using AppFactory = std::function<std::unique_ptr<platform::ApplicationDelegate>(platform::Platform&,
                                                                                MainStoryboard&)>;

// Plays a reader's journey on the simulated platform with the real core and
// prints every effect, one trace line each, as it happens.
class JourneyRunner : private JourneyCommands {
 public:
  JourneyRunner(AppFactory makeApp, std::ostream& out, std::ostream& err);
  ~JourneyRunner() override;
  JourneyRunner(const JourneyRunner&) = delete;
  JourneyRunner& operator=(const JourneyRunner&) = delete;

  // Reads and runs the journey line by line.
  JourneyStatus run(std::istream& journey);

  platform::sim::SimPlatform& sim() { return sim_; }

  // How long `wait-file` waits for another program to make its file: as
  // long as a step on the shell, unless a caller that plays journeys no
  // other program takes part in says less.
  void setFileWait(std::chrono::milliseconds bound) { fileWait_ = bound; }

 private:
  // The world.
  Outcome device(platform::UserInterfaceIdiom idiom) override;
  Outcome os(const std::string& version) override;
  Outcome size(double width, double height) override;
  Outcome network(NetworkState state) override;
  Outcome tracking(bool enabled) override;
  Outcome adid(const std::string& identifier) override;
  Outcome userAgent(const std::string& agent) override;
  Outcome title(const std::string& address, const std::string& title) override;
  Outcome loads(LoadMode mode) override;
  Outcome wait(double seconds) override;
  Outcome style(DesktopStyle style) override;
  Outcome shot(const std::string& name) override;
  Outcome launch(const std::optional<platform::Payload>& push,
                 const std::optional<std::string>& address) override;
  // The reader.
  Outcome tap(const std::string& address, platform::NavigationType type, TapBy by,
              WebViewRole view) override;
  Outcome finish(WebViewRole view) override;
  Outcome fail(WebViewRole view) override;
  Outcome button(ReaderButton button) override;
  Outcome pull() override;
  Outcome navBack() override;
  Outcome rotate(platform::InterfaceOrientation orientation, double seconds) override;
  Outcome alert(const std::string& button) override;
  // The system.
  Outcome push(const platform::Payload& payload) override;
  Outcome token(const std::vector<std::uint8_t>& bytes) override;
  Outcome tokenFail() override;
  Outcome open(const std::string& written) override;
  Outcome resign() override;
  Outcome background() override;
  Outcome foreground(StepEnd end) override;
  Outcome active() override;
  Outcome terminate() override;
  Outcome memory() override;
  // The desktop, the newsroom and programs outside the app
  // (JourneyRunnerDesktop.cpp).
  Outcome appMenu() override;
  Outcome receiver(bool on) override;
  Outcome signOut() override;
  Outcome close() override;
  Outcome minimise() override;
  Outcome quit() override;
  Outcome publish(const std::vector<std::string>& payloads, const std::string& sequence,
                  PublishWait wait) override;
  Outcome withdraw(const std::string& sequence) override;
  Outcome waitFile(const std::string& file) override;
  PlatformCheck check(const JourneyCommand& check) override;
  Outcome await(const std::string& start, std::size_t from) override;
  Outcome pageLink(const std::string& href, WebViewRole view, LinkPress how) override;
  Outcome submitForm(const std::string& action, WebViewRole view) override;
  Outcome dialog(DialogAnswer answer) override;
  Outcome shareRespond(const std::string& choice) override;
  Outcome retry() override;
  Outcome crash() override;
  Outcome stopSite() override;
  Outcome textScale(double factor) override;
  Outcome resizeWindow(double width, double height) override;
  Outcome measure(const JourneyCommand& command) override;
  Outcome checkWindow(const JourneyCommand& command) override;
  Outcome checkLifecycle(const std::vector<platform::LifecycleEvent>& expected) override;

  Outcome appUnavailable() const override;
  const std::vector<std::string>& traceLines() const override;
  void report(const std::string& line) override;

  // A `finish` or `fail` of the top screen's web view.
  Outcome endLoad(WebViewRole view, bool finished);
  // Why the top screen cannot take the reader's tap, or its number.
  std::optional<int> topScreen(Outcome& why);
  // The `answer` line of a delegate's callback.
  void answer(platform::AppEntries::Answer callback, bool value);

  AppFactory makeApp_;
  std::ostream& out_;
  std::ostream& err_;
  // Declared first: it outlives the storyboard and the app it runs.
  platform::sim::SimPlatform sim_;
  MainStoryboard storyboard_;
  std::unique_ptr<platform::ApplicationDelegate> app_;
  // The app's lifecycle callbacks, for `expect-lifecycle`.
  JourneyLifecycle lifecycle_;
  // The journey being played, which hears of the checks that failed.
  JourneyPlay* play_ = nullptr;
  std::chrono::milliseconds fileWait_ = std::chrono::seconds(90);
};

}  // namespace fjordpost::journey
