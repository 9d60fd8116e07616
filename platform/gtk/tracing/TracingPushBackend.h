#pragma once

#include <vector>

#include "platform/PushBackend.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// The push backend as the trace sees it: each call is written out, then
// handed to the real client when there is one. The identifiers and the
// device token's owner are never written; the token is, as the journey
// runner writes it.
class TracingPushBackend final : public PushBackend, private Installation {
 public:
  // Non-owning; inner may be nullptr (no push service in this build).
  TracingPushBackend(TraceSink& trace, PushBackend* inner) : trace_(trace), inner_(inner) {}

  void setApplicationId(std::string_view applicationId, std::string_view clientKey) override;
  Installation& currentInstallation() override { return *this; }

 private:
  void addUniqueObject(std::string_view value, std::string_view key) override;
  void setDeviceTokenFromData(std::span<const std::uint8_t> token) override;
  void saveInBackground() override;

  TraceSink& trace_;
  PushBackend* inner_;
  // The channel list as this process has seen it, for the trace.
  std::vector<std::string> channels_;
};

}  // namespace platform::gtk
