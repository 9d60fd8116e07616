#pragma once

#include "platform/AudienceMeter.h"

namespace platform::sim {

class SimWorld;

// Writes `audience create "SITE" "PATH"`.
class SimAudienceMeterFactory : public AudienceMeterFactory {
 public:
  explicit SimAudienceMeterFactory(SimWorld& world) : world_(world) {}
  std::unique_ptr<AudienceMeter> create(std::string_view site,
                                        std::string_view applicationPath) override;

 private:
  SimWorld& world_;
};

}  // namespace platform::sim
