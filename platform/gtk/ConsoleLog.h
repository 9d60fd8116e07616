#pragma once

#include "platform/Log.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// Standard output for the app's diagnostic lines; the system log (the
// journal, through GLib) for its log line.
class ConsoleLog final : public Log {
 public:
  explicit ConsoleLog(TraceSink& trace) : trace_(trace) {}

  void printLine(std::string_view line) override;
  void systemLog(std::string_view line) override;

 private:
  TraceSink& trace_;
};

}  // namespace platform::gtk
