// The journey player's reader: taps, the reader's controls, the pull, the
// alerts, and the demo site's answer to a held load.
#include "platform/gtk/journey/JourneyPlayer.h"

#include <nlohmann/json.hpp>

#include "journey/JourneyVocabulary.h"
#include "platform/CommittedAddress.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/engine/FailedPagePanel.h"
#include "platform/gtk/engine/HttpsUpgrade.h"
#include "platform/gtk/engine/ScriptAnswer.h"
#include "platform/gtk/journey/PointerClick.h"
#include "platform/gtk/journey/ShellControls.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/gtk/window/SceneView.h"
#include "platform/trace/LineForm.h"
#include "platform/trace/ScreenLines.h"
#include "platform/trace/TraceFormat.h"
#include "platform/trace/WebViewLines.h"

namespace platform::gtk {
namespace {

using fjordpost::journey::viewWord;
using platform::trace::Form;
using platform::trace::lineStart;

platform::trace::ViewRole tracedRole(fjordpost::journey::WebViewRole view) {
  return view == fjordpost::journey::WebViewRole::Menu ? platform::trace::ViewRole::Menu
                                                       : platform::trace::ViewRole::Page;
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// Whether the engine's address is the journey's, as an engine writes it,
// taken as the app asked for it (EngineWebView::asAsked): an upgraded page
// goes by the journey's plain-http address.
bool engineShows(const EngineWebView& view, const char* engineUri, const std::string& address) {
  if (!engineUri) {
    return false;
  }
  const std::string shown = view.asAsked(engineUri);
  return isSameAddress(address, shown);
}

// The item of the view's back-forward list at that address, the nearest to
// the page shown first (back before forward at the same distance); the page
// shown itself is no step.
WebKitBackForwardListItem* historyItemAt(const EngineWebView& view, const std::string& address) {
  WebKitBackForwardList* list = webkit_web_view_get_back_forward_list(view.engineView());
  const int length = static_cast<int>(webkit_back_forward_list_get_length(list));
  for (int distance = 1; distance < length; ++distance) {
    for (int index : {-distance, distance}) {
      WebKitBackForwardListItem* item = webkit_back_forward_list_get_nth_item(list, index);
      if (item && engineShows(view, webkit_back_forward_list_item_get_uri(item), address)) {
        return item;
      }
    }
  }
  return nullptr;
}

}  // namespace

JourneyPlayer::Outcome JourneyPlayer::alert(const std::string& button) {
  closeShareSheet();
  if (!platform_->alerts().showingDialog()) {
    return "no alert is showing";
  }
  if (!platform_->alerts().respond(button)) {
    return "the alert has no button \"" + button + "\"";
  }
  // The dialog closes and the window has the focus again, as a window
  // manager hands it back (a bare display has none to do it).
  if (AppWindow* window = platform_->context().window) {
    presentNow(window->gtkWindow());
  }
  condition_ = [this] {
    return platform_->alerts().showingDialog() != nullptr || activeAndOffered();
  };
  conditionWhat_ = "the window did not get the focus back from the alert";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::navBack() {
  closeShareSheet();
  GtkWidget* back = ShellControls::headerBack(*platform_);
  if (!back) {
    return "there is no screen to go back from";
  }
  g_signal_emit_by_name(back, "clicked");
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::pull() {
  closeShareSheet();
  const std::optional<int> top = topScreen();
  if (!top) {
    return "no screen is showing";
  }
  EngineWebView* page = topView(false);
  if (!page || !page->refreshControl()) {
    return "screen " + std::to_string(*top) + " has no refresh control";
  }
  // The window's refresh (F5, Ctrl+R), which starts the pull's refresh.
  gtk_widget_activate_action(GTK_WIDGET(platform_->context().window->gtkWindow()), "win.refresh",
                             nullptr);
  awaitLine(platform::trace::refreshEnded(*top), "the refresh's end");
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::finish(WebViewRole view) { return endLoad(view, true); }
JourneyPlayer::Outcome JourneyPlayer::fail(WebViewRole view) { return endLoad(view, false); }

JourneyPlayer::Outcome JourneyPlayer::endLoad(WebViewRole view, bool finished) {
  // The demo site answering a load is no use of the window: a share sheet
  // stays.
  const std::optional<int> top = topScreen();
  if (!top) {
    return "no screen is showing";
  }
  const int screen = *top;
  if (!manualLoads_) {
    return std::string("no load is pending: loads are not manual");
  }
  const std::string label = std::to_string(screen) + " " + std::string(viewWord(view));
  // The view's pending load: its last start with no end after it.
  const std::string started = lineStart(Form::Start, screen, tracedRole(view));
  const std::string finishedHere = lineStart(Form::Finish, screen, tracedRole(view));
  const std::string failedHere = lineStart(Form::Fail, screen, tracedRole(view));
  std::optional<std::string> pending;
  for (const std::string& line : lines_) {
    if (startsWith(line, started)) {
      const std::size_t open = line.find('"');
      pending = line.substr(open + 1, line.size() - open - 2);
    } else if (startsWith(line, finishedHere) || startsWith(line, failedHere)) {
      pending.reset();
    }
  }
  if (!pending) {
    return "no load is pending in the " + std::string(viewWord(view)) + " web view of screen " +
           std::to_string(screen);
  }
  // The trace names the address the app asked for; the demo site holds the
  // request the engine made, which is https for the paper's own pages.
  hooks_.releaseLoad(httpsUpgradeOf(*pending).value_or(*pending), finished);
  const std::size_t from = stepStart_;
  condition_ = [this, finishedHere, failedHere, from] {
    for (std::size_t i = from; i < lines_.size(); ++i) {
      if (startsWith(lines_[i], finishedHere) || startsWith(lines_[i], failedHere)) {
        return true;
      }
    }
    return false;
  };
  conditionWhat_ = "the load of the " + label + " web view did not end";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::button(ReaderButton pressed) {
  closeShareSheet();
  const std::optional<int> top = topScreen();
  if (!top) {
    return "no screen is showing";
  }
  GtkWidget* button = ShellControls::find(*platform_, pressed);
  const std::string number = std::to_string(*top);
  if (!button) {
    return "screen " + number + " has no " + std::string(fjordpost::journey::buttonWord(pressed)) +
           " control";
  }
  // A disabled control ignores the tap, as on the device.
  if (!gtk_widget_is_sensitive(button)) {
    return std::nullopt;
  }
  EngineWebView* page = topView(false);
  const bool back = pressed == ReaderButton::Back;
  const bool historyStep = page && (back ? webkit_web_view_can_go_back(page->engineView())
                                         : webkit_web_view_can_go_forward(page->engineView()));
  if ((back || pressed == ReaderButton::Forward) && historyStep) {
    awaitLine(lineStart(Form::Ask, *top, platform::trace::ViewRole::Page),
              "the engine's question about the history step");
  } else if (back) {
    // With nothing to go back to, the article screen leaves.
    awaitLine(platform::trace::pop(*top), "the screen leaving");
  } else if (pressed == ReaderButton::Share) {
    awaitLine(lineStart(Form::Share, *top), "the share sheet");
  }
  g_signal_emit_by_name(button, "clicked");
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::tap(const std::string& text, NavigationType type, TapBy by,
                                          WebViewRole role) {
  closeShareSheet();
  const std::optional<int> top = topScreen();
  if (!top) {
    return "no screen is showing";
  }
  const bool menu = role == WebViewRole::Menu;
  const int screen = *top;
  EngineWebView* view = topView(menu);
  const std::string label = std::to_string(screen) + " " + std::string(viewWord(role));
  if (!view) {
    return "screen " + std::to_string(screen) + " has no " + std::string(viewWord(role)) +
           " web view";
  }
  const std::string address = nlohmann::json(text).dump();
  // A link of the shell's own at the top of the page, over everything the
  // page shows: the reader's tap lands on it.
  const std::string placeLink =
      "var o=document.getElementById('fjordpost-journey-link');if(o){o.remove();}"
      "var a=document.createElement('a');a.id='fjordpost-journey-link';a.href=u;"
      "a.textContent='\\u00a0';a.style.cssText='position:fixed;left:0;top:0;width:100%;"
      "height:48px;display:block;z-index:2147483647;margin:0;padding:0;border:0;"
      "background:transparent';(document.body||document.documentElement).appendChild(a);";
  // A form of the shell's own, sent with a press on its button: the app's
  // address exactly, as a form posts to its action.
  const std::string placeForm =
      "var o=document.getElementById('fjordpost-journey-link');if(o){o.remove();}"
      "var f=document.createElement('form');f.id='fjordpost-journey-link';f.method='post';"
      "f.action=u;f.style.cssText='position:fixed;left:0;top:0;width:100%;height:48px;"
      "z-index:2147483647;margin:0;padding:0;border:0';var a=document.createElement('button');"
      "a.type='submit';a.textContent='\u00a0';a.style.cssText='width:100%;height:48px;"
      "margin:0;padding:0;border:0;background:transparent';f.appendChild(a);"
      "(document.body||document.documentElement).appendChild(f);";
  // A real press where the view shows. The page under the open menu or
  // under the failure panel, and the closed menu, cannot be pressed: they
  // get a click from the page's own script (the same type, without the
  // reader's gesture), as does a tap the journey says a script makes.
  EngineWebView* menuView = topView(true);
  const FailedPagePanel* failed = view->failedPage();
  const bool covered =
      (!menu && menuView && !menuView->isHidden()) || (failed && failed->isShown());
  const bool pressable =
      by == TapBy::Reader && !covered && !view->isHidden() && gtk_widget_get_mapped(view->widget());
  const std::string place =
      "var r=a.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];";
  // A script the player runs counts as the reader's gesture to the engine;
  // the page's own script acts later, from a timer of its own.
  const auto byPage = [by](const std::string& act) {
    return by == TapBy::Script
               ? "var i=new Image();i.onerror=function(){" + act + "};i.src='data:,';return true;"
               : act + "return true;";
  };
  std::string script;
  bool pointer = false;
  switch (type) {
    case platform::NavigationType::LinkClicked:
      pointer = pressable;
      script = "(function(u){" + placeLink + (pointer ? place : byPage("a.click();")) + "})(" +
               address + ")";
      break;
    case platform::NavigationType::FormSubmitted:
      pointer = pressable;
      script = "(function(u){" + placeForm + (pointer ? place : byPage("f.requestSubmit();")) +
               "})(" + address + ")";
      break;
    case platform::NavigationType::Other:
      script = "(function(u){" + byPage("window.location.href=u;") + "})(" + address + ")";
      break;
    case platform::NavigationType::BackForward:
    case platform::NavigationType::Reload:
    case platform::NavigationType::FormResubmitted:
      if (by == TapBy::Script) {
        return "tap with navigation type " + platform::trace::navigationTypeWord(type) +
               " by a script cannot be carried out on the Linux shell: the engine makes it itself";
      }
      return engineNavigation(text, type, *view, label);
    default:
      return "tap with navigation type " + std::to_string(static_cast<int>(type)) +
             " cannot be carried out on the Linux shell: the engine makes no such navigation";
  }
  awaitLine(lineStart(Form::Ask, screen, tracedRole(role)), "the engine's question about " + text);
  webkit_web_view_evaluate_javascript(view->engineView(), script.c_str(), -1, nullptr, nullptr,
                                      cancellable_.get(), pointer ? onTapPlace : nullptr, this);
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::engineNavigation(const std::string& address,
                                                       NavigationType type, EngineWebView& view,
                                                       const std::string& label) {
  WebKitWebView* engine = view.engineView();
  const std::string where = "the " + label.substr(label.find(' ') + 1) + " web view of screen " +
                            label.substr(0, label.find(' '));
  if (type == platform::NavigationType::BackForward) {
    // The engine's own step through the view's history, as its back and
    // forward do, to the page the reader went through before.
    WebKitBackForwardListItem* item = historyItemAt(view, address);
    if (!item) {
      return "the history of " + where + " has no page at " + address + " to step to";
    }
    webkit_web_view_go_to_back_forward_list_item(engine, item);
  } else {
    // The engine's reload of the page shown; of a page a form posted, it
    // posts the form again, and says so.
    const char* shown = webkit_web_view_get_uri(engine);
    if (!engineShows(view, shown, address)) {
      return std::string(type == platform::NavigationType::Reload ? "reload" : "resubmit") +
             " of " + address + ": only the page shown reloads, and " + where + " shows " +
             (shown ? shown : "no page");
    }
    webkit_web_view_reload(engine);
  }
  // The engine names the navigation's type itself: the step holds only
  // when it is the journey's.
  const std::string ask = std::string(platform::trace::formWord(Form::Ask)) + " " + label + " ";
  const std::string wanted = platform::trace::navigationTypeWord(type);
  const std::size_t from = stepStart_;
  awaitLine(ask, "the engine's question about " + address);
  condition_ = [this, ask, wanted, from, text = address] {
    for (std::size_t i = from; i < lines_.size(); ++i) {
      if (!startsWith(lines_[i], ask)) {
        continue;
      }
      const std::string rest = lines_[i].substr(ask.size());
      const std::string type = rest.substr(0, rest.find(' '));
      if (type == wanted) {
        return true;
      }
      stepFailure_ =
          wanted == "resubmit" && type == "reload"
              ? "resubmit of " + text +
                    ": the page did not come from a posted form (the engine reloads it as a reload)"
              : "the engine asks about " + text + " as " + type + ", not as " + wanted;
      return false;
    }
    return false;
  };
  conditionWhat_ = "the engine did not ask about " + address;
  return std::nullopt;
}

void JourneyPlayer::onTapPlace(GObject* source, GAsyncResult* result, gpointer data) {
  const ScriptAnswer answer(source, result);
  if (!answer.answered()) {
    if (!answer.cancelled()) {
      static_cast<JourneyPlayer*>(data)->stepFailure_ = "the page could not take the tap";
    }
    return;
  }
  auto* self = static_cast<JourneyPlayer*>(data);
  const auto place = answer.point();
  if (!place) {
    self->stepFailure_ = "the page gave no place for the tap";
    return;
  }
  std::string why = PointerClick::at(GTK_WIDGET(source), place->first, place->second);
  if (!why.empty()) {
    self->stepFailure_ = why;
  }
}

}  // namespace platform::gtk
