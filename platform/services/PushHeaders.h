#pragma once

#include <string_view>

namespace platform::services {

// Request headers of Parse Server's REST API that carry the push
// application's credentials. The client key travels only here, never in an
// address, and nothing logs headers.
inline constexpr std::string_view kApplicationIdHeader = "X-Parse-Application-Id";
inline constexpr std::string_view kClientKeyHeader = "X-Parse-Client-Key";
// The message streams' access token goes as "Bearer <token>" (ntfy's form).
inline constexpr std::string_view kAuthorizationHeader = "Authorization";

}  // namespace platform::services
