// The journey player's checks of the window and the page: the script
// dialog, the windows, the page's local storage, the toast, the failure
// panel, a control's accessible name and the share sheet.
#include <nlohmann/json.hpp>

#include <cstring>
#include <memory>

#include "journey/JourneyVocabulary.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/engine/FailedPagePanel.h"
#include "platform/gtk/journey/JourneyPlayer.h"
#include "platform/gtk/journey/ShellControls.h"
#include "platform/gtk/window/AppWindow.h"

namespace platform::gtk {
namespace {

using fjordpost::journey::CommandKind;
using fjordpost::journey::JourneyCommand;

// Checks the running app against what a journey step expects. Some checks look once and finish
// within the call; the others leave a test in condition_ and return at once, so their result comes
// when that test holds. A mismatch found by looking goes to play_.checkFailed, while a wait that
// never succeeds is described by the failure text handed over with it. The dialog, window and
// lifecycle checks have two stages: they wait for the thing to be there, then compare its details
// a single time.
struct WindowCount {
  int shown = 0;
  int modal = 0;
};

// The app's windows on the display, and how many of them are modal.
WindowCount countWindows() {
  WindowCount count;
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
    // The list hands out a new reference with each item, which g_autoptr drops at the end of the
    // pass; the list itself belongs to GTK and is not released.
    g_autoptr(GtkWindow) window = GTK_WINDOW(g_list_model_get_item(toplevels, i));
    // GTK lists toplevels that are hidden as well, so only mapped ones count, and a hidden modal
    // window adds to neither number.
    if (gtk_widget_get_mapped(GTK_WIDGET(window))) {
      ++count.shown;
      count.modal += gtk_window_get_modal(window) ? 1 : 0;
    }
  }
  return count;
}

}  // namespace

