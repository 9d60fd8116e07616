#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fjordpost {

// The app's custom-scheme address: the prefix followed by an article's
// address.
inline constexpr std::string_view kDeepLinkPrefix = "no.fp.fpnosnarvei://";

// The article address that a deep link names, or nothing when the link is
// refused: an empty link, one that holds the prefix nowhere (the comparison
// counts case), or one whose article address is neither empty nor a web
// page. The article address is the link with every occurrence of the prefix
// removed, written as a browser writes it (platform::writtenAddressText: a
// host with letters outside ASCII in its ASCII form, other such letters and
// spaces escaped); a host with no ASCII form is refused.
std::optional<std::string> articleAddressOfDeepLink(std::string_view absoluteString);

// Why articleAddressOfDeepLink refuses the link, in words (the line a
// command that is handed it prints); nothing when it opens an article.
std::optional<std::string_view> deepLinkRefusal(std::string_view absoluteString);

// The text with every occurrence of the pattern removed, scanning from the
// left; what a removal joins together is not looked at again.
std::string removeOccurrences(std::string_view text, std::string_view pattern);

}  // namespace fjordpost
