#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::gtk {

// The paper's own pages load over https, as a browser's HTTPS-only mode
// upgrades them: the app asks for its front page and its menu page as plain
// http (and pushes or links may name other pages so), and anyone on the
// network path could change such a page, the advertising identifier's
// storage included. The https form of an address that is plain http to the
// site's host (`siteWebHost`, any letter case) on the standard port; none
// for any other address, which loads as it is.
std::optional<std::string> httpsUpgradeOf(std::string_view address);

}  // namespace platform::gtk
