#include "platform/gtk/TraceFormat.h"

#include <charconv>
#include <system_error>

namespace platform::gtk::trace {

std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
    }
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string number(double value) {
  if (value == 0) {
    return "0";  // also for -0, which would read as a surprise
  }
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) {
    return "0";
  }
  return std::string(buffer, end);
}

}  // namespace platform::gtk::trace
