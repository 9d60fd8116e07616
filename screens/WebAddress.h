#pragma once

#include <optional>
#include <string_view>

#include "platform/Url.h"

namespace fjordpost {

// The address a text names, when it names one: text that parses and carries a
// scheme. A relative reference has nothing to resolve against in the app, so it
// is no address here.
std::optional<platform::Url> addressFromText(std::string_view text);

}  // namespace fjordpost
