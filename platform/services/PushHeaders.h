#pragma once

#include <string_view>

namespace platform::services {

// Request headers that carry the push application's credentials. The client
// key travels only here, never in an address, and nothing logs headers.
inline constexpr std::string_view kApplicationIdHeader = "X-Fjordpost-Application-Id";
inline constexpr std::string_view kClientKeyHeader = "X-Fjordpost-Client-Key";

}  // namespace platform::services
