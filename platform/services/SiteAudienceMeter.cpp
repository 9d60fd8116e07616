#include "platform/services/SiteAudienceMeter.h"

#include "platform/services/AudienceClient.h"
#include "platform/trace/TraceFormat.h"

namespace platform::services {

namespace {

constexpr std::string_view kEventKey = "fpAudienceEvent";

}  // namespace

std::string SiteAudienceMeter::eventKey() const { return std::string(kEventKey); }

// The event constants are the words the trace gives the events.
std::string SiteAudienceMeter::eventConstant(AudienceEvent event) const {
  return std::string(trace::audienceEventWord(event).value_or(""));
}

void SiteAudienceMeter::commit(const EventRecord& record) {
  auto entry = record.find(std::string(kEventKey));
  if (entry != record.end()) {
    if (auto event = trace::audienceEventNamed(entry->second)) {
      client_.queueEvent(site_, applicationPath_, *trace::audienceEventWord(*event));
      return;
    }
  }
  client_.logIgnoredRecord();
}

}  // namespace platform::services
