#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Reachability.h"

namespace platform::gtk {

// What the network can do, as GLib's network monitor reports it.
enum class NetworkCondition {
  Offline,  // no network
  Limited,  // a network, but a portal or a local network only
  Full,     // a way out
  Unknown,  // the monitor could not be asked
};

// The reachability flags for a condition: reachable on a network, and
// "connection required" while a portal or a local-only network stands
// between the app and the site.
std::optional<std::uint32_t> reachabilityFlagsFor(NetworkCondition condition);

// Where the condition comes from: GLib's monitor, or an answer the shell is
// given (the `--network` option, a journey's world).
class NetworkConditionSource {
 public:
  virtual ~NetworkConditionSource() = default;
  virtual NetworkCondition condition() = 0;
};

class MonitorConditionSource final : public NetworkConditionSource {
 public:
  NetworkCondition condition() override;
};

class GivenConditionSource final : public NetworkConditionSource {
 public:
  explicit GivenConditionSource(NetworkCondition condition) : condition_(condition) {}
  NetworkCondition condition() override { return condition_; }
  // The next query reads it, as it reads what the monitor reports now.
  void set(NetworkCondition condition) { condition_ = condition; }

 private:
  NetworkCondition condition_;
};

class NetworkReachability final : public Reachability {
 public:
  explicit NetworkReachability(std::unique_ptr<NetworkConditionSource> source)
      : source_(std::move(source)) {}

  // Every address asks the same question: is there a way out at all.
  std::unique_ptr<ReachabilityRef> createWithAddress(const SocketAddress& address) override;
  // Lives as long as this: every reference reads it.
  NetworkConditionSource& source() { return *source_; }

 private:
  std::unique_ptr<NetworkConditionSource> source_;
};

}  // namespace platform::gtk
