#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Payload.h"
#include "platform/Result.h"

namespace platform::gtk {

// Each reader below gives the push payload handed to the app from a command
// line, or the reason it was refused, as one line ("push payload nested too
// deeply").

// `fjordpost --push FILE`: the command that is given the file reads it, so
// the running app never opens a file (a FIFO would stop it). Only a regular
// file of at most 64 KiB holding a JSON object within the nesting limit.
Result<Payload> readPushFile(const std::filesystem::path& file);

// The payload as a command line or a notification's action carries it to
// the running app: outside input again, parsed within the same limits.
Result<Payload> pushPayloadFromText(std::string_view text);

// The command line to hand to the running app: `--push FILE` (or
// `--push=FILE`) replaced by `--push-payload TEXT`.
std::vector<std::string> withPushPayload(const std::vector<std::string>& arguments,
                                         const std::string& text);

}  // namespace platform::gtk
