#include "journey/JourneyVocabulary.h"

#include <array>

namespace fjordpost::journey {
namespace {

using K = CommandKind;

constexpr std::array kCommandWords = {
    CommandWord{"device", K::Device},
    CommandWord{"os", K::Os},
    CommandWord{"size", K::Size},
    CommandWord{"network", K::Network},
    CommandWord{"tracking", K::Tracking},
    CommandWord{"adid", K::Adid},
    CommandWord{"useragent", K::UserAgent},
    CommandWord{"title", K::Title},
    CommandWord{"loads", K::Loads},
    CommandWord{"wait", K::Wait},
    CommandWord{"style", K::Style},
    CommandWord{"launch", K::Launch},
    CommandWord{"tap", K::Tap},
    CommandWord{"finish", K::Finish},
    CommandWord{"fail", K::Fail},
    CommandWord{"menu", K::Button, ReaderButton::Menu, "menu button"},
    CommandWord{"burger", K::Button, ReaderButton::Burger, "burger button"},
    CommandWord{"logo", K::Button, ReaderButton::Logo, "logo"},
    CommandWord{"back", K::Button, ReaderButton::Back, "back control"},
    CommandWord{"forward", K::Button, ReaderButton::Forward, "forward control"},
    CommandWord{"share", K::Button, ReaderButton::Share, "share control"},
    CommandWord{"pull", K::Pull},
    CommandWord{"navback", K::NavBack},
    CommandWord{"rotate", K::Rotate},
    CommandWord{"alert", K::Alert},
    CommandWord{"push", K::Push},
    CommandWord{"token", K::Token},
    CommandWord{"tokenfail", K::TokenFail},
    CommandWord{"open", K::Open},
    CommandWord{"resign", K::Resign},
    CommandWord{"background", K::Background},
    CommandWord{"foreground", K::Foreground},
    CommandWord{"active", K::Active},
    CommandWord{"terminate", K::Terminate},
    CommandWord{"memory", K::Memory},
    CommandWord{"app-menu", K::AppMenu},
    CommandWord{"receiver", K::Receiver},
    CommandWord{"sign-out", K::SignOut},
    CommandWord{"close", K::Close},
    CommandWord{"minimise", K::Minimise},
    CommandWord{"quit", K::Quit},
    CommandWord{"publish", K::Publish},
    CommandWord{"flood", K::Flood},
    CommandWord{"publish-as", K::PublishAs},
    CommandWord{"withdraw", K::Withdraw},
    CommandWord{"wait-file", K::WaitFile},
    CommandWord{"shot", K::Shot},
    CommandWord{"await", K::Await},
    CommandWord{"click", K::Click},
    CommandWord{"press", K::Press},
    CommandWord{"submit", K::Submit},
    CommandWord{"dialog", K::Dialog},
    CommandWord{"share-respond", K::ShareRespond},
    CommandWord{"retry", K::Retry},
    CommandWord{"crash", K::Crash},
    CommandWord{"stop-site", K::StopSite},
    CommandWord{"text-scale", K::TextScale},
    CommandWord{"resize", K::Resize},
    CommandWord{"measure", K::Measure},
    CommandWord{"expect-dialog", K::ExpectDialog},
    CommandWord{"expect-windows", K::ExpectWindows},
    CommandWord{"expect-storage", K::ExpectStorage},
    CommandWord{"expect-no-storage", K::ExpectNoStorage},
    CommandWord{"expect-toast", K::ExpectToast},
    CommandWord{"expect-panel", K::ExpectPanel},
    CommandWord{"expect-name", K::ExpectName},
    CommandWord{"expect-share", K::ExpectShare},
    CommandWord{"expect-lifecycle", K::ExpectLifecycle},
    CommandWord{"expect", K::Expect},
    CommandWord{"expect-no", K::ExpectNo},
    CommandWord{"expect-windowless", K::ExpectWindowless},
    CommandWord{"expect-request", K::ExpectRequest},
};

// A lifecycle callback is written with the word of the command that makes
// it on its own.
struct LifecycleWord {
  std::string_view word;
  platform::LifecycleEvent event;
};

constexpr std::array kLifecycleWords = {
    LifecycleWord{"resign", platform::LifecycleEvent::WillResignActive},
    LifecycleWord{"background", platform::LifecycleEvent::DidEnterBackground},
    LifecycleWord{"foreground", platform::LifecycleEvent::WillEnterForeground},
    LifecycleWord{"active", platform::LifecycleEvent::DidBecomeActive},
};

}  // namespace

std::optional<platform::LifecycleEvent> findLifecycleWord(std::string_view word) {
  for (const LifecycleWord& row : kLifecycleWords) {
    if (row.word == word) {
      return row.event;
    }
  }
  return std::nullopt;
}

std::string_view lifecycleWord(platform::LifecycleEvent event) {
  for (const LifecycleWord& row : kLifecycleWords) {
    if (row.event == event) {
      return row.word;
    }
  }
  return "callback";
}

std::span<const CommandWord> commandWords() { return kCommandWords; }

const CommandWord* findCommandWord(std::string_view word) {
  for (const CommandWord& row : kCommandWords) {
    if (row.word == word) {
      return &row;
    }
  }
  return nullptr;
}

std::string_view commandWord(CommandKind kind, ReaderButton button) {
  for (const CommandWord& row : kCommandWords) {
    if (row.kind == kind && (kind != K::Button || row.button == button)) {
      return row.word;
    }
  }
  return "command";
}

std::string_view commandWord(const JourneyCommand& command) {
  return commandWord(command.kind, command.button);
}

std::string_view buttonWord(ReaderButton button) { return commandWord(K::Button, button); }

std::string_view buttonNoun(ReaderButton button) {
  for (const CommandWord& row : kCommandWords) {
    if (row.kind == K::Button && row.button == button) {
      return row.noun;
    }
  }
  return "control";
}

std::string_view tapByWord(TapBy by) { return by == TapBy::Script ? "script" : ""; }

std::string_view stepEndWord(StepEnd end) { return end == StepEnd::AtOnce ? "at-once" : ""; }

std::string_view viewWord(WebViewRole view) { return view == WebViewRole::Menu ? "menu" : "page"; }

}  // namespace fjordpost::journey
