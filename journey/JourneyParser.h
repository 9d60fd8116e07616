#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "journey/JourneyCommand.h"

namespace fjordpost::journey {

// A line that holds no command: blank, or a comment only.
struct NoCommand {};

// Why a line cannot be read.
struct ParseError {
  std::string reason;
};

using ParsedLine = std::variant<NoCommand, JourneyCommand, ParseError>;

// Reads one line of the journey language. Only the line's own form is
// checked here; whether the command can run now is the runner's business.
ParsedLine parseJourneyLine(std::string_view line);

// The n-th message of `flood N FORM`: each "{n}" of the form written as n.
std::string floodMessage(const std::string& form, int n);

}  // namespace fjordpost::journey
