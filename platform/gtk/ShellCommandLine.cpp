#include "platform/gtk/ShellCommandLine.h"

#include <cstdio>

#include "platform/OneLine.h"
#include "platform/gtk/AppComposer.h"
#include "platform/gtk/desktop/PushFile.h"

namespace platform::gtk {

std::variant<std::vector<std::string>, int> ShellCommandLine::checkBeforeRun(
    std::vector<std::string> arguments, ShellProgram program) const {
  // A push file is read here, by the command that was given it, before any
  // instance is asked: the running app only ever gets the checked payload.
  auto parsed = parseShellOptions(arguments, program);
  if (auto* options = std::get_if<ShellOptions>(&parsed); options && options->push) {
    const Result<Payload> read = readPushFile(*options->push);
    if (!read) {
      std::fprintf(stderr, "fjordpost: %s\n", oneLine(read.error()).c_str());
      return 2;
    }
    if (auto refusal = composer_.refusalOfPush(read.value())) {
      std::fprintf(stderr, "fjordpost: push payload refused: %s\n", oneLine(*refusal).c_str());
      return 2;
    }
    arguments =
        withPushPayload(arguments, read->dump(-1, ' ', false, Payload::error_handler_t::replace));
  }
  // A link the app would refuse is refused here, by the command, before any
  // instance starts or is asked.
  if (auto* options = std::get_if<ShellOptions>(&parsed); options && options->address) {
    if (auto refusal = refusalOf(*options)) {
      std::fprintf(stderr, "%s\n", refusal->c_str());
      return 2;
    }
  }
  return arguments;
}

std::variant<ShellOptions, int> ShellCommandLine::read(GApplicationCommandLine* commandLine,
                                                       ShellProgram program) const {
  int argc = 0;
  g_auto(GStrv) argv = g_application_command_line_get_arguments(commandLine, &argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
  }
  auto parsed = parseShellOptions(arguments, program);
  if (auto* error = std::get_if<ShellOptionsError>(&parsed)) {
    if (error->kind == ShellOptionsError::Kind::Refused) {
      g_application_command_line_printerr(commandLine, "fjordpost: %s\n",
                                          oneLine(error->message).c_str());
      return 2;
    }
    g_application_command_line_printerr(commandLine, "%s\n", error->message.c_str());
    return 0;
  }
  ShellOptions& options = std::get<ShellOptions>(parsed);
  if (options.push) {
    // Only a command line that did not come through run() names a file
    // here; the app does not open it.
    g_application_command_line_printerr(
        commandLine, "fjordpost: --push FILE is read by the command that is given it\n");
    return 2;
  }
  return std::move(options);
}

std::optional<std::string> ShellCommandLine::refusalOf(const ShellOptions& options) const {
  if (options.pushPayload) {
    const Result<Payload> read = pushPayloadFromText(*options.pushPayload);
    if (!read) {
      return "fjordpost: " + oneLine(read.error());
    }
    if (auto refusal = composer_.refusalOfPush(read.value())) {
      return "fjordpost: push payload refused: " + oneLine(*refusal);
    }
  }
  if (options.address) {
    const std::optional<Url> url = Url::fromWrittenText(*options.address);
    if (!url) {
      return "fjordpost: not an address: " + oneLine(*options.address);
    }
    if (auto refusal = composer_.refusalOfLink(*url)) {
      return "fjordpost: link refused: " + oneLine(*refusal) + ": " + oneLine(*options.address);
    }
  }
  return std::nullopt;
}

}  // namespace platform::gtk
