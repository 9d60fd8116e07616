#include "platform/gtk/ShellOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "fjordpost/Settings.h"
#include "platform/OneLine.h"

namespace platform::gtk {

std::variant<ShellOptions, ShellOptionsError> parseShellOptions(
    const std::vector<std::string>& arguments, ShellProgram program) {
  ShellOptions options;
  CLI::App parser("Fjordpost: the newspaper's app", "fjordpost");
  std::string address;
  std::string push;
  std::string pushPayload;
  std::string trace;
  std::string journey;
  std::string shots;
  std::string demoLog;
  std::string backendLog;
  std::string systemVersion;
  std::string network;
  std::string windowSize;
  parser.add_option("ADDRESS", address, "an address for the app (no.fp.fpnosnarvei://...)");
  parser.add_option("--push", push, "deliver the push payload in FILE.json to the app")
      ->type_name("FILE.json");
  parser.add_option("--push-payload", pushPayload, "deliver the push payload JSON to the app")
      ->group("");
  parser.add_flag("--demo", options.demo, "play the newspaper's sites from a local server");
  parser.add_flag("--background", options.background,
                  "start with no window, to receive notifications (the autostart entry's)");
  parser.add_option("--trace", trace, "write the platform's trace lines to FILE")
      ->type_name("FILE");
  if (program == ShellProgram::TestShell) {
    parser
        .add_option("--journey", journey,
                    "play the journey in FILE (- for standard input) and check it")
        ->type_name("FILE");
    parser.add_option("--shots", shots, "write the journey's shots to DIR as NAME.png")
        ->type_name("DIR");
    parser.add_option("--demo-log", demoLog, "write the demo site's request log to FILE")
        ->type_name("FILE");
    parser
        .add_option("--backend-log", backendLog,
                    "write what the demo's service backend received to FILE, at the end")
        ->type_name("FILE");
  }
  parser.add_option("--system-version", systemVersion, "the system version the app sees");
  parser.add_option("--network", network, "online, limited or offline instead of the monitor")
      ->check(CLI::IsMember({"online", "limited", "offline"}));
  parser.add_option("--window-size", windowSize, "the window's first size, WIDTHxHEIGHT");
  parser.set_version_flag("--version", "fjordpost " + std::string(fjordpost::settings::appVersion),
                          "print the version and end");

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    parser.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return ShellOptionsError{parser.help(), ShellOptionsError::Kind::Help};
  } catch (const CLI::CallForVersion& version) {
    return ShellOptionsError{version.what(), ShellOptionsError::Kind::Version};
  } catch (const CLI::ParseError& error) {
    return ShellOptionsError{error.what()};
  }
  auto set = [](const std::string& text, auto& target) {
    if (!text.empty()) {
      target = text;
    }
  };
  set(address, options.address);
  set(pushPayload, options.pushPayload);
  if (!push.empty()) {
    options.push = push;
  }
  if (!trace.empty()) {
    options.trace = trace;
  }
  set(journey, options.journey);
  if (!shots.empty()) {
    options.shots = shots;
  }
  if (!demoLog.empty()) {
    options.demoLog = demoLog;
  }
  if (!backendLog.empty()) {
    options.backendLog = backendLog;
  }
  set(systemVersion, options.systemVersion);
  if (network == "online") {
    options.network = NetworkCondition::Full;
  } else if (network == "limited") {
    options.network = NetworkCondition::Limited;
  } else if (network == "offline") {
    options.network = NetworkCondition::Offline;
  }
  if (!windowSize.empty()) {
    int width = 0;
    int height = 0;
    char x = 0;
    if (std::sscanf(windowSize.c_str(), "%d%c%d", &width, &x, &height) != 3 || x != 'x' ||
        width < 200 || height < 200 || width > 8000 || height > 8000) {
      return ShellOptionsError{"--window-size: expected WIDTHxHEIGHT, e.g. 400x760"};
    }
    options.windowSize = std::make_pair(width, height);
  }
  if (options.push && options.pushPayload) {
    return ShellOptionsError{"--push and --push-payload: one payload at a time"};
  }
  if (options.journey && !options.demo) {
    return ShellOptionsError{"--journey needs --demo"};
  }
  if (options.shots && !options.journey) {
    return ShellOptionsError{"--shots needs --journey"};
  }
  return options;
}

std::optional<int> answerWithoutDisplay(const std::vector<std::string>& arguments,
                                        ShellProgram program, std::FILE* out, std::FILE* err) {
  auto parsed = parseShellOptions(arguments, program);
  auto* answer = std::get_if<ShellOptionsError>(&parsed);
  if (!answer) {
    return std::nullopt;
  }
  std::string text = answer->message;
  if (answer->kind == ShellOptionsError::Kind::Refused) {
    // One line, whatever the arguments held.
    while (!text.empty() && text.back() == '\n') {
      text.pop_back();
    }
    std::fprintf(err, "fjordpost: %s (try 'fjordpost --help')\n", oneLine(text).c_str());
    return 2;
  }
  if (!text.empty() && text.back() != '\n') {
    text += '\n';
  }
  std::fputs(text.c_str(), out);
  return 0;
}

}  // namespace platform::gtk
