#include "screens/Shared.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Reachability.h"

namespace fjordpost {
namespace {

struct HostCase {
  const char* name;
  std::string host;
  bool siteHost;
  bool mainSiteHost;
};

void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

class HostTest : public testing::TestWithParam<HostCase> {};

TEST_P(HostTest, ClassifiesHost) {
  const HostCase& c = GetParam();
  EXPECT_EQ(Shared::isSiteHost(c.host), c.siteHost);
  EXPECT_EQ(Shared::isMainSiteHost(c.host), c.mainSiteHost);
}

// "e\xCC\x81" is e followed by a combining acute accent; "\xC3\xA9" is the
// precomposed letter.
INSTANTIATE_TEST_SUITE_P(
    Shared, HostTest,
    testing::Values(HostCase{"MainFullDomain", "fjordpost.no", true, true},
                    HostCase{"MainShortDomain", "fp.no", true, true},
                    HostCase{"WwwSubdomain", "www.fjordpost.no", true, true},
                    HostCase{"DeepSubdomain", "a.b.fp.no", true, true},
                    HostCase{"MobileSubdomainShort", "m.fp.no", true, true},
                    // Letters glued in front make a name anyone can register.
                    HostCase{"GluedLetters", "xfjordpost.no", false, false},
                    HostCase{"GluedLettersShort", "xfp.no", false, false},
                    HostCase{"GluedWord", "evilfjordpost.no", false, false},
                    HostCase{"GluedWordShort", "shopfp.no", false, false},
                    HostCase{"GluedBeforeSister", "notfjordbladet.no", false, false},
                    HostCase{"GluedUnderSubdomain", "www.xfp.no", false, false},
                    HostCase{"HyphenIsNoBoundary", "my-fp.no", false, false},
                    // A glued name under a family domain is still that domain's.
                    HostCase{"GluedNameUnderDomain", "xfp.fp.no", true, true},
                    HostCase{"FirstSister", "www.fjordbladet.no", true, false},
                    HostCase{"SecondSister", "kystavisen.no", true, false},
                    HostCase{"ThirdSister", "dalposten.no", true, false},
                    HostCase{"FourthSister", "havnebladet.no", true, false},
                    HostCase{"FifthSister", "m.sundnytt.no", true, false},
                    HostCase{"DeveloperDomain", "test.fpdev.no", true, false},
                    // Host names compare without regard to case, and one
                    // trailing dot names the same host; an empty label
                    // makes no host name at all.
                    HostCase{"Capitals", "WWW.FJORDPOST.NO", true, true},
                    HostCase{"CapitalSister", "Www.FjordBladet.No", true, false},
                    HostCase{"TrailingDot", "www.fjordpost.no.", true, true},
                    HostCase{"CapitalsAndTrailingDot", "FP.NO.", true, true},
                    HostCase{"TwoTrailingDots", "fjordpost.no..", false, false},
                    HostCase{"EmptyLabel", "www..fjordpost.no", false, false},
                    HostCase{"LeadingDot", ".fjordpost.no", false, false},
                    HostCase{"OnlyADot", ".", false, false},
                    HostCase{"CapitalGluedLetters", "XFP.NO", false, false},
                    HostCase{"ContainedNotEnding", "fjordpost.no.evil.com", false, false},
                    HostCase{"Foreign", "example.com", false, false},
                    HostCase{"Empty", "", false, false},
                    HostCase{"ShorterThanSuffix", "no", false, false},
                    HostCase{"SuffixWithoutTld", "fjordpost", false, false}),
    [](const testing::TestParamInfo<HostCase>& info) { return info.param.name; });

TEST(SharedTest, AbsentHostIsNotMainSite) { EXPECT_FALSE(Shared::isMainSiteHost(std::nullopt)); }

TEST(SharedTest, CanonicallyEquivalentSpellingsMatch) {
  EXPECT_TRUE(Shared::hostIsInDomain("www.caf\xC3\xA9.no", "cafe\xCC\x81.no"));
  EXPECT_TRUE(Shared::hostIsInDomain("www.cafe\xCC\x81.no", "caf\xC3\xA9.no"));
  EXPECT_TRUE(Shared::hostIsInDomain("cafe\xCC\x81.no", "caf\xC3\xA9.no"));
  EXPECT_FALSE(Shared::hostIsInDomain("www.cafe.no", "caf\xC3\xA9.no"));
  // Composed, the glued letter is still glued: no boundary.
  EXPECT_FALSE(
      Shared::hostIsInDomain("\xC3\xA5"
                             "caf\xC3\xA9.no",
                             "cafe\xCC\x81.no"));
}

TEST(SharedTest, InvalidUtf8IsComparedAsItStands) {
  EXPECT_FALSE(Shared::isSiteHost("\xFF\xFE"));
  EXPECT_TRUE(Shared::hostIsInDomain("\xFF.go.no", "go.no"));
  EXPECT_FALSE(Shared::hostIsInDomain("\xFFgo.no", "go.no"));
  EXPECT_TRUE(Shared::isMainSiteHost("\xFF.fp.no"));
  EXPECT_FALSE(
      Shared::isMainSiteHost("\xFF"
                             "fp.no"));
}

TEST(SharedTest, DomainTableKeepsItsOrderAndIsBuiltOnceUnderRaces) {
  std::vector<const std::vector<std::string>*> seen(8);
  std::vector<std::thread> threads;
  for (auto& slot : seen) {
    threads.emplace_back([&slot] { slot = &Shared::siteDomains(); });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (auto* table : seen) {
    EXPECT_EQ(table, seen.front());
  }
  EXPECT_EQ(
      Shared::siteDomains(),
      (std::vector<std::string>{"fjordpost.no", "fjordbladet.no", "fp.no", "kystavisen.no",
                                "dalposten.no", "havnebladet.no", "sundnytt.no", "fpdev.no"}));
}

// Answers the flags it is given and records the address it was asked about.
class FixedReachability : public platform::Reachability {
 public:
  FixedReachability(bool creates, std::optional<std::uint32_t> flags)
      : creates_(creates), flags_(flags) {}

  std::unique_ptr<platform::ReachabilityRef> createWithAddress(
      const platform::SocketAddress& address) override {
    asked = address;
    if (!creates_) {
      return nullptr;
    }
    return std::make_unique<Ref>(flags_);
  }

  platform::SocketAddress asked{};

 private:
  struct Ref : platform::ReachabilityRef {
    explicit Ref(std::optional<std::uint32_t> f) : value(f) {}
    std::optional<std::uint32_t> flags() override { return value; }
    std::optional<std::uint32_t> value;
  };
  bool creates_;
  std::optional<std::uint32_t> flags_;
};

struct ReachabilityCase {
  const char* name;
  bool creates;
  std::optional<std::uint32_t> flags;
  bool connected;
};

void PrintTo(const ReachabilityCase& c, std::ostream* os) { *os << c.name; }

class ConnectivityTest : public testing::TestWithParam<ReachabilityCase> {};

TEST_P(ConnectivityTest, ReadsTheTwoFlags) {
  const ReachabilityCase& c = GetParam();
  FixedReachability reachability(c.creates, c.flags);
  EXPECT_EQ(Shared::isConnectedToNetwork(reachability), c.connected);
  platform::SocketAddress zero{};
  zero[0] = 16;
  zero[1] = 2;
  EXPECT_EQ(reachability.asked, zero);
}

INSTANTIATE_TEST_SUITE_P(
    Shared, ConnectivityTest,
    testing::Values(ReachabilityCase{"Reachable", true, 2u, true},
                    ReachabilityCase{"ReachableOverCellular", true, 2u | 0x40000u, true},
                    ReachabilityCase{"ReachableTransient", true, 3u, true},
                    ReachabilityCase{"NotReachable", true, 0u, false},
                    ReachabilityCase{"ConnectionRequiredOnly", true, 4u, false},
                    ReachabilityCase{"ReachableButConnectionRequired", true, 6u, false},
                    ReachabilityCase{"FlagQueryFails", true, std::nullopt, false},
                    ReachabilityCase{"NoReference", false, std::nullopt, false}),
    [](const testing::TestParamInfo<ReachabilityCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fjordpost
