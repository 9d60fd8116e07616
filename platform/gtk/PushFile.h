#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Payload.h"

namespace platform::gtk {

// A push payload handed to the app from a command line, or the reason it
// was refused, as one line ("push payload nested too deeply").
struct PushPayloadRead {
  std::optional<Payload> payload;
  std::string error;
};

// `fjordpost --push FILE`: the command that is given the file reads it, so
// the running app never opens a file (a FIFO would stop it). Only a regular
// file of at most 64 KiB holding a JSON object within the nesting limit.
PushPayloadRead readPushFile(const std::filesystem::path& file);

// The payload as a command line or a notification's action carries it to
// the running app: outside input again, parsed within the same limits.
PushPayloadRead pushPayloadFromText(std::string_view text);

// The command line to hand to the running app: `--push FILE` (or
// `--push=FILE`) replaced by `--push-payload TEXT`.
std::vector<std::string> withPushPayload(const std::vector<std::string>& arguments,
                                         const std::string& text);

}  // namespace platform::gtk
