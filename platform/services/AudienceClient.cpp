#include "platform/services/AudienceClient.h"

#include <nlohmann/json.hpp>

#include "platform/services/Randomness.h"
#include "platform/services/SiteAudienceMeter.h"

namespace platform::services {

AudienceClient::AudienceClient(AudienceConfig config, const Clock& clock, Scheduler& scheduler,
                               ServiceLog& log)
    : clock_(clock),
      log_(log),
      dispatcher_("audience", HttpRequest{"POST", config.url, {}, {}, {}}, encoder_, clock,
                  scheduler, log, config.policy, config.queueFile) {}

std::unique_ptr<AudienceMeter> AudienceClient::create(std::string_view site,
                                                      std::string_view applicationPath) {
  return std::make_unique<SiteAudienceMeter>(*this, std::string(site),
                                             std::string(applicationPath));
}

void AudienceClient::queueEvent(std::string_view site, std::string_view applicationPath,
                                std::string_view event) {
  const nlohmann::json item = {{"id", randomUuid()},
                               {"site", site},
                               {"path", applicationPath},
                               {"event", event},
                               {"time", clock_.now()}};
  dispatcher_.enqueue(item.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AudienceClient::logIgnoredRecord() {
  log_.write("audience: a record without a known event was not sent");
}

}  // namespace platform::services
