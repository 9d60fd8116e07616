// The small text rules of the simulated platform: the trace's quoting and
// numbers, the engine's origins, the storage calls.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "platform/sim/SimAddress.h"
#include "platform/sim/SimReachability.h"
#include "platform/sim/SimScript.h"
#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"

namespace platform::sim {
namespace {

struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
std::string caseName(const testing::TestParamInfo<TextCase>& info) { return info.param.name; }

class QuoteTest : public testing::TestWithParam<TextCase> {};
TEST_P(QuoteTest, Quotes) { EXPECT_EQ(quote(GetParam().input), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(
    Trace, QuoteTest,
    testing::Values(TextCase{"Plain", "Frontpage", "\"Frontpage\""}, TextCase{"Empty", "", "\"\""},
                    TextCase{"QuoteInside", "say \"hi\"", "\"say \\\"hi\\\"\""},
                    TextCase{"Backslash", "a\\b", "\"a\\\\b\""},
                    TextCase{"BackslashBeforeQuote", "\\\"", "\"\\\\\\\"\""},
                    TextCase{"NewlineStaysOnOneLine", "a\nb", "\"a\\nb\""},
                    TextCase{"Utf8Untouched", "Du må ha internett", "\"Du må ha internett\""}),
    caseName);

struct NumberCase {
  const char* name;
  double value;
  std::string expected;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberTest : public testing::TestWithParam<NumberCase> {};
TEST_P(NumberTest, ShortestTextThatReadsBack) {
  const std::string text = number(GetParam().value);
  EXPECT_EQ(text, GetParam().expected);
  EXPECT_EQ(std::stod(text), GetParam().value == 0 ? 0.0 : GetParam().value);
}
INSTANTIATE_TEST_SUITE_P(
    Trace, NumberTest,
    testing::Values(NumberCase{"NegativeWhole", -10, "-10"}, NumberCase{"Whole", 536, "536"},
                    NumberCase{"Fraction", 0.3, "0.3"}, NumberCase{"Zero", 0, "0"},
                    NumberCase{"NegativeZero", -0.0, "0"}, NumberCase{"Twenty", 20.0, "20"},
                    NumberCase{"SumThatIsNotPointThree", 0.1 + 0.2, "0.30000000000000004"}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

class OriginTest : public testing::TestWithParam<TextCase> {};
TEST_P(OriginTest, NamesTheStorage) { EXPECT_EQ(originOf(GetParam().input), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(
    Engine, OriginTest,
    testing::Values(
        TextCase{"PathDropped", "https://www.fjordpost.no/a?b", "https://www.fjordpost.no"},
        TextCase{"CaseFolded", "HTTPS://WWW.FJORDPOST.NO/", "https://www.fjordpost.no"},
        TextCase{"PortKept", "http://fp.no:8080/x", "http://fp.no:8080"},
        TextCase{"SchemeSeparates", "http://www.fjordpost.no/", "http://www.fjordpost.no"},
        TextCase{"NoHost", "mailto:a@b", ""}, TextCase{"EmptyHost", "file:///x", ""}),
    caseName);

struct StorageCase {
  const char* name;
  std::string script;
  std::optional<StorageCall::Operation> operation;
  std::string key;
  std::string value;
};
void PrintTo(const StorageCase& c, std::ostream* os) { *os << c.name; }

class StorageCallTest : public testing::TestWithParam<StorageCase> {};
TEST_P(StorageCallTest, Reads) {
  const StorageCase& c = GetParam();
  auto call = parseStorageCall(c.script);
  ASSERT_EQ(call.has_value(), c.operation.has_value());
  if (call) {
    EXPECT_EQ(call->operation, *c.operation);
    EXPECT_EQ(call->key, c.key);
    EXPECT_EQ(call->value, c.value);
  }
}
using Op = StorageCall::Operation;
INSTANTIATE_TEST_SUITE_P(
    Engine, StorageCallTest,
    testing::Values(
        StorageCase{"AppSetItem",
                    "window.localStorage.setItem(\"fpApp\", \"6D92078A82464BA4AE5B76104861E7DC\");",
                    Op::SetItem, "fpApp", "6D92078A82464BA4AE5B76104861E7DC"},
        StorageCase{"AppRemoveItem", "window.localStorage.removeItem(\"fpApp\");", Op::RemoveItem,
                    "fpApp", ""},
        StorageCase{"GetItemNoSemicolon", "window.localStorage.getItem('fpApp')", Op::GetItem,
                    "fpApp", ""},
        StorageCase{"EscapedQuoteInValue", "window.localStorage.setItem(\"k\", \"a\\\"b\")",
                    Op::SetItem, "k", "a\"b"},
        StorageCase{"EmptyValue", "window.localStorage.setItem(\"k\",\"\");", Op::SetItem, "k", ""},
        StorageCase{"TrailingCode", "window.localStorage.setItem(\"k\", \"v\"); alert(1)",
                    std::nullopt, "", ""},
        StorageCase{"ValueNotAString", "window.localStorage.setItem(\"k\", v);", std::nullopt, "",
                    ""},
        StorageCase{"MissingValue", "window.localStorage.setItem(\"k\");", std::nullopt, "", ""},
        StorageCase{"Unterminated", "window.localStorage.getItem(\"k", std::nullopt, "", ""},
        StorageCase{"OtherScript", "document.title", std::nullopt, "", ""}),
    [](const testing::TestParamInfo<StorageCase>& info) { return info.param.name; });

struct NetworkCase {
  const char* name;
  NetworkState state;
  std::optional<std::uint32_t> flags;
};
void PrintTo(const NetworkCase& c, std::ostream* os) { *os << c.name; }

class ReachabilityTest : public testing::TestWithParam<NetworkCase> {};
TEST_P(ReachabilityTest, FlagsFollowTheNetworkWhenRead) {
  SimWorld world;
  SimReachability reachability(world);
  auto ref = reachability.createWithAddress({});
  ASSERT_NE(ref, nullptr);
  // The state at the moment of reading counts, not at creation.
  world.network = GetParam().state;
  EXPECT_EQ(ref->flags(), GetParam().flags);
}
INSTANTIATE_TEST_SUITE_P(
    World, ReachabilityTest,
    testing::Values(NetworkCase{"Online", NetworkState::Online, 2u},
                    NetworkCase{"Offline", NetworkState::Offline, 0u},
                    NetworkCase{"NeedsConnection", NetworkState::NeedsConnection, 6u},
                    NetworkCase{"Broken", NetworkState::Broken, std::nullopt}),
    [](const testing::TestParamInfo<NetworkCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::sim
