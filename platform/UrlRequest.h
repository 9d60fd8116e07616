#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Url.h"

namespace platform {

// What a platform keeps of a request its engine made (a page's posted form,
// with a body the engine may not hand out), so that another of its web views
// can load the same request. Only the platform that made it looks inside.
class EngineRequest {
 public:
  virtual ~EngineRequest() = default;
};

// A request for an address with its method, body and extra header fields.
// Copying keeps them all, and the engine's own form when it has one.
class UrlRequest {
 public:
  explicit UrlRequest(Url url) : url_(std::move(url)) {}

  const Url& url() const { return url_; }

  // "GET" unless the request says otherwise (a posted form's is "POST").
  const std::string& httpMethod() const { return method_; }
  void setHTTPMethod(std::string method) { method_ = std::move(method); }
  // The body as far as the platform knows it; empty when it has none, or
  // when only its engine knows it (engineRequest).
  const std::string& httpBody() const { return body_; }
  void setHTTPBody(std::string body) { body_ = std::move(body); }
  // The engine's own request this one was read from, when the engine made
  // it; a web view of the same platform loads that, with this request's
  // header fields, so that nothing the engine keeps to itself is lost.
  const std::shared_ptr<const EngineRequest>& engineRequest() const { return engineRequest_; }
  void setEngineRequest(std::shared_ptr<const EngineRequest> request) {
    engineRequest_ = std::move(request);
  }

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
  std::string method_ = "GET";
  std::string body_;
  std::vector<std::pair<std::string, std::string>> fields_;
  std::shared_ptr<const EngineRequest> engineRequest_;
};

}  // namespace platform
