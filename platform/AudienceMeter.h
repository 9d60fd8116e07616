#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class AudienceEvent {
  Started,
  Foreground,
  Background,
  Closed,
};

// One entry: the meter's event key mapped to one of its event constants.
using EventRecord = std::map<std::string, std::string>;

// The audience-measurement client of one site and application path.
class AudienceMeter {
 public:
  virtual ~AudienceMeter() = default;
  virtual std::string eventKey() const = 0;
  virtual std::string eventConstant(AudienceEvent event) const = 0;
  // Queued and sent on the meter's own schedule.
  virtual void commit(const EventRecord& record) = 0;
};

class AudienceMeterFactory {
 public:
  virtual ~AudienceMeterFactory() = default;
  virtual std::unique_ptr<AudienceMeter> create(std::string_view site,
                                                std::string_view applicationPath) = 0;
};

}  // namespace platform
