// The host tests, per call, for plain ASCII hosts and for hosts outside ASCII,
// which are compared in canonical form.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "screens/Shared.h"

namespace fjordpost::bench {
namespace {

struct HostCase {
  std::string_view name;
  std::string_view host;
};

constexpr std::array hostCases{
    HostCase{"ascii_main_site", "www.fjordpost.no"},
    HostCase{"ascii_short_domain", "fp.no"},
    HostCase{"ascii_sister_site", "www.kystavisen.no"},
    // The last row of the table: every suffix is tried.
    HostCase{"ascii_developer_domain", "beta.fpdev.no"},
    HostCase{"ascii_foreign", "www.example.com"},
    HostCase{"ascii_capitals", "WWW.FJORDPOST.NO"},
    HostCase{"non_ascii_main_site", "bl\u00e5b\u00e6r.fjordpost.no"},
    // The same letter written with a combining ring.
    HostCase{"non_ascii_decomposed", "bla\u030ab\u00e6r.fjordpost.no"},
    HostCase{"non_ascii_foreign", "www.\u00e5lesundsposten.no"},
};

void isSiteHost(benchmark::State& state, std::string_view host) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Shared::isSiteHost(host));
  }
}

void isMainSiteHost(benchmark::State& state, std::string_view host) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Shared::isMainSiteHost(host));
  }
}

}  // namespace

void registerHostBenchmarks() {
  for (const HostCase& row : hostCases) {
    const std::string name(row.name);
    benchmark::RegisterBenchmark(("IsSiteHost/" + name).c_str(), isSiteHost, row.host);
    benchmark::RegisterBenchmark(("IsMainSiteHost/" + name).c_str(), isMainSiteHost, row.host);
  }
  benchmark::RegisterBenchmark("IsMainSiteHost/absent", [](benchmark::State& state) {
    for (auto _ : state) {
      benchmark::DoNotOptimize(Shared::isMainSiteHost(std::nullopt));
    }
  });
}

}  // namespace fjordpost::bench
