#pragma once

#include <optional>
#include <string_view>

#include "platform/Url.h"

namespace fjordpost {

// The address a text names, when it names one: text that parses and carries a
// scheme. A relative reference has nothing to resolve against in the app, so it
// is no address here.
std::optional<platform::Url> addressFromText(std::string_view text);

// True when a web view shows the address in place: http, https, about, data
// and blob, compared without regard to case. Every other scheme (mailto:,
// tel:, sms:, file: ...) belongs to the system's handler. An address without a
// scheme counts as shown in place, so that it follows the usual rules.
bool isShownInWebView(const platform::Url& url);

}  // namespace fjordpost
