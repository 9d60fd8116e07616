#include "platform/BoundedJson.h"

#include <utility>
#include <vector>

namespace platform {

std::size_t jsonTextDepth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        ++depth;
        if (depth > deepest) {
          deepest = depth;
          if (deepest > limit) {
            return deepest;
          }
        }
        break;
      case ']':
      case '}':
        if (depth > 0) {
          --depth;
        }
        break;
      default:
        break;
    }
  }
  return deepest;
}

std::size_t jsonValueDepth(const nlohmann::json& value, std::size_t limit) {
  // An explicit stack of (value, its depth) instead of recursion.
  std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 0}};
  std::size_t deepest = 0;
  while (!pending.empty()) {
    auto [current, depth] = pending.back();
    pending.pop_back();
    if (!current->is_structured()) {
      continue;
    }
    const std::size_t inner = depth + 1;
    if (inner > deepest) {
      deepest = inner;
      if (deepest > limit) {
        return deepest;
      }
    }
    for (const auto& child : *current) {
      pending.emplace_back(&child, inner);
    }
  }
  return deepest;
}

BoundedJson parseBoundedJson(std::string_view text, JsonLimits limits) {
  if (text.size() > limits.maxBytes) {
    return {std::nullopt, JsonRefusal::TooLarge};
  }
  if (jsonTextDepth(text, limits.maxDepth) > limits.maxDepth) {
    return {std::nullopt, JsonRefusal::TooDeep};
  }
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    return {std::nullopt, JsonRefusal::NotJson};
  }
  return {std::move(value), std::nullopt};
}

std::string_view describeRefusal(JsonRefusal refusal) {
  switch (refusal) {
    case JsonRefusal::TooLarge:
      return "too large";
    case JsonRefusal::TooDeep:
      return "nested too deeply";
    case JsonRefusal::NotJson:
      return "not JSON";
  }
  return "not JSON";
}

}  // namespace platform
