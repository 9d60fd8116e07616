#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gtk/desktop/NetworkReachability.h"

namespace platform::gtk {

// Which executable reads the command line. The app takes what a reader
// may ask for; the test shell (`fjordpost-test-shell`, never installed) also
// takes its drivers' options (--journey, --shots) and the demo's
// request logs (--demo-log, --backend-log), which the app refuses as unknown
// options.
enum class ShellProgram { App, TestShell };

// What one `fjordpost` command line asks for. The same form serves the
// first instance (the launch) and later ones, whose addresses and pushes go
// to the instance that runs.
struct ShellOptions {
  std::optional<std::string> address;         // ADDRESS: a deep link
  std::optional<std::filesystem::path> push;  // --push FILE.json
  // --push-payload JSON: what `--push FILE` hands to the running app, the
  // file read and checked by the command that was given it.
  std::optional<std::string> pushPayload;
  bool demo = false;  // --demo
  // --background: no window, only the receiver (the autostart entry's), when
  // the reader has "Motta varsler når vinduet er lukket" on.
  bool background = false;
  std::optional<std::filesystem::path> trace;  // --trace FILE (FJORDPOST_TRACE)
  // The test shell's alone.
  std::optional<std::string> journey;            // --journey FILE ("-": standard input)
  std::optional<std::filesystem::path> shots;    // --shots DIR: the journey's pictures
  std::optional<std::filesystem::path> demoLog;  // --demo-log FILE
  // --backend-log FILE: the demo's service backend's request log, written
  // when the app ends.
  std::optional<std::filesystem::path> backendLog;
  std::optional<std::string> systemVersion;       // --system-version TEXT
  std::optional<NetworkCondition> network;        // --network online|limited|offline
  std::optional<std::pair<int, int>> windowSize;  // --window-size WxH
};

// A command line the app answers with a text instead of running.
struct ShellOptionsError {
  enum class Kind {
    Refused,  // a wrong option or value: the reason, status 2
    Help,     // --help: the usage text, status 0
    Version,  // --version: the program's name and version, status 0
  };
  std::string message;
  Kind kind = Kind::Refused;
};

// Parses the arguments after the program name.
std::variant<ShellOptions, ShellOptionsError> parseShellOptions(
    const std::vector<std::string>& arguments, ShellProgram program);

// Answers --help, --version and a wrong command line, which need no display,
// before the toolkit opens one: writes the text (help and version to
// `out`, a refusal to `err`) and gives the exit status. Gives nothing when
// the arguments (after the program name) are for the app to run with.
std::optional<int> answerWithoutDisplay(const std::vector<std::string>& arguments,
                                        ShellProgram program, std::FILE* out, std::FILE* err);

}  // namespace platform::gtk
