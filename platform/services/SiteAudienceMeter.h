#pragma once

#include <string>

#include "platform/AudienceMeter.h"

namespace platform::services {

class AudienceClient;

// The meter of one site and application path. Made by AudienceClient, which
// must outlive it; the caller owns it.
class SiteAudienceMeter : public AudienceMeter {
 public:
  SiteAudienceMeter(AudienceClient& client, std::string site, std::string applicationPath)
      : client_(client), site_(std::move(site)), applicationPath_(std::move(applicationPath)) {}

  std::string eventKey() const override;
  std::string eventConstant(AudienceEvent event) const override;
  // A record without the event key, or with a value that is none of the
  // four constants, is not sent (and logged).
  void commit(const EventRecord& record) override;

 private:
  AudienceClient& client_;
  std::string site_;
  std::string applicationPath_;
};

}  // namespace platform::services
