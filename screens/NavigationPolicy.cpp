#include "screens/NavigationPolicy.h"

#include "platform/WebScheme.h"
#include "screens/Shared.h"
#include "screens/WebAddress.h"

namespace fjordpost {
namespace {

bool isMainSiteFrontPage(const platform::Url& url) {
  const auto& host = url.host();
  return host && Shared::isSiteHost(*host) && Shared::isMainSiteHost(*host) && url.path() == "/";
}

// The menu web view's own page, on whichever of the main site's hosts.
bool isMenuPage(const platform::Url& url) {
  return url.isHttpOrHttps() && Shared::isMainSiteHost(url.host()) && url.path() == menuPagePath;
}

// An address a page web view can be sent to with the app's request.
bool isWebAddress(const platform::Url& url) {
  const auto& host = url.host();
  return url.isHttpOrHttps() && host && !host->empty();
}

}  // namespace

bool isAllowedAtOnce(platform::NavigationType type) {
  const int value = static_cast<int>(type);
  return value == static_cast<int>(platform::NavigationType::BackForward) ||
         value > static_cast<int>(platform::NavigationType::FormResubmitted);
}

FrontPageDecision decideFrontPageNavigation(const platform::Url& url, platform::NavigationType type,
                                            MenuState menu) {
  if (isAllowedAtOnce(type)) {
    return FrontPageDecision::Allow;
  }
  // A mail or telephone link tapped in the open menu page is the reader's
  // choice as much as an article there: the menu closes and the address goes
  // on (the platform hands it over only for a reader's own tap).
  if (!platform::isWebScheme(url)) {
    return menu == MenuState::Open ? FrontPageDecision::CloseMenuAndHandToSystem
                                   : FrontPageDecision::HandToSystem;
  }
  // about:blank, data: and the like belong to the page that asks for them,
  // also when they carry what reads as a host ("blob://x/1"): an article
  // screen sends the app's request header, so it opens only web addresses.
  if (!url.host() || !url.isHttpOrHttps()) {
    return menu == MenuState::Open ? FrontPageDecision::CloseMenu : FrontPageDecision::Allow;
  }
  if (isMainSiteFrontPage(url)) {
    return menu == MenuState::Open ? FrontPageDecision::LoadFrontPageWithHeader
                                   : FrontPageDecision::Allow;
  }
  return FrontPageDecision::OpenArticle;
}

ArticleDecision decideArticleNavigation(const platform::Url& url, platform::NavigationType type,
                                        MenuState menu, AskingView view) {
  if (isAllowedAtOnce(type)) {
    return ArticleDecision::Allow;
  }
  if (!platform::isWebScheme(url)) {
    return menu == MenuState::Open ? ArticleDecision::CloseMenuAndHandToSystem
                                   : ArticleDecision::HandToSystem;
  }
  const auto& host = url.host();
  const bool familySite = host && !host->empty() && Shared::isSiteHost(*host);
  if (familySite && isMainSiteFrontPage(url)) {
    return ArticleDecision::PopToRoot;
  }
  // A page loaded in the menu web view would be out of sight once the menu
  // closes, and would stand in for the menu the next time it opens: a family
  // page goes to the page web view instead. Any other address gets what an
  // open menu gives a foreign tap: the menu closes and nothing loads.
  if (view == AskingView::Menu && !isMenuPage(url)) {
    return familySite && isWebAddress(url) ? ArticleDecision::LoadInPageWithHeader
                                           : ArticleDecision::CloseMenu;
  }
  if (familySite) {
    return menu == MenuState::Open ? ArticleDecision::CloseMenuAndAllow : ArticleDecision::Allow;
  }
  // An empty, absent or foreign host: the page loads in place, unless the tap
  // only closes the open menu.
  return menu == MenuState::Open ? ArticleDecision::CloseMenu : ArticleDecision::Allow;
}

}  // namespace fjordpost
