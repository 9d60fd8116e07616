#pragma once

#include "platform/Url.h"
#include "platform/WebView.h"

namespace fjordpost {

enum class MenuState { Closed, Open };

// What the home screen does with a request one of its web views asks about.
enum class FrontPageDecision {
  // The asking web view loads the request as it stands.
  Allow,
  // The system's handler opens the address; the web view loads nothing.
  HandToSystem,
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
  // Back to the root screen; nothing loads here.
  PopToRoot,
};

// Back/forward steps and loads that no tap started (the app's own, scripts,
// redirects, frames) load at once, whatever the address.
bool isAllowedAtOnce(platform::NavigationType type);

// The main site's front page keeps its place on the home screen; every other
// page the reader opens gets an article screen. Addresses a web view cannot
// show go to the system's handler, after the open-menu rule.
FrontPageDecision decideFrontPageNavigation(const platform::Url& url, platform::NavigationType type,
                                            MenuState menu);

// An article screen loads everything in place except the main site's front
// page, which returns to the root screen. An open menu turns a tap on a foreign
// page into a mere close.
ArticleDecision decideArticleNavigation(const platform::Url& url, platform::NavigationType type,
                                        MenuState menu);

}  // namespace fjordpost
