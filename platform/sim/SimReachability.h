#pragma once

#include "platform/Reachability.h"

namespace platform::sim {

class SimWorld;

// Answers from the world's network state at the moment the flags are read.
class SimReachability : public Reachability {
 public:
  explicit SimReachability(const SimWorld& world) : world_(world) {}
  std::unique_ptr<ReachabilityRef> createWithAddress(const SocketAddress& address) override;

  // The address of the last query, for tests of what the app asks about.
  const std::optional<SocketAddress>& lastAddress() const { return lastAddress_; }

 private:
  const SimWorld& world_;
  std::optional<SocketAddress> lastAddress_;
};

}  // namespace platform::sim
