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
    CommandWord{"menu", K::Button, ReaderButton::Menu},
    CommandWord{"burger", K::Button, ReaderButton::Burger},
    CommandWord{"logo", K::Button, ReaderButton::Logo},
    CommandWord{"back", K::Button, ReaderButton::Back},
    CommandWord{"forward", K::Button, ReaderButton::Forward},
    CommandWord{"share", K::Button, ReaderButton::Share},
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
    CommandWord{"shot", K::Shot},
    CommandWord{"expect", K::Expect},
    CommandWord{"expect-no", K::ExpectNo},
};

}  // namespace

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
  switch (button) {
    case ReaderButton::Menu:
      return "menu button";
    case ReaderButton::Burger:
      return "burger button";
    case ReaderButton::Logo:
      return "logo";
    case ReaderButton::Back:
      return "back control";
    case ReaderButton::Forward:
      return "forward control";
    case ReaderButton::Share:
      return "share control";
  }
  return "control";
}

std::string_view viewWord(WebViewRole view) { return view == WebViewRole::Menu ? "menu" : "page"; }

}  // namespace fjordpost::journey
