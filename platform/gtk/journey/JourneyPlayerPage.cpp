// The journey player in the page itself: waiting for a trace line, the
// page's own links and forms, its script dialogs, the failure panel's retry,
// the web process's death and the demo site's end.
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

#include "journey/JourneyVocabulary.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/engine/FailedPagePanel.h"
#include "platform/gtk/engine/ScriptAnswer.h"
#include "platform/gtk/journey/JourneyPlayer.h"
#include "platform/gtk/journey/PointerClick.h"

namespace platform::gtk {
namespace {

using fjordpost::journey::DialogAnswer;
using fjordpost::journey::viewWord;
using Clock = std::chrono::steady_clock;

// How often a check that waits on the page asks it again.
constexpr auto kAskAgain = std::chrono::milliseconds(50);

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The page's own element to HREF (a link's href, a form's action), as
// written or as the engine resolved it.
std::string findElement(const std::string& selector, const std::string& attribute,
                        const std::string& property) {
  return "var l=Array.from(document.querySelectorAll('" + selector +
         "')).find(function(e){return e.getAttribute('" + attribute + "')===p||e." + property +
         "===p;});";
}

struct PageQuestion {
  std::function<void(const ScriptAnswer&)> answered;
};

void onPageAnswer(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PageQuestion> question(static_cast<PageQuestion*>(data));
  const ScriptAnswer answer(source, result);
  if (answer.cancelled()) {
    return;
  }
  question->answered(answer);
}

}  // namespace

void JourneyPlayer::askPage(EngineWebView& view, const std::string& script,
                            std::function<void(const ScriptAnswer&)> answered) {
  webkit_web_view_evaluate_javascript(view.engineView(), script.c_str(), -1, nullptr, nullptr,
                                      cancellable_.get(), onPageAnswer,
                                      new PageQuestion{std::move(answered)});
}

void JourneyPlayer::awaitPageAnswer(EngineWebView& page, std::string script,
                                    std::function<bool(const nlohmann::json& answer)> accepted,
                                    std::function<std::string()> failure) {
  asking_ = false;
  pageAnswer_.reset();
  auto lastAsk = std::make_shared<Clock::time_point>();
  awaitCheck(
      [this, &page, script = std::move(script), accepted = std::move(accepted), lastAsk] {
        if (pageAnswer_) {
          const nlohmann::json given = nlohmann::json::parse(*pageAnswer_, nullptr, false);
          pageAnswer_.reset();
          if (accepted(given)) {
            return true;
          }
        }
        if (!asking_ && Clock::now() - *lastAsk > kAskAgain) {
          asking_ = true;
          *lastAsk = Clock::now();
          askPage(page, script, [this](const ScriptAnswer& answer) {
            asking_ = false;
            pageAnswer_ = answer.json();
          });
        }
        return false;
      },
      std::move(failure));
}

JourneyPlayer::Outcome JourneyPlayer::await(const std::string& start, std::size_t from) {
  const std::size_t first = std::min(from, lines_.size());
  condition_ = [this, start, first] {
    for (std::size_t i = first; i < lines_.size(); ++i) {
      if (startsWith(lines_[i], start)) {
        return true;
      }
    }
    return false;
  };
  conditionWhat_ = "no trace line starting with \"" + start + "\" came";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::pageLink(const std::string& href, WebViewRole role,
                                               LinkPress how) {
  closeShareSheet();
  EngineWebView* view = topView(role == WebViewRole::Menu);
  if (!view) {
    return "no screen with a " + std::string(viewWord(role)) + " web view is showing";
  }
  const std::string find = findElement("a", "href", "href");
  const std::string argument = nlohmann::json(href).dump();
  const std::string missing = "the " + std::string(viewWord(role)) + " has no link to " + href;
  pressed_ = false;
  condition_ = [this] { return pressed_; };
  conditionWhat_ = "the page did not answer where its link to " + href + " is";
  if (how == LinkPress::Script) {
    // The page's script clicks its link: no gesture of the reader's.
    askPage(
        *view,
        "(function(p){" + find + "if(!l){return false;}l.click();return true;})(" + argument + ")",
        [this, missing](const ScriptAnswer& answer) {
          if (!answer.truth()) {
            stepFailure_ = missing;
          }
          pressed_ = true;
        });
    return std::nullopt;
  }
  if (role == WebViewRole::Menu) {
    return std::string("press of a link in the menu cannot be carried out on the Linux shell");
  }
  // Where the link is, brought into view, in the view's own coordinates;
  // then a real press and release of the pointer there.
  askPage(*view,
          "(function(p){" + find +
              "if(!l){return null;}l.scrollIntoView({block:'center'});"
              "var r=l.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})(" +
              argument + ")",
          [this, view, missing](const ScriptAnswer& answer) {
            pressed_ = true;
            const auto place = answer.point();
            if (!place) {
              stepFailure_ = missing;
              return;
            }
            std::string why = PointerClick::at(view->widget(), place->first, place->second);
            if (!why.empty()) {
              stepFailure_ = why;
            }
          });
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::submitForm(const std::string& action, WebViewRole role) {
  closeShareSheet();
  EngineWebView* view = topView(role == WebViewRole::Menu);
  if (!view) {
    return "no screen with a " + std::string(viewWord(role)) + " web view is showing";
  }
  const std::string missing =
      "the " + std::string(viewWord(role)) + " has no form that posts to " + action;
  pressed_ = false;
  condition_ = [this] { return pressed_; };
  conditionWhat_ = "the page did not send its form to " + action;
  // As its own button sends it, with the fields the page filled in.
  askPage(*view,
          "(function(p){" + findElement("form", "action", "action") +
              "if(!l){return false;}l.requestSubmit();return true;})(" +
              nlohmann::json(action).dump() + ")",
          [this, missing](const ScriptAnswer& answer) {
            if (!answer.truth()) {
              stepFailure_ = missing;
            }
            pressed_ = true;
          });
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::dialog(DialogAnswer answer) {
  if (!topView(false)) {
    return "no screen is showing";
  }
  // The dialog may come a moment after the step before: the answer waits
  // for it, then is given once.
  auto answered = std::make_shared<bool>(false);
  condition_ = [this, answer, answered] {
    if (*answered) {
      return true;
    }
    EngineWebView* page = topView(false);
    if (!page || !page->scriptDialogs().isShowing()) {
      return false;
    }
    ScriptDialogs& dialogs = page->scriptDialogs();
    *answered = true;
    if (answer == DialogAnswer::Stop && !dialogs.offersStop()) {
      stepFailure_ = "the dialog \"" + dialogs.message() + "\" offers no stop";
      return false;
    }
    const auto choice = answer == DialogAnswer::Ok     ? ScriptDialogs::Choice::Accept
                        : answer == DialogAnswer::Stop ? ScriptDialogs::Choice::Stop
                                                       : ScriptDialogs::Choice::Dismiss;
    if (!dialogs.choose(choice)) {
      stepFailure_ = "the dialog \"" + dialogs.message() + "\" took no answer";
    }
    return true;
  };
  conditionWhat_ = "no script dialog showed over the page";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::retry() {
  // The panel may come a moment after the failure: the press waits for it.
  auto pressed = std::make_shared<bool>(false);
  condition_ = [this, pressed] {
    if (*pressed) {
      return true;
    }
    EngineWebView* page = topView(false);
    const FailedPagePanel* failed = page ? page->failedPage() : nullptr;
    if (!failed || !failed->isShown()) {
      return false;
    }
    *pressed = true;
    g_signal_emit_by_name(failed->retryButton(), "clicked");
    return false;
  };
  conditionWhat_ = "no failure panel showed over the page";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::crash() {
  EngineWebView* page = topView(false);
  if (!page) {
    return "no screen is showing";
  }
  // The web process goes away, as when it dies: every view loses it.
  webkit_web_view_terminate_web_process(page->engineView());
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::stopSite() {
  if (!hooks_.stopSite) {
    return std::string("there is no demo site to stop");
  }
  hooks_.stopSite();
  return std::nullopt;
}

}  // namespace platform::gtk
