#pragma once

#include <string_view>

#include "platform/Url.h"
#include "platform/WebView.h"

namespace fjordpost {

enum class MenuState { Closed, Open };

// Which of a screen's two web views asks.
enum class AskingView { Page, Menu };

// The path of the site's menu page, which the menu web view shows.
inline constexpr std::string_view menuPagePath = "/_vek/prod/ios/menu/index.php5";

// What the home screen does with a request one of its web views asks about.
enum class FrontPageDecision {
  // The asking web view loads the request as it stands.
  Allow,
  // The system's handler opens the address; the web view loads nothing.
  HandToSystem,
  // The open menu closes and the system's handler opens the address.
  CloseMenuAndHandToSystem,
  // The open menu closes; nothing loads.
  CloseMenu,
  // The menu closes and the page web view loads a copy of the request with
  // the app request header; the asking web view stays where it is.
  LoadFrontPageWithHeader,
  // A new article screen for the address; the menu closes.
  OpenArticle,
};

// What an article screen does with a request one of its web views asks about.
enum class ArticleDecision {
  Allow,
  // The open menu closes and the asking web view loads the request.
  CloseMenuAndAllow,
  // The open menu closes; nothing loads.
  CloseMenu,
  HandToSystem,
  CloseMenuAndHandToSystem,
  // Back to the root screen; nothing loads here.
  PopToRoot,
  // The menu closes and the page web view loads the request as the menu's
  // engine made it (method, body, header fields), with the app request header
  // added; the menu loads nothing.
  LoadInPageWithHeader,
};

// Back/forward steps and loads that no tap started (the app's own, scripts,
// redirects, frames) load at once, whatever the address.
bool isAllowedAtOnce(platform::NavigationType type);

// The main site's front page keeps its place on the home screen; every other
// page the reader opens gets an article screen. Addresses a web view cannot
// show go to the system's handler; a tap on one in the open menu page also
// closes the menu, as a tap on an article there does.
FrontPageDecision decideFrontPageNavigation(const platform::Url& url, platform::NavigationType type,
                                            MenuState menu);

// An article screen loads everything in place except the main site's front
// page, which returns to the root screen. An open menu turns a tap on a foreign
// page into a mere close. A family page the reader opens from the menu web
// view is shown in the page web view, never in the hidden menu; a foreign one
// only closes the menu. The menu keeps only its own page and the loads no tap
// started.
ArticleDecision decideArticleNavigation(const platform::Url& url, platform::NavigationType type,
                                        MenuState menu, AskingView view);

}  // namespace fjordpost
