#include "platform/services/SiteAudienceMeter.h"

#include <array>

#include "platform/services/AudienceClient.h"

namespace platform::services {

namespace {

constexpr std::string_view kEventKey = "fpAudienceEvent";
constexpr std::array<std::pair<AudienceEvent, std::string_view>, 4> kConstants = {{
    {AudienceEvent::Started, "started"},
    {AudienceEvent::Foreground, "foreground"},
    {AudienceEvent::Background, "background"},
    {AudienceEvent::Closed, "closed"},
}};

}  // namespace

std::string SiteAudienceMeter::eventKey() const { return std::string(kEventKey); }

std::string SiteAudienceMeter::eventConstant(AudienceEvent event) const {
  for (const auto& [known, constant] : kConstants) {
    if (known == event) {
      return std::string(constant);
    }
  }
  return {};
}

void SiteAudienceMeter::commit(const EventRecord& record) {
  auto entry = record.find(std::string(kEventKey));
  if (entry != record.end()) {
    for (const auto& [known, constant] : kConstants) {
      if (entry->second == constant) {
        client_.queueEvent(site_, applicationPath_, constant);
        return;
      }
    }
  }
  client_.logIgnoredRecord();
}

}  // namespace platform::services
