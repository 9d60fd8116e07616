#include "platform/gtk/desktop/ReceiverMode.h"

namespace platform::gtk {

ReceiverMode::Action ReceiverMode::on(Event event, bool settingOn) {
  switch (event) {
    case Event::StartedInBackground:
      // An entry left behind after the reader turned the setting off (or
      // copied by hand) starts nothing.
      if (!settingOn) {
        return Action::EndQuietly;
      }
      receiving_ = true;
      return Action::ReceiveWithoutWindow;
    case Event::WindowClosing:
      if (receiving_) {
        // No window to close: nothing to do.
        return Action::None;
      }
      if (!settingOn) {
        return Action::CloseAndTerminate;
      }
      receiving_ = true;
      return Action::HideAndReceive;
    case Event::WindowWanted:
      if (!receiving_) {
        return Action::PresentWindow;
      }
      // Turning the setting off needs the window, so it is on here; the
      // window comes back either way.
      receiving_ = false;
      return Action::RebuildWindow;
    case Event::QuitAsked:
      receiving_ = false;
      return Action::Terminate;
  }
  return Action::None;
}

}  // namespace platform::gtk
