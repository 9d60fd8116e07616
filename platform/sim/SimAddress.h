#pragma once

#include <string>
#include <string_view>

namespace platform::sim {

// What a web engine makes of an address it commits: scheme and host in lower
// case and, for http and https, "/" for an empty path. Text that does not
// parse as an address stays as it is.
std::string committedAddress(std::string_view address);

// The origin a page's local storage belongs to ("https://www.fjordpost.no",
// with a port when the address names one); empty for an address without a
// host, whose page keeps no storage.
std::string originOf(std::string_view address);

}  // namespace platform::sim
