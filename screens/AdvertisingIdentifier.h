#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fjordpost {

// The identifier in the form the site's pages receive: its 8-4-4-4-12
// hexadecimal text with the hyphens removed. Absent for any other text, which
// then counts as no identifier: only hexadecimal digits ever reach a script.
std::optional<std::string> adidFromIdentifier(std::string_view identifier);

// window.localStorage.setItem("fpApp", "<adid>"); the caller passes an adid
// made by adidFromIdentifier, which needs no escaping.
std::string localStorageSetItemScript(std::string_view adid);
// window.localStorage.removeItem("fpApp");
std::string localStorageRemoveItemScript();

}  // namespace fjordpost
