#pragma once

#include "platform/AudienceMeter.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// The audience-measurement client as the trace sees it. Without a real
// client (a build without the services), its own key and constants stand in.
class TracingAudience final : public AudienceMeterFactory {
 public:
  // Non-owning; inner may be nullptr.
  TracingAudience(TraceSink& trace, AudienceMeterFactory* inner) : trace_(trace), inner_(inner) {}

  std::unique_ptr<AudienceMeter> create(std::string_view site,
                                        std::string_view applicationPath) override;

 private:
  TraceSink& trace_;
  AudienceMeterFactory* inner_;
};

}  // namespace platform::gtk
