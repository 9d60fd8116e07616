// fjordpost-journey [FILE]: plays a reader's journey on the simulated
// platform with the app's real core and prints every effect it has.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "tools/journey/JourneyRunner.h"

namespace {

constexpr int kUsageError = static_cast<int>(fjordpost::journey::JourneyStatus::Unreadable);

// A command line the runner cannot use: a usage error like an unreadable
// line (status 2), but with no line to name.
int usageError(const std::string& reason) {
  std::cerr << "fjordpost-journey: " << reason << "\nusage: fjordpost-journey [FILE]\n";
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Plays a reader's journey on the simulated platform and prints every effect."};
  std::string file;
  cli.add_option("FILE", file, "the journey (standard input when absent)");
  // What is left over is judged here, to say which mistake it is.
  cli.allow_extras();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    return usageError(error.what());
  }
  for (const std::string& extra : cli.remaining()) {
    if (extra.size() > 1 && extra.front() == '-') {
      return usageError("no such option: " + extra);
    }
  }
  if (!cli.remaining().empty()) {
    return usageError("one journey file at most");
  }

  std::ifstream opened;
  std::istream* journey = &std::cin;
  if (!file.empty()) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
      return usageError(file + " is a folder, not a journey file");
    }
    opened.open(file);
    if (!opened) {
      std::cerr << file << ": cannot be read\n";
      return static_cast<int>(fjordpost::journey::JourneyStatus::Unreadable);
    }
    journey = &opened;
  }

  std::ios::sync_with_stdio(false);
  fjordpost::journey::JourneyRunner runner(
      [](platform::Platform& platform, fjordpost::MainStoryboard& storyboard) {
        return std::make_unique<fjordpost::AppDelegate>(platform, storyboard);
      },
      std::cout, std::cerr);
  return static_cast<int>(runner.run(*journey));
}
