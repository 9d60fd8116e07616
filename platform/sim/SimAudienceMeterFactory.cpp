#include "platform/sim/SimAudienceMeterFactory.h"

#include "platform/sim/SimAudienceMeter.h"
#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/ServiceLines.h"

namespace platform::sim {

std::unique_ptr<AudienceMeter> SimAudienceMeterFactory::create(std::string_view site,
                                                               std::string_view applicationPath) {
  world_.write(trace::audienceCreate(site, applicationPath));
  return std::make_unique<SimAudienceMeter>(world_);
}

}  // namespace platform::sim
