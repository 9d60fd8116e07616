#pragma once

#include "platform/PushBackend.h"
#include "platform/sim/SimInstallation.h"

namespace platform::sim {

class SimWorld;

// Writes `push-backend configure`; the identifiers are never written.
class SimPushBackend : public PushBackend {
 public:
  explicit SimPushBackend(SimWorld& world);
  void setApplicationId(std::string_view applicationId, std::string_view clientKey) override;
  Installation& currentInstallation() override { return installation_; }

  SimInstallation& installation() { return installation_; }
  bool configured() const { return configured_; }

 private:
  SimWorld& world_;
  SimInstallation installation_;
  bool configured_ = false;
};

}  // namespace platform::sim
