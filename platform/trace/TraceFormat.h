#pragma once

#include <string>
#include <string_view>

namespace platform::sim {

// The trace's forms, which the journey runner's readers rely on: texts in
// double quotes with \" and \\ escapes (and \n, so that a line stays one
// line), numbers as the shortest text that reads back to the same value.
std::string quote(std::string_view text);
std::string number(double value);

}  // namespace platform::sim
