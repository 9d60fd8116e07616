#include "platform/BoundedJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace platform {
namespace {

std::string nested(std::size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

struct LimitCase {
  const char* name;
  std::string text;
  JsonLimits limits;
  std::optional<JsonRefusal> refusal;  // none: parses
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class BoundedJsonTest : public testing::TestWithParam<LimitCase> {};

TEST_P(BoundedJsonTest, ParsesOnlyWithinTheLimits) {
  const LimitCase& c = GetParam();
  const BoundedJson parsed = parseBoundedJson(c.text, c.limits);
  EXPECT_EQ(parsed.refusal, c.refusal);
  EXPECT_EQ(parsed.value.has_value(), !c.refusal.has_value());
}

const std::string kPayload = R"({"aps":{"alert":"Ny sak"},"url":"https://www.fjordpost.no/"})";

INSTANTIATE_TEST_SUITE_P(
    Limits, BoundedJsonTest,
    testing::Values(
        LimitCase{"Payload", kPayload, kPushPayloadLimits, std::nullopt},
        LimitCase{"AtTheDepthLimit", nested(64), kPushPayloadLimits, std::nullopt},
        LimitCase{"ObjectsAtTheDepthLimit",
                  [] {
                    std::string text;
                    for (int i = 0; i < 63; ++i) text += R"({"a":)";
                    return text + "{}" + std::string(63, '}');
                  }(),
                  kPushPayloadLimits, std::nullopt},
        LimitCase{"OneLevelTooDeep", nested(65), kPushPayloadLimits, JsonRefusal::TooDeep},
        LimitCase{"TwoHundredThousandDeep", nested(200000), {1 << 20, 64}, JsonRefusal::TooDeep},
        LimitCase{"DeepAndUnclosed", std::string(100000, '['), {1 << 20, 64}, JsonRefusal::TooDeep},
        LimitCase{"DeepObjectsInsideAnArray", "[" + nested(80, '{', '}') + "]", kPushPayloadLimits,
                  JsonRefusal::TooDeep},
        LimitCase{"BracketsInStringsDoNotCount",
                  R"({"a":")" + std::string(1000, '[') + R"(\"[[["})", kPushPayloadLimits,
                  std::nullopt},
        LimitCase{"EscapedBackslashEndsTheString", R"(["\\", [[]]])", {100, 3}, std::nullopt},
        LimitCase{"AtTheSizeLimit", "\"" + std::string(kPushPayloadMaxBytes - 2, 'a') + "\"",
                  kPushPayloadLimits, std::nullopt},
        LimitCase{"OneByteTooLarge", "\"" + std::string(kPushPayloadMaxBytes - 1, 'a') + "\"",
                  kPushPayloadLimits, JsonRefusal::TooLarge},
        LimitCase{"FiftyMegabytes", std::string(50 << 20, ' '), kPushPayloadLimits,
                  JsonRefusal::TooLarge},
        LimitCase{"Empty", "", kPushPayloadLimits, JsonRefusal::NotJson},
        LimitCase{"CutOff", R"({"aps":{"alert")", kPushPayloadLimits, JsonRefusal::NotJson},
        LimitCase{"ClosersOnly", std::string(100, ']'), kPushPayloadLimits, JsonRefusal::NotJson}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST(BoundedJsonValueTest, DepthOfABuiltValueIsCountedWithoutRecursion) {
  // Built by hand, as a test or another library might: far deeper than the
  // stack would take if the count recursed. Destruction is iterative too.
  nlohmann::json deep = nlohmann::json::array();
  for (int i = 0; i < 200000; ++i) {
    deep = nlohmann::json::array({std::move(deep)});
  }
  EXPECT_EQ(jsonValueDepth(deep, kJsonMaxDepth), kJsonMaxDepth + 1);
  EXPECT_EQ(jsonValueDepth(nlohmann::json::parse(nested(64)), kJsonMaxDepth), 64u);
  EXPECT_EQ(jsonValueDepth(nlohmann::json(3), kJsonMaxDepth), 0u);
}

TEST(BoundedJsonValueTest, RefusalsReadAsOneLine) {
  EXPECT_EQ("push payload " + std::string(describeRefusal(JsonRefusal::TooDeep)),
            "push payload nested too deeply");
  EXPECT_EQ(describeRefusal(JsonRefusal::TooLarge), "too large");
  EXPECT_EQ(describeRefusal(JsonRefusal::NotJson), "not JSON");
}

}  // namespace
}  // namespace platform
