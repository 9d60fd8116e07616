/*
 * Writes each line to its log or stream and then records the same line in the trace.
 */
#include "platform/gtk/desktop/ConsoleLog.h"

#include <glib.h>

#include <cstdio>
#include <string>

#include "platform/trace/AppLines.h"

namespace platform::gtk {

void ConsoleLog::printLine(std::string_view line) {
  std::FILE* stream = toStandardError_ ? stderr : stdout;
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
  trace_.line(trace::out(line));
}

void ConsoleLog::systemLog(std::string_view line) {
  // A string_view need not end in a null character, which %s relies on.
  std::string text(line);
  g_log_structured("fjordpost", G_LOG_LEVEL_MESSAGE, "MESSAGE", "%s", text.c_str());
  trace_.line(trace::log(line));
}

}  // namespace platform::gtk
