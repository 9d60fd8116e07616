#pragma once

#include <string>
#include <utility>

namespace platform {

// Why something the platform was asked to do failed: a push registration, a
// web view's load. The description is meant for a log, not for the reader;
// the domain names the layer that gave up (the network, the engine, its
// policy) and the code is that layer's own. Either may be empty or 0 where
// the platform has nothing finer to say.
struct Error {
  explicit Error(std::string description, std::string domain = {}, int code = 0)
      : description(std::move(description)), domain(std::move(domain)), code(code) {}

  std::string description;
  std::string domain;
  int code = 0;

  bool operator==(const Error&) const = default;
};

}  // namespace platform
