/*
 * Turns the state of the network into reachability flags. A reference made by createWithAddress()
 * holds no state: each query asks the shared condition source and maps its answer through
 * reachabilityFlagsFor().
 */
#include "platform/gtk/desktop/NetworkReachability.h"

namespace platform::gtk {
namespace {

class ConditionRef final : public ReachabilityRef {
 public:
  explicit ConditionRef(NetworkConditionSource& source) : source_(source) {}
  // Read afresh on each query, as the app expects.
  std::optional<std::uint32_t> flags() override {
    return reachabilityFlagsFor(source_.condition());
  }

 private:
  // Owned by the NetworkReachability that made this reference, which therefore has to outlive it.
  NetworkConditionSource& source_;
};

}  // namespace

std::optional<std::uint32_t> reachabilityFlagsFor(NetworkCondition condition) {
  switch (condition) {
    case NetworkCondition::Offline:
      // Zero is an answer, nothing can be reached, while nullopt below says that the condition is
      // not known.
      return 0u;
    case NetworkCondition::Limited:
      return static_cast<std::uint32_t>(ReachabilityFlagReachable |
                                        ReachabilityFlagConnectionRequired);
    case NetworkCondition::Full:
      return static_cast<std::uint32_t>(ReachabilityFlagReachable);
    case NetworkCondition::Unknown:
      return std::nullopt;
  }
  return std::nullopt;
}

NetworkCondition MonitorConditionSource::condition() {
  GNetworkMonitor* monitor = g_network_monitor_get_default();
  if (!monitor) {
    return NetworkCondition::Unknown;
  }
  // Asked first because GLib can report LOCAL connectivity with no network at all, which would
  // otherwise pass for Limited.
  if (!g_network_monitor_get_network_available(monitor)) {
    return NetworkCondition::Offline;
  }
  switch (g_network_monitor_get_connectivity(monitor)) {
    case G_NETWORK_CONNECTIVITY_LOCAL:
    case G_NETWORK_CONNECTIVITY_LIMITED:
    case G_NETWORK_CONNECTIVITY_PORTAL:
      return NetworkCondition::Limited;
    case G_NETWORK_CONNECTIVITY_FULL:
      return NetworkCondition::Full;
  }
  return NetworkCondition::Unknown;
}

std::unique_ptr<ReachabilityRef> NetworkReachability::createWithAddress(const SocketAddress&) {
  return std::make_unique<ConditionRef>(*source_);
}

}  // namespace platform::gtk
