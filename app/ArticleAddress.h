#pragma once

#include <string_view>

namespace fjordpost {

// Whether an article address that reached the app from outside (a push
// notification's "url", the address inside a deep link) may be opened on an
// article screen. Only web pages are: an http or https address, or the empty
// text, which opens a blank article screen. Anything else (file:, data:,
// javascript:, an address that does not parse) would hand an outsider's
// choice of scheme to the page web view, so it is refused.
bool isOpenableArticleAddress(std::string_view address);

}  // namespace fjordpost
