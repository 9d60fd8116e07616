#include "platform/sim/SimReachability.h"

#include "platform/sim/SimWorld.h"

namespace platform::sim {
namespace {

class SimReachabilityRef : public ReachabilityRef {
 public:
  explicit SimReachabilityRef(const SimWorld& world) : world_(world) {}

  std::optional<std::uint32_t> flags() override {
    switch (world_.network) {
      case NetworkState::Online:
        return ReachabilityFlagReachable;
      case NetworkState::Offline:
        return 0;
      case NetworkState::NeedsConnection:
        return ReachabilityFlagReachable | ReachabilityFlagConnectionRequired;
      case NetworkState::Broken:
        break;
    }
    return std::nullopt;
  }

 private:
  const SimWorld& world_;
};

}  // namespace

std::unique_ptr<ReachabilityRef> SimReachability::createWithAddress(const SocketAddress& address) {
  lastAddress_ = address;
  return std::make_unique<SimReachabilityRef>(world_);
}

}  // namespace platform::sim
