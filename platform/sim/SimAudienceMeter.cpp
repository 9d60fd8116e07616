#include "platform/sim/SimAudienceMeter.h"

#include <string>

#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/ServiceLines.h"

namespace platform::sim {

std::string SimAudienceMeter::eventConstant(AudienceEvent event) const {
  return std::string(trace::audienceEventWord(event).value_or("unknown"));
}

void SimAudienceMeter::commit(const EventRecord& record) {
  // A record is one entry under the event key; anything else is written out
  // whole so that a malformed record shows.
  if (record.size() == 1 && record.begin()->first == eventKey()) {
    world_.write(trace::audience(record.begin()->second));
    return;
  }
  world_.write(trace::audienceRecord(record));
}

}  // namespace platform::sim
