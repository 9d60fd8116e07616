#pragma once

#include "platform/AudienceMeter.h"

namespace platform::sim {

class SimWorld;

// Event key "event"; constants "started", "foreground", "background",
// "closed". Writes `audience CONSTANT` for each record committed.
class SimAudienceMeter : public AudienceMeter {
 public:
  explicit SimAudienceMeter(SimWorld& world) : world_(world) {}
  std::string eventKey() const override { return "event"; }
  std::string eventConstant(AudienceEvent event) const override;
  void commit(const EventRecord& record) override;

 private:
  SimWorld& world_;
};

}  // namespace platform::sim
