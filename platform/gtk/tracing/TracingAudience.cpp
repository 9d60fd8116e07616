#include "platform/gtk/tracing/TracingAudience.h"

#include "platform/trace/ServiceLines.h"
#include "platform/trace/TraceFormat.h"

namespace platform::gtk {
namespace {

class TracingMeter final : public AudienceMeter {
 public:
  TracingMeter(TraceSink& trace, std::unique_ptr<AudienceMeter> inner)
      : trace_(trace), inner_(std::move(inner)) {}

  std::string eventKey() const override { return inner_ ? inner_->eventKey() : "event"; }

  std::string eventConstant(AudienceEvent event) const override {
    if (inner_) {
      return inner_->eventConstant(event);
    }
    return wordFor(event);
  }

  void commit(const EventRecord& record) override {
    auto found = record.find(eventKey());
    std::string word = "unknown";
    if (found != record.end()) {
      for (AudienceEvent event : trace::kAudienceEvents) {
        if (found->second == eventConstant(event)) {
          word = wordFor(event);
        }
      }
    }
    trace_.line(trace::audience(word));
    if (inner_) {
      inner_->commit(record);
    }
  }

 private:
  static std::string wordFor(AudienceEvent event) {
    return std::string(trace::audienceEventWord(event).value_or("unknown"));
  }

  TraceSink& trace_;
  std::unique_ptr<AudienceMeter> inner_;
};

}  // namespace

std::unique_ptr<AudienceMeter> TracingAudience::create(std::string_view site,
                                                       std::string_view applicationPath) {
  trace_.line(trace::audienceCreate(site, applicationPath));
  return std::make_unique<TracingMeter>(trace_,
                                        inner_ ? inner_->create(site, applicationPath) : nullptr);
}

}  // namespace platform::gtk
