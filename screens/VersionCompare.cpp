#include "screens/VersionCompare.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace fjordpost {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string_view digitRun(std::string_view text, std::size_t& position) {
  std::size_t start = position;
  while (position < text.size() && isDigit(text[position])) {
    ++position;
  }
  return text.substr(start, position - start);
}

// Compares two runs of digits as numbers of any length.
std::strong_ordering compareDigitRuns(std::string_view a, std::string_view b) {
  auto stripZeros = [](std::string_view run) {
    std::size_t first = run.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : run.substr(first);
  };
  a = stripZeros(a);
  b = stripZeros(b);
  if (a.size() != b.size()) {
    return a.size() <=> b.size();
  }
  int order = a.compare(b);
  return order <=> 0;
}

}  // namespace

std::strong_ordering compareVersionsNumerically(std::string_view left, std::string_view right) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < left.size() && j < right.size()) {
    if (isDigit(left[i]) && isDigit(right[j])) {
      auto order = compareDigitRuns(digitRun(left, i), digitRun(right, j));
      if (order != 0) {
        return order;
      }
      continue;
    }
    auto order = static_cast<unsigned char>(left[i]) <=> static_cast<unsigned char>(right[j]);
    if (order != 0) {
      return order;
    }
    ++i;
    ++j;
  }
  return (left.size() - i) <=> (right.size() - j);
}

bool systemVersionAtLeast(std::string_view version, int major, int minor, int patch) {
  std::array<long, 3> parts{0, 0, 0};
  std::size_t position = 0;
  for (long& part : parts) {
    std::string_view run = digitRun(version, position);
    if (run.empty()) {
      break;
    }
    long value = 0;
    auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
    (void)end;
    part = error == std::errc() ? value : 0;
    if (position >= version.size() || version[position] != '.') {
      break;
    }
    ++position;
  }
  return std::array<long, 3>{parts[0], parts[1], parts[2]} >=
         std::array<long, 3>{major, minor, patch};
}

double leadingDecimalNumber(std::string_view text) {
  std::size_t position = 0;
  digitRun(text, position);
  if (position < text.size() && text[position] == '.') {
    std::size_t afterDot = position + 1;
    std::size_t end = afterDot;
    digitRun(text, end);
    if (end > afterDot || position > 0) {
      position = end;
    }
  }
  std::string prefix(text.substr(0, position));
  if (prefix.empty() || prefix == ".") {
    return 0;
  }
  // from_chars for doubles reads the "C" locale's form, which is this one.
  double value = 0;
  std::from_chars(prefix.data(), prefix.data() + prefix.size(), value);
  return value;
}

}  // namespace fjordpost
