#pragma once

#include "platform/Application.h"

namespace platform {

// What reaches the running app from outside.
enum class Arrival {
  // A deep link: the desktop's handler of the app's addresses, or a later
  // instance handed one.
  Address,
  // A push, as the push service (or a later instance) delivers it.
  Push,
  // The reader chose the notification of a push, outside the app.
  ChosenNotification,
};

// Where an arrival goes.
enum class EntryRoute {
  // The delegate's deep-link callback, whose answer is reported.
  OpenAddress,
  // The delegate's push callback: an app in use asks in its own alert, an
  // app opened from outside opens the article.
  Delegate,
  // The app is away: the platform shows the push outside it (a desktop
  // notification, the phone's banner) and hands the reader's choice back as
  // a chosen notification. The delegate hears nothing yet.
  ShowOutside,
};

struct EntryDecision {
  EntryRoute route;
  // The application's state the delegate is given for the arrival.
  ApplicationState seen;

  friend bool operator==(const EntryDecision&, const EntryDecision&) = default;
};

// Decided once per arrival from the state the app is in when it comes. A
// chosen notification reaches an app that counts as not active even when
// its window is the active one (the reader chose it from the desktop's
// list while the window had the focus): what the reader chose outside is
// opened, not asked about again.
EntryDecision decideEntry(Arrival arrival, ApplicationState state);

}  // namespace platform
