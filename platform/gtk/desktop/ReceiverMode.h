#pragma once

namespace platform::gtk {

// What the shell does with its window when the reader may receive pushes
// with the window closed. With the setting off, closing the window ends the
// app, as it always did. With it on, closing the window is a trip to the
// background: the window and its web views go, and a small receiver keeps
// the push stream and posts desktop notifications; the window comes back
// when the reader chooses one (or opens the app again). Quit always ends
// everything.
class ReceiverMode {
 public:
  enum class Event {
    // At launch: started by the desktop's autostart entry, with no window.
    StartedInBackground,
    // The reader (or the desktop) closes the window.
    WindowClosing,
    // Something wants the window: a chosen notification, an address, a
    // later `fjordpost`.
    WindowWanted,
    // Quit (Ctrl+Q).
    QuitAsked,
  };

  enum class Action {
    None,
    // Let the window close; the app ends and is told of its termination.
    CloseAndTerminate,
    // Keep the app: hide the window (the background), then drop it.
    HideAndReceive,
    // Launched to receive: go to the background without showing a window.
    ReceiveWithoutWindow,
    // An autostart with the setting off: end before anything starts.
    EndQuietly,
    // Make the window again from the storyboard and show it.
    RebuildWindow,
    // Bring the window there is to the front.
    PresentWindow,
    // End everything: the app is told of its termination.
    Terminate,
  };

  // The action for the event, given the reader's setting as it is now; the
  // mode follows it.
  Action on(Event event, bool settingOn);

  // True while the app runs without a window.
  bool receiving() const { return receiving_; }

 private:
  bool receiving_ = false;
};

}  // namespace platform::gtk
