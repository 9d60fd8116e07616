#pragma once

#include <string>
#include <string_view>

#include "platform/UrlRequest.h"
#include "platform/WebView.h"
#include "platform/trace/LineForm.h"

namespace platform::trace {

// The trace's lines of a screen's web views: what each was asked to load,
// what it asked the screen about, how its loads went, the scripts run in it.
// A view is named by its screen's number and its role ("2 page", "2 menu").

// load N VIEW "URL" [app-header]
std::string load(int screen, ViewRole view, const UrlRequest& request);
// ask N VIEW TYPE "URL" allow|deny
std::string ask(int screen, ViewRole view, NavigationType type, std::string_view url, bool allowed);
// start N VIEW "URL", finish N VIEW "URL", fail N VIEW "URL"
std::string start(int screen, ViewRole view, std::string_view url);
std::string finish(int screen, ViewRole view, std::string_view url);
std::string fail(int screen, ViewRole view, std::string_view url);
// script N VIEW "TEXT"
std::string script(int screen, ViewRole view, std::string_view text);

// Whether an ask line says the screen allowed the navigation.
bool askAllowed(std::string_view askLine);

}  // namespace platform::trace
