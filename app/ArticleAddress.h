#pragma once

#include <optional>
#include <string_view>

namespace fjordpost {

// Why an article address that reached the app from outside (a push
// notification's "url", the address inside a deep link) is not opened.
enum class ArticleAddressRefusal {
  // Not an http or https address (file:, data:, javascript:, text that does
  // not parse): it would hand an outsider's choice of scheme to the page web
  // view.
  NotAWebPage,
  // A user name (or password) before the host: the page is on the host
  // after the "@", while the address reads as the one before it, and the
  // engine would send the user-info as credentials. A reader of the app
  // sees no address bar to notice.
  HoldsUserInfo,
  // A host with letters outside ASCII that has no ASCII form (IDNA): no
  // resolver could find it, and a browser would not ask for it.
  HostWithoutAsciiForm,
};

// Nothing when the address may be opened on an article screen: an http or
// https address without user-info, or the empty text, which opens a blank
// article screen.
std::optional<ArticleAddressRefusal> articleAddressRefusal(std::string_view address);

bool isOpenableArticleAddress(std::string_view address);

// The refusal in words, for the one line a command prints.
std::string_view describeRefusal(ArticleAddressRefusal refusal);

}  // namespace fjordpost
