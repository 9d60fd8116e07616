#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// A socket address as its 16 bytes (length, family, port, address, zeros).
using SocketAddress = std::array<std::uint8_t, 16>;

enum ReachabilityFlag : std::uint32_t {
  ReachabilityFlagTransientConnection = 1,
  ReachabilityFlagReachable = 2,
  ReachabilityFlagConnectionRequired = 4,
};

// One query about a route to an address. Released when destroyed.
class ReachabilityRef {
 public:
  virtual ~ReachabilityRef() = default;
  // Absent when the flags cannot be read. Synchronous.
  virtual std::optional<std::uint32_t> flags() = 0;
};

class Reachability {
 public:
  virtual ~Reachability() = default;
  // nullptr when the platform cannot make a reference.
  virtual std::unique_ptr<ReachabilityRef> createWithAddress(const SocketAddress& address) = 0;
};

}  // namespace platform
