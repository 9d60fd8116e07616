#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "journey/JourneyCommand.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Payload.h"
#include "platform/ViewController.h"
#include "platform/WebView.h"

namespace fjordpost::journey {

// What a platform does for each command of the journey language: the
// simulated runner and the Linux shell's player each carry the commands out
// against their own platform, and share the reading, the checks and the
// statuses (JourneyPlay).
// How long a publication's step waits: until every message reached the app,
// or only the first (a flood goes on while the journey does).
enum class PublishWait { Every, First };

class JourneyCommands {
 public:
  // Why a command cannot be carried out now; nothing when it was.
  using Outcome = std::optional<std::string>;

  virtual ~JourneyCommands() = default;

  // The device and the world, before or after the launch.
  virtual Outcome device(platform::UserInterfaceIdiom idiom) = 0;
  virtual Outcome os(const std::string& version) = 0;
  virtual Outcome size(double width, double height) = 0;
  virtual Outcome network(NetworkState state) = 0;
  virtual Outcome tracking(bool enabled) = 0;
  virtual Outcome adid(const std::string& identifier) = 0;
  virtual Outcome userAgent(const std::string& agent) = 0;
  virtual Outcome title(const std::string& address, const std::string& title) = 0;
  virtual Outcome loads(LoadMode mode) = 0;
  virtual Outcome wait(double seconds) = 0;
  virtual Outcome style(DesktopStyle style) = 0;
  virtual Outcome shot(const std::string& name) = 0;
  // Starting: plainly, from a push's payload, or from an address as the
  // reader wrote it.
  virtual Outcome launch(const std::optional<platform::Payload>& push,
                         const std::optional<std::string>& address) = 0;

  // The reader, on the screen at the top of the stack. These and the
  // system's commands reach only a running app (appUnavailable).
  virtual Outcome tap(const std::string& address, platform::NavigationType type, TapBy by,
                      WebViewRole view) = 0;
  virtual Outcome finish(WebViewRole view) = 0;
  virtual Outcome fail(WebViewRole view) = 0;
  virtual Outcome button(ReaderButton button) = 0;
  virtual Outcome pull() = 0;
  virtual Outcome navBack() = 0;
  virtual Outcome rotate(platform::InterfaceOrientation orientation, double seconds) = 0;
  virtual Outcome alert(const std::string& button) = 0;

  // The system, towards the app.
  virtual Outcome push(const platform::Payload& payload) = 0;
  virtual Outcome token(const std::vector<std::uint8_t>& bytes) = 0;
  virtual Outcome tokenFail() = 0;
  virtual Outcome open(const std::string& written) = 0;
  virtual Outcome resign() = 0;
  virtual Outcome background() = 0;
  // With StepEnd::AtOnce the next command follows in the same moment, before
  // the platform has heard the app come back.
  virtual Outcome foreground(StepEnd end) = 0;
  virtual Outcome active() = 0;
  virtual Outcome terminate() = 0;
  virtual Outcome memory() = 0;

  // The desktop around the app, where the platform has one: the app's menu
  // (opened, its receiver setting, its sign-out), the window closed or
  // minimised by the desktop, and the reader's Quit.
  virtual Outcome appMenu() = 0;
  virtual Outcome receiver(bool on) = 0;
  virtual Outcome signOut() = 0;
  virtual Outcome close() = 0;
  virtual Outcome minimise() = 0;
  virtual Outcome quit() = 0;
  // The newsroom, on the push backend the app's stream listens to: the
  // payloads published one after another (each as an update of the
  // sequence's notification, when one is named), or the sequence's message
  // deleted. A flood's step ends once its first message reached the app.
  virtual Outcome publish(const std::vector<std::string>& payloads, const std::string& sequence,
                          PublishWait wait) = 0;
  virtual Outcome withdraw(const std::string& sequence) = 0;
  // A program outside the app: until the file exists (the program made it:
  // a test's desktop side has done its part, a benchmark has read what it
  // measures).
  virtual Outcome waitFile(const std::string& file) = 0;

  // A check of the platform's own state (expect-windowless, expect-request).
  struct PlatformCheck {
    std::optional<std::string> failure;  // the failed check's message
    std::optional<std::string> unable;   // why the platform cannot check it

    static PlatformCheck failed(std::string why) {
      PlatformCheck answer;
      answer.failure = std::move(why);
      return answer;
    }
    static PlatformCheck cannot(std::string why) {
      PlatformCheck answer;
      answer.unable = std::move(why);
      return answer;
    }
  };
  virtual PlatformCheck check(const JourneyCommand& check) = 0;
  // Until a trace line starting with the text has been printed from the
  // trace's line `from` on: where the last command that was no `await`
  // began, so consecutive awaits look at the same lines, in any order.
  virtual Outcome await(const std::string& start, std::size_t from) = 0;

  // The page and the window, where the platform has them (the Linux
  // shell); the simulated platform has neither, and says so.
  // The page's own link to HREF clicked by its script, or pressed with the
  // pointer as the reader's mouse does.
  enum class LinkPress { Script, Pointer };
  virtual Outcome pageLink(const std::string& href, WebViewRole view, LinkPress how) = 0;
  // The page's own form that posts to ACTION, sent with its fields.
  virtual Outcome submitForm(const std::string& action, WebViewRole view) = 0;
  virtual Outcome dialog(DialogAnswer answer) = 0;
  virtual Outcome shareRespond(const std::string& choice) = 0;
  virtual Outcome retry() = 0;
  virtual Outcome crash() = 0;
  virtual Outcome stopSite() = 0;
  virtual Outcome textScale(double factor) = 0;
  virtual Outcome resizeWindow(double width, double height) = 0;
  // `measure`: what it reads goes to standard error as a `measured` line.
  virtual Outcome measure(const JourneyCommand& command) = 0;
  // The window's and the page's checks (`expect-dialog`, `expect-windows`,
  // ...): a failed one is reported through JourneyPlay::checkFailed, and
  // the journey runs on.
  virtual Outcome checkWindow(const JourneyCommand& command) = 0;
  // `expect-lifecycle`: the app's lifecycle callbacks since the last such
  // check are exactly those expected (JourneyLifecycle), once as many have
  // come; a failed one is reported through JourneyPlay::checkFailed.
  virtual Outcome checkLifecycle(const std::vector<platform::LifecycleEvent>& expected) = 0;

  // Why the app cannot take a reader's or the system's command now (not
  // launched yet, or ended); nothing while it runs.
  virtual Outcome appUnavailable() const = 0;
  // Every trace line so far, for the checks.
  virtual const std::vector<std::string>& traceLines() const = 0;
  // A line for standard error, after the trace printed so far.
  virtual void report(const std::string& line) = 0;
};

}  // namespace fjordpost::journey
