#pragma once

#include <nlohmann/json.hpp>

namespace platform {

// A push notification payload, as the platform delivers it.
using Payload = nlohmann::json;

}  // namespace platform
