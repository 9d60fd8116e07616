#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform::services {

// One request as the service clients make it. Header values may be secret
// (the push client key): nothing in this folder writes headers to a log.
struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string contentType;
  std::string body;
};

// What came back. A status of 0 means there was no HTTP answer at all: the
// address was invalid, the server could not be reached or the exchange broke.
struct HttpResponse {
  unsigned status = 0;
  std::string body;
  std::string error;

  bool succeeded() const { return status >= 200 && status < 300; }
  // Worth trying again later: no answer, a timeout, throttling or a server
  // fault. Other client errors would only fail the same way again.
  bool retryable() const { return status == 0 || status == 408 || status == 429 || status >= 500; }
};

}  // namespace platform::services
