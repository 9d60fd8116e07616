#pragma once

#include <string>
#include <string_view>

namespace platform {

// What a web engine makes of an address it commits: scheme and host in lower
// case, the path without "." and ".." segments and, for http and https, "/"
// for an empty path. Percent-escapes and the letter case of the rest stay as
// they are. Text that does not parse as an address stays as it is.
std::string committedAddress(std::string_view address);

// Whether the address an engine reports for a load is the one the app asked
// for: the same text, or the asked text as the engine commits it. Both
// platforms tell their own loads from the page's by this.
bool isSameAddress(std::string_view asked, std::string_view reported);

}  // namespace platform
