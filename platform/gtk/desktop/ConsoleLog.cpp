#include "platform/gtk/desktop/ConsoleLog.h"

#include <glib.h>

#include <cstdio>
#include <string>

#include "platform/trace/TraceFormat.h"

namespace platform::gtk {

void ConsoleLog::printLine(std::string_view line) {
  std::FILE* stream = toStandardError_ ? stderr : stdout;
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
  trace_.line("out " + trace::quote(line));
}

void ConsoleLog::systemLog(std::string_view line) {
  std::string text(line);
  g_log_structured("fjordpost", G_LOG_LEVEL_MESSAGE, "MESSAGE", "%s", text.c_str());
  trace_.line("log " + trace::quote(line));
}

}  // namespace platform::gtk
