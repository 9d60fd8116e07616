#include "platform/UrlRequest.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

bool sameFieldName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

void UrlRequest::setValue(std::string value, std::string_view field) {
  for (auto& [name, existing] : fields_) {
    if (sameFieldName(name, field)) {
      existing = std::move(value);
      return;
    }
  }
  fields_.emplace_back(std::string(field), std::move(value));
}

std::optional<std::string> UrlRequest::valueForHTTPHeaderField(std::string_view field) const {
  for (const auto& [name, value] : fields_) {
    if (sameFieldName(name, field)) {
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace platform
