#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "journey/JourneyCommand.h"

namespace fjordpost::journey {

// One command word of the journey language. The six words that press a
// reader's control are all of kind Button and name the control, and how a
// message names it.
struct CommandWord {
  std::string_view word;
  CommandKind kind;
  ReaderButton button = ReaderButton::Menu;  // of a Button word only
  std::string_view noun = {};                // of a Button word only
};

// Every command word, once: the parser reads a line's first word here, and
// both platforms print a command back with the same table.
std::span<const CommandWord> commandWords();

// The row of a line's first word; nothing for a word that is no command.
const CommandWord* findCommandWord(std::string_view word);

// The word a command is written with.
std::string_view commandWord(CommandKind kind, ReaderButton button = ReaderButton::Menu);
std::string_view commandWord(const JourneyCommand& command);
// The word that presses the control (`menu`, `back`, ...).
std::string_view buttonWord(ReaderButton button);
// The control as a message names it ("menu button", "back control").
std::string_view buttonNoun(ReaderButton button);

// A lifecycle callback as `expect-lifecycle` writes it: `resign`,
// `background`, `foreground` or `active`, the command that makes it alone.
std::optional<platform::LifecycleEvent> findLifecycleWord(std::string_view word);
std::string_view lifecycleWord(platform::LifecycleEvent event);

// The word after a tap's type that makes the navigation the page's own
// script's (`tap URL link script`); the reader's tap has no word.
std::string_view tapByWord(TapBy by);

// The word after `foreground` that ends the step at once
// (`foreground at-once`); a settled end has no word.
std::string_view stepEndWord(StepEnd end);

// The web view as messages name it; a `tap`, `finish` or `fail` names the
// menu one with a final `menu`, and the page by no word.
std::string_view viewWord(WebViewRole view);

}  // namespace fjordpost::journey
