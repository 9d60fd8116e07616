#include "platform/gtk/desktop/KeptPushes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::gtk {
namespace {

// The names of what is kept, in the order it would be offered.
std::vector<std::string> names(KeptPushes& kept) {
  std::vector<std::string> out;
  for (const KeptPushes::Push& push : kept.takeAll()) {
    out.push_back(push.notification + ":" + push.text);
  }
  return out;
}

struct KeptCase {
  const char* name;
  // Each step: "+name:text" keeps, "-name" withdraws.
  std::vector<std::string> steps;
  std::vector<std::string> offered;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptPushesTest : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptPushesTest, OffersWhatIsStillMeantInTheOrderItCame) {
  KeptPushes kept;
  for (const std::string& step : GetParam().steps) {
    if (step[0] == '+') {
      auto colon = step.find(':');
      kept.keep({step.substr(1, colon - 1), Payload::object(), step.substr(colon + 1)});
    } else {
      kept.withdraw(step.substr(1));
    }
  }
  EXPECT_EQ(names(kept), GetParam().offered);
  EXPECT_TRUE(kept.empty()) << "taken once";
}

TEST(KeptPushesOpenedTest, APushOpenedFromOutsideIsNotOfferedAgain) {
  KeptPushes kept;
  kept.keep({"a", Payload{{"url", "https://fp.no/a"}}, "1"});
  kept.keep({"b", Payload{{"url", "https://fp.no/b"}}, "2"});
  kept.forget(Payload{{"url", "https://fp.no/a"}});
  EXPECT_EQ(names(kept), std::vector<std::string>{"b:2"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KeptPushesTest,
    testing::Values(
        KeptCase{"Nothing", {}, {}}, KeptCase{"InOrder", {"+a:1", "+b:2"}, {"a:1", "b:2"}},
        KeptCase{"ALaterPushOfTheSameNotificationReplacesItsEarlierOne",
                 {"+a:1", "+b:2", "+a:3"},
                 {"b:2", "a:3"}},
        KeptCase{"AWithdrawnNotificationIsNotOffered", {"+a:1", "+b:2", "-a", "-c"}, {"b:2"}},
        KeptCase{"ABurstKeepsTheNewest",
                 {"+a:1", "+b:2", "+c:3", "+d:4", "+e:5"},
                 {"c:3", "d:4", "e:5"}}),
    [](const testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::gtk
