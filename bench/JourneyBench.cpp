// A 10,000-command journey through the journey runner's driver: the reader's
// session on the simulated platform with the app's real core, parsed, run and
// printed line by line (to nowhere).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "app/AppDelegate.h"
#include "tools/journey/JourneyRunner.h"

namespace fjordpost::bench {
namespace {

constexpr int journeyCommands = 10000;

// One round of a reader's session from the front page and back to it: an
// article with its history, pull-to-refresh, the menu, sharing, the way back
// by a link, the logo, a second article left by the bar's back button, and a
// long stay in the background that reloads the front page.
constexpr std::array<std::string_view, 19> round{
    "tap https://www.fjordpost.no/sak/{}",
    "tap https://www.fjordpost.no/sak/{}/mer",
    "back",
    "forward",
    "pull",
    "menu",
    "menu",
    "share",
    "tap https://www.fjordpost.no/",
    "pull",
    "logo",
    "burger",
    "burger",
    "tap https://www.kystavisen.no/sport/{}",
    "navback",
    "background",
    "wait 700",
    "foreground",
    "tap \"https://www.fjordpost.no/?side={}\"",
};

std::string withNumber(std::string_view line, int number) {
  std::string text(line);
  if (auto at = text.find("{}"); at != std::string::npos) {
    text.replace(at, 2, std::to_string(number));
  }
  return text;
}

}  // namespace

std::string makeLongJourney() {
  std::string journey = "launch\n";
  for (int command = 1; command < journeyCommands; ++command) {
    const int index = (command - 1) % static_cast<int>(round.size());
    const int number = (command - 1) / static_cast<int>(round.size());
    journey += withNumber(round[static_cast<std::size_t>(index)], number);
    journey += '\n';
  }
  return journey;
}

journey::JourneyStatus runJourney(const std::string& text, std::ostream& out, std::ostream& err) {
  journey::JourneyRunner runner(
      [](platform::Platform& platform, MainStoryboard& storyboard) {
        return std::make_unique<AppDelegate>(platform, storyboard);
      },
      out, err);
  std::istringstream in(text);
  return runner.run(in);
}

namespace {

// Takes every character and keeps none.
class Discard final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void longJourney(benchmark::State& state) {
  const std::string text = makeLongJourney();
  Discard discard;
  std::ostream out(&discard);
  std::ostringstream err;
  for (auto _ : state) {
    if (runJourney(text, out, err) != journey::JourneyStatus::Passed) {
      state.SkipWithError(("the journey stopped: " + err.str()).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * journeyCommands);
}

}  // namespace

void registerJourneyBenchmarks() {
  benchmark::RegisterBenchmark("Journey/10000_commands", longJourney)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace fjordpost::bench
