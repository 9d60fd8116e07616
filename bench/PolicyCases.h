#pragma once

#include <span>
#include <string_view>

#include "platform/WebView.h"
#include "screens/NavigationPolicy.h"

namespace fjordpost::bench {

// A request a web view asks about, with what each screen's policy makes of
// it. The rows stand for what a reader's session sends through the policies:
// the front page in its forms, articles on the main and the sister sites,
// the last row of the domain table, a foreign page, a host outside ASCII,
// mail links, blank frames and the loads no tap started.
struct PolicyCase {
  std::string_view name;
  std::string_view address;
  platform::NavigationType type;
  MenuState menu;
  FrontPageDecision home;
  ArticleDecision article;
};

std::span<const PolicyCase> policyCases();

}  // namespace fjordpost::bench
