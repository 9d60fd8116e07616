#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with A to Z as a to z and every other byte as it was: schemes,
// hosts and header names compare without regard to case, and only in
// ASCII (a host's other letters are already in their written form).
inline std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

}  // namespace platform
