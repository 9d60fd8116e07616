#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Url.h"

namespace platform {

// A request for an address with its extra header fields. Copying keeps both.
class UrlRequest {
 public:
  explicit UrlRequest(Url url) : url_(std::move(url)) {}

  const Url& url() const { return url_; }

  // Sets a header field, replacing a field of the same name (header names
  // compare without regard to case).
  void setValue(std::string value, std::string_view field);
  std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const;
  const std::vector<std::pair<std::string, std::string>>& allHTTPHeaderFields() const {
    return fields_;
  }

  bool operator==(const UrlRequest&) const = default;

 private:
  Url url_;
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace platform
