#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Every JSON text from outside the app (a push file, a push stream message,
// a request body, a file read back) is parsed through parseBoundedJson. The
// parser itself is iterative, but copying, printing and comparing a value
// recurse once per level, so a value nested deeper than the limit is never
// built: the depth is counted on the text first, before any value exists.
struct JsonLimits {
  std::size_t maxBytes = 0;
  std::size_t maxDepth = 64;
};

// The nesting the app accepts anywhere: far above any real payload, far
// below what the stack can take.
inline constexpr std::size_t kJsonMaxDepth = 64;
// A push payload, as a file, a stream message or a published body.
inline constexpr std::size_t kPushPayloadMaxBytes = 64 * 1024;
inline constexpr JsonLimits kPushPayloadLimits{kPushPayloadMaxBytes, kJsonMaxDepth};

enum class JsonRefusal {
  TooLarge,  // more bytes than the limit
  TooDeep,   // arrays and objects nested deeper than the limit
  NotJson,   // text that does not parse
};

struct BoundedJson {
  std::optional<nlohmann::json> value;  // present exactly when refusal is not
  std::optional<JsonRefusal> refusal;

  explicit operator bool() const { return value.has_value(); }
};

// Parses text within the limits; never throws.
BoundedJson parseBoundedJson(std::string_view text, JsonLimits limits);

// The deepest nesting of arrays and objects in the text, counting stops one
// past limit (so the scan is bounded whatever the text). Brackets inside
// strings do not count; the text need not be valid JSON.
std::size_t jsonTextDepth(std::string_view text, std::size_t limit);

// The same for a value already built (iteratively, without recursion): for
// values that did not come through parseBoundedJson.
std::size_t jsonValueDepth(const nlohmann::json& value, std::size_t limit);

// "too large", "nested too deeply", "not JSON": for one-line errors such as
// "fjordpost: push payload nested too deeply".
std::string_view describeRefusal(JsonRefusal refusal);

}  // namespace platform
