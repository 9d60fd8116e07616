// fjordpost-journey [FILE]: plays a reader's journey on the simulated
// platform with the app's real core and prints every effect it has.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "tools/journey/JourneyRunner.h"

int main(int argc, char** argv) {
  CLI::App cli{"Plays a reader's journey on the simulated platform and prints every effect."};
  std::string file;
  cli.add_option("FILE", file, "the journey (standard input when absent)");
  CLI11_PARSE(cli, argc, argv);

  std::ifstream opened;
  std::istream* journey = &std::cin;
  if (!file.empty()) {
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
