#pragma once

#include <string_view>

namespace platform {

// The names the app shares with the newspaper's site and its push service.
// The core, both platforms, the trace and the demo site spell them from here.

// The request header ("fjordpost_mobile_app: true") by which the site
// recognises the app's own requests.
inline constexpr std::string_view kAppHeaderField = "fjordpost_mobile_app";

// The push channel every installation subscribes to, where the newsroom
// publishes its news.
inline constexpr std::string_view kNewsChannel = "newsUpdates";

}  // namespace platform
