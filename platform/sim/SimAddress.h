#pragma once

#include <string>
#include <string_view>

namespace platform::sim {

// The origin a page's local storage belongs to ("https://www.fjordpost.no",
// with a port when the address names one); empty for an address without a
// host, whose page keeps no storage.
std::string originOf(std::string_view address);

}  // namespace platform::sim
