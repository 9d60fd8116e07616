#pragma once

#include "platform/Log.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// Standard output for the app's diagnostic lines (standard error where
// standard output carries the trace, as when a journey plays); the system
// log (the journal, through GLib) for its log line.
class ConsoleLog final : public Log {
 public:
  ConsoleLog(TraceSink& trace, bool toStandardError)
      : trace_(trace), toStandardError_(toStandardError) {}

  void printLine(std::string_view line) override;
  void systemLog(std::string_view line) override;

 private:
  TraceSink& trace_;
  bool toStandardError_;
};

}  // namespace platform::gtk
