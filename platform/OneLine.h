#pragma once

#include <string>
#include <string_view>

namespace platform {

// Outside text as it may stand inside one line of a message: a backslash
// and every control character written as an escape ("\n", "\r", "\t",
// "\x1b", DEL as "\x7f"), everything else as it is. A refusal that quotes
// what it refused so stays one line, and a terminal is sent no control
// sequence of an outsider's choosing.
std::string oneLine(std::string_view text);

}  // namespace platform
