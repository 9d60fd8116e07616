// The core's micro-benchmarks on the simulated platform. Before anything is
// timed, every benchmark's fixture is checked to do what its name says, so a
// change in the core cannot quietly turn a row into a measure of another path.
#include <benchmark/benchmark.h>

#include <iostream>
#include <ostream>
#include <sstream>
#include <string>

#include "bench/PolicyCases.h"
#include "platform/Url.h"
#include "tools/journey/JourneyRunner.h"

namespace fjordpost::bench {
void registerPolicyBenchmarks();
void registerHostBenchmarks();
void registerJourneyBenchmarks();
std::string makeLongJourney();
journey::JourneyStatus runJourney(const std::string& text, std::ostream& out, std::ostream& err);
}  // namespace fjordpost::bench

namespace {

bool fixturesHold() {
  using namespace fjordpost;
  bool holds = true;
  for (const bench::PolicyCase& row : bench::policyCases()) {
    auto url = platform::Url::fromString(row.address);
    if (!url) {
      std::cerr << row.name << ": the address does not parse\n";
      holds = false;
      continue;
    }
    if (decideFrontPageNavigation(*url, row.type, row.menu) != row.home ||
        decideArticleNavigation(*url, row.type, row.menu, AskingView::Page) != row.article) {
      std::cerr << row.name << ": the policies no longer decide as the row says\n";
      holds = false;
    }
  }
  std::ostringstream out;
  std::ostringstream err;
  if (bench::runJourney(bench::makeLongJourney(), out, err) != journey::JourneyStatus::Passed) {
    std::cerr << "the long journey stopped: " << err.str();
    holds = false;
  }
  return holds;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  if (!fixturesHold()) {
    return 1;
  }
  fjordpost::bench::registerPolicyBenchmarks();
  fjordpost::bench::registerHostBenchmarks();
  fjordpost::bench::registerJourneyBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
