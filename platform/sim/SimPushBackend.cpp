#include "platform/sim/SimPushBackend.h"

#include "platform/sim/SimWorld.h"
#include "platform/trace/ServiceLines.h"

namespace platform::sim {

SimPushBackend::SimPushBackend(SimWorld& world) : world_(world), installation_(world) {}

void SimPushBackend::setApplicationId(std::string_view /*applicationId*/,
                                      std::string_view /*clientKey*/) {
  configured_ = true;
  world_.write(trace::pushBackendConfigure());
}

}  // namespace platform::sim
