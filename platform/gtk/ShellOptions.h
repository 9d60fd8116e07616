#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gtk/NetworkReachability.h"

namespace platform::gtk {

// What one `fjordpost` command line asks for. The same form serves the
// first instance (the launch) and later ones, whose addresses and pushes go
// to the instance that runs.
struct ShellOptions {
  std::optional<std::string> address;              // ADDRESS: a deep link
  std::optional<std::filesystem::path> push;       // --push FILE.json
  bool demo = false;                               // --demo
  std::optional<std::filesystem::path> tour;       // --tour DIR: screenshots
  std::optional<std::filesystem::path> tourSteps;  // --tour-steps FILE
  std::optional<std::filesystem::path> trace;      // --trace FILE (FJORDPOST_TRACE)
  std::optional<std::filesystem::path> demoLog;    // --demo-log FILE
  std::optional<std::string> systemVersion;        // --system-version TEXT
  std::optional<NetworkCondition> network;         // --network online|limited|offline
  std::optional<std::pair<int, int>> windowSize;   // --window-size WxH
};

struct ShellOptionsError {
  std::string message;
  bool help = false;  // the user asked for the usage text
};

// Parses the arguments after the program name.
std::variant<ShellOptions, ShellOptionsError> parseShellOptions(
    const std::vector<std::string>& arguments);

}  // namespace platform::gtk
