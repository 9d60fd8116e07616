#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gtk/ShellOptions.h"

namespace platform::gtk {

class AppComposer;

// The `fjordpost` command line and its refusals. What the app would refuse
// (an address, a push file or payload) is refused by the command that was
// given it, with one line and status 2, before any instance starts or is
// asked; a command line that reached the running instance some other way
// is checked again there.
class ShellCommandLine {
 public:
  explicit ShellCommandLine(AppComposer& composer) : composer_(composer) {}

  // Before the application runs: the arguments to hand it (a push file read
  // and put in as its checked payload), or the status the command ends
  // with, its line written to standard error.
  std::variant<std::vector<std::string>, int> checkBeforeRun(std::vector<std::string> arguments,
                                                             ShellProgram program) const;
  // A command line as the instance is handed it: the options, or the status
  // the command ends with, its text written to the command's own output.
  std::variant<ShellOptions, int> read(GApplicationCommandLine* commandLine,
                                       ShellProgram program) const;
  // The refusal of the options' address or payload, as the one line the
  // command prints; none when the app takes them.
  std::optional<std::string> refusalOf(const ShellOptions& options) const;

 private:
  AppComposer& composer_;
};

}  // namespace platform::gtk
