#pragma once

#include <string>
#include <string_view>

namespace platform::gtk::trace {

// The journey runner's forms, so that one set of expectations reads both
// platforms' traces: texts in double quotes with \" and \\ escapes, numbers
// as the shortest text that reads back to the same value.
std::string quoted(std::string_view text);
std::string number(double value);

}  // namespace platform::gtk::trace