// Returned text says why the check could not be made, such as no screen or no such control.
// std::nullopt means that it was made or is now waiting, not that it passed.
JourneyPlayer::Outcome JourneyPlayer::checkWindow(const JourneyCommand& command) {
  const std::string word(fjordpost::journey::commandWord(command));
  switch (command.kind) {
    case CommandKind::ExpectDialog: {
      // Until a page's script dialog shows over the top screen's page.
      awaitCheck(
          [this] {
            EngineWebView* page = topView(false);
            return page && page->scriptDialogs().isShowing();
          },
          [] { return std::string("expected a script dialog over the page, none showed"); });
      // Shared, because std::function may copy the lambda and the copies must agree on whether the
      // comparison has been made.
      auto checked = std::make_shared<bool>(false);
      // The capture takes the waiting test out of condition_ before the new lambda is assigned to
      // it. Calling condition_ from inside instead would make the lambda call itself without end.
      condition_ = [this, command, checked, shows = std::move(condition_)] {
        if (!shows()) {
          return false;
        }
        // Later calls must not report the same mismatch again.
        if (*checked) {
          return true;
        }
        *checked = true;
        // No null test is needed: shows() has just found a page with a dialog in this same call.
        const ScriptDialogs& dialogs = topView(false)->scriptDialogs();
        const std::string offer = dialogs.offersStop() ? "with stop" : "plain";
        // The message counts only when the command's flag is set, and must then match whole. "any"
        // accepts a dialog with or without the stop offer.
        if ((command.flag && dialogs.message() != command.text) ||
            (command.text2 != "any" && offer != command.text2)) {
          play_.checkFailed("expected the dialog \"" + command.text + "\" " + command.text2 +
                            ", got \"" + dialogs.message() + "\" " + offer);
        }
        return true;
      };
      return std::nullopt;
    }
    case CommandKind::ExpectWindows: {
      const int shown = static_cast<int>(command.number);
      const int modal = static_cast<int>(command.number2);
      awaitCheck([shown] { return countWindows().shown == shown; },
                 [shown] {
                   return "expected " + std::to_string(shown) + " windows, " +
                          std::to_string(countWindows().shown) + " are shown";
                 });
      auto checked = std::make_shared<bool>(false);
      condition_ = [this, modal, checked, shows = std::move(condition_)] {
        if (!shows()) {
          return false;
        }
        const WindowCount count = countWindows();
        // A negative number leaves modality unchecked. With 2 shown and 1 modal expected, two
        // mapped windows of which none is modal fail as soon as both are shown; one turning modal
        // later changes nothing.
        if (!*checked && modal >= 0 && count.modal != modal) {
          play_.checkFailed("expected " + std::to_string(modal) + " modal windows, " +
                            std::to_string(count.modal) + " are");
        }
        *checked = true;
        return true;
      };
      return std::nullopt;
    }
    case CommandKind::ExpectStorage:
    case CommandKind::ExpectNoStorage: {
      EngineWebView* page = topView(false);
      if (!page) {
        return std::string("no screen is showing");
      }
      const bool none = command.kind == CommandKind::ExpectNoStorage;
      const std::string key = command.text;
      // Dumping the key as JSON makes it a quoted script literal, so a key such as a"b goes in as
      // "a\"b" and cannot end the string early. Storage that throws on access reads as null, like
      // a missing key.
      const std::string script =
          "(function(k){try{return window.localStorage.getItem(k);}catch(e){return null;}})(" +
          nlohmann::json(key).dump() + ")";
      // Shared by the two lambdas below, so that the failure text can quote the latest answer.
      auto seen = std::make_shared<std::string>("nothing");
      awaitPageAnswer(
          *page, script,
          [this, none, command, seen](const nlohmann::json& given) {
            // getItem gives null for a missing key, so an empty string still counts as stored.
            const bool stored = given.is_string();
            *seen = stored ? "\"" + given.get<std::string>() + "\"" : "nothing";
            if (none) {
              // One look: what is stored now is the answer.
              if (stored) {
                play_.checkFailed("expected nothing stored under " + command.text + ", got " +
                                  *seen);
              }
              return true;
            }
            // Not stored yet, or no answer (the page was between
            // documents): asked again.
            return stored && (!command.flag || given.get<std::string>() == command.text2);
          },
          [command, seen, none] {
            if (none) {
              return "the page never answered what it stores under " + command.text;
            }
            return "expected " + command.text + " stored in the page" +
                   (command.flag ? " as \"" + command.text2 + "\"" : "") + ", got " + *seen;
          });
      return std::nullopt;
    }
    case CommandKind::ExpectToast: {
      const std::string start = command.text;
      awaitCheck(
          [this, start] {
            AppWindow* window = platform_->context().window;
            // Compares the beginning only: "Saved" accepts "Saved for later". A toast shorter than
            // the expected start does not match.
            return window && window->lastToast().compare(0, start.size(), start) == 0;
          },
          [this, start] {
            AppWindow* window = platform_->context().window;
            return "expected a toast starting with " + start + ", the latest is \"" +
                   (window ? window->lastToast() : "") + "\"";
          });
      return std::nullopt;
    }
    case CommandKind::ExpectPanel: {
      // Looks the panel up afresh at each call, since the top screen may change while the check
      // waits. A panel that exists but is not shown counts as none.
      const auto panel = [this]() -> const FailedPagePanel* {
        EngineWebView* page = topView(false);
        const FailedPagePanel* failed = page ? page->failedPage() : nullptr;
        return failed && failed->isShown() ? failed : nullptr;
      };
      awaitCheck(
          [panel, command] {
            const FailedPagePanel* shown = panel();
            // Title and reason must both match, each by its beginning, so an empty expected reason
            // accepts whatever the panel gives.
            return shown && shown->title().compare(0, command.text.size(), command.text) == 0 &&
                   shown->reason().compare(0, command.text2.size(), command.text2) == 0;
          },
          [panel, command] {
            const FailedPagePanel* shown = panel();
            return "expected the panel \"" + command.text + "\" \"" + command.text2 + "\", " +
                   (shown ? "got \"" + shown->title() + "\" \"" + shown->reason() + "\""
                          : std::string("none shows"));
          });
      return std::nullopt;
    }
    case CommandKind::ExpectName: {
      // The name a screen reader is given for the control, through the
      // toolkit's accessibility interface.
      // The toolkit keeps the names only where an accessibility context
      // runs: its own one for tests is enough.
      const char* contexts = g_getenv("GTK_A11Y");
      // An unset variable gives null, which strcmp must not be passed.
      if (!contexts || std::strcmp(contexts, "test") != 0) {
        return std::string(
            "expect-name cannot be carried out on the Linux shell without GTK_A11Y=test: the "
            "toolkit keeps no names without an accessibility context");
      }
      GtkWidget* control = ShellControls::find(*platform_, command.text);
      if (!control) {
        return "the screen has no " + command.text + " control";
      }
      // Gives null when the label matches, otherwise a newly allocated text that g_autofree
      // releases. The expected value passes through variable arguments, hence the plain C string.
      g_autofree char* wrong = gtk_test_accessible_check_property(
          GTK_ACCESSIBLE(control), GTK_ACCESSIBLE_PROPERTY_LABEL, command.text2.c_str());
      if (wrong) {
        play_.checkFailed("expected the name \"" + command.text2 + "\" for " + command.text + ": " +
                          wrong);
      }
      return std::nullopt;
    }
    case CommandKind::ExpectShare: {
      DialogShareSheet& sheet = platform_->shareSheet();
      // Looked at once, without waiting. "none" is a valid expectation, met when neither form
      // shows.
      const std::string shown = sheet.showingPopover()  ? "popover"
                                : sheet.showingDialog() ? "dialog"
                                                        : "none";
      if (shown != command.text) {
        play_.checkFailed("expected the share sheet as a " + command.text + ", got " + shown);
      }
      return std::nullopt;
    }
    default:
      break;
  }
  return word + " is no check of the window";
}

// Waits for the number of callbacks before judging them: with three expected and two in, nothing
// is compared yet. Should the third never come, the failure text runs the same comparison on the
// two.
JourneyPlayer::Outcome JourneyPlayer::checkLifecycle(const std::vector<LifecycleEvent>& expected) {
  // The desktop's answers come on its own time: until as many callbacks
  // as expected have come, then they are compared, once. Fewer within the
  // bound fail the check with what came.
  awaitCheck([this, count = expected.size()] { return lifecycle_.came(count); },
             [this, expected] { return lifecycle_.check(expected).value_or(""); });
  auto checked = std::make_shared<bool>(false);
  // As in checkWindow, the counting test moves into the lambda that replaces it, and the shared
  // flag keeps a mismatch from being reported twice.
  condition_ = [this, expected, checked, came = std::move(condition_)] {
    if (!came()) {
      return false;
    }
    if (!*checked) {
      *checked = true;
      if (auto failure = lifecycle_.check(expected)) {
        play_.checkFailed(*failure);
      }
    }
    return true;
  };
  return std::nullopt;
}

}  // namespace platform::gtk
