#pragma once

#include <optional>

#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/EntryDecision.h"
#include "platform/MainInterface.h"
#include "platform/Payload.h"
#include "platform/Url.h"

namespace platform {

class Window;

// The app's ways in, the same on every platform: its launch, and what
// reaches it from outside while it runs (a deep link, a push, the reader's
// choice of a push's notification, what a later instance hands over). Each
// arrival's route and the state the delegate is given are decided here
// once, from the state the app is in when it comes (decideEntry), so the
// delegate hears of it in the same order and the same state on both
// platforms. A platform supplies only what it does its own way: the Host.
//
// The platform owns it beside its Application and passes the delegate on
// each call. The application given to a delegate's callback made here is
// valid for that call only.
class AppEntries {
 public:
  // The delegate's callbacks whose answers the platform reports.
  enum class Answer {
    Launch,  // didFinishLaunchingWithOptions
    Open,    // openURL, for an address handed to the app
  };

  // The platform's own steps. Non-owning; it outlives the entries.
  class Host {
   public:
    virtual ~Host() = default;
    // The main interface's window has just been set on the delegate; the
    // launch callback comes next.
    virtual void windowMade(Window& window);
    // The end of the launch: the window shows, and the screen at the top
    // of its stack appears...
    virtual void showWindow(Window& window) = 0;
    // ...then the app becomes active.
    virtual void becomeActive() = 0;
    // What the delegate answered.
    virtual void answered(Answer callback, bool answer) = 0;
  };

  AppEntries(Application& application, Host& host);
  AppEntries(const AppEntries&) = delete;
  AppEntries& operator=(const AppEntries&) = delete;

  // The launch, in its fixed order: the main interface's window set on the
  // delegate, the launch callback (inactive, as the platform set the state
  // before), the launch address opened when the launch answered true for
  // it, the window shown, the app made active. Returns the launch's answer.
  bool launch(ApplicationDelegate& delegate, MainInterface& mainInterface,
              const std::optional<LaunchOptions>& options);

  // An address handed to the running app. Returns the delegate's answer.
  bool openAddress(ApplicationDelegate& delegate, const Url& url);
  // A push delivered to the running app: the delegate hears of it while
  // the app is in use; otherwise the answer is ShowOutside and the platform
  // shows it outside the app.
  EntryRoute deliverPush(ApplicationDelegate& delegate, const Payload& payload);
  // The reader chose a push's notification outside the app: the delegate
  // opens its article as for an app that is not active.
  void openChosenNotification(ApplicationDelegate& delegate, const Payload& payload);

 private:
  EntryRoute receive(ApplicationDelegate& delegate, Arrival arrival, const Payload& payload);

  Application& application_;
  Host& host_;
};

}  // namespace platform
