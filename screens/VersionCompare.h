#pragma once

#include <compare>
#include <string_view>

namespace fjordpost {

// Numeric comparison of version texts: runs of digits compare as whole
// numbers, other characters one by one; the first difference decides, and a
// text that runs out first is the smaller.
std::strong_ordering compareVersionsNumerically(std::string_view left, std::string_view right);

// The version text read as (major, minor, patch), missing parts 0, compared
// with the given triple.
bool systemVersionAtLeast(std::string_view version, int major, int minor, int patch);

// The longest prefix of the text that reads as a decimal number ("8.4.1"
// gives 8.4); 0 when there is none.
double leadingDecimalNumber(std::string_view text);

}  // namespace fjordpost
