#include "app/DeepLink.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace fjordpost {
namespace {

struct DeepLinkCase {
  const char* name;
  const char* link;
  std::optional<std::string> article;
};

void PrintTo(const DeepLinkCase& c, std::ostream* os) { *os << c.name; }

class DeepLinkAddressTest : public testing::TestWithParam<DeepLinkCase> {};

TEST_P(DeepLinkAddressTest, GivesArticleAddressOrRefuses) {
  const DeepLinkCase& c = GetParam();
  EXPECT_EQ(articleAddressOfDeepLink(c.link), c.article);
  // A refusal always says why; an opened link has no reason.
  EXPECT_EQ(deepLinkRefusal(c.link).has_value(), !c.article.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DeepLinkAddressTest,
    testing::Values(
        DeepLinkCase{"FullAddress", "no.fp.fpnosnarvei://https://www.fjordpost.no/nyheter/a?x=1#b",
                     "https://www.fjordpost.no/nyheter/a?x=1#b"},
        DeepLinkCase{"NothingAfterPrefix", "no.fp.fpnosnarvei://", ""},
        // Written as a browser writes it: UTF-8 percent-escapes, capital hex.
        DeepLinkCase{"LettersOutsideAscii",
                     "no.fp.fpnosnarvei://https://www.fjordpost.no/sak/blåbær",
                     "https://www.fjordpost.no/sak/bl%C3%A5b%C3%A6r"},
        DeepLinkCase{"Space", "no.fp.fpnosnarvei://https://www.fjordpost.no/sak/ny skole",
                     "https://www.fjordpost.no/sak/ny%20skole"},
        DeepLinkCase{"AlreadyEscapedStays",
                     "no.fp.fpnosnarvei://https://www.fjordpost.no/sak/bl%C3%A5b%C3%A6r",
                     "https://www.fjordpost.no/sak/bl%C3%A5b%C3%A6r"},
        DeepLinkCase{"EscapedFileAddressStillRefused", "no.fp.fpnosnarvei://file:///blåbær",
                     std::nullopt},
        // The article's host in its ASCII form, as a browser asks for it; the
        // platform hands the link over with that host escaped, as part of
        // the link's path.
        DeepLinkCase{"HostWithNorwegianLetters",
                     "no.fp.fpnosnarvei://https://blåbær.fjordpost.no/sak/blåbær",
                     "https://xn--blbr-roah.fjordpost.no/sak/bl%C3%A5b%C3%A6r"},
        DeepLinkCase{"EscapedHostWithNorwegianLetters",
                     "no.fp.fpnosnarvei://https://bl%C3%A5b%C3%A6r.fjordpost.no/sak/1",
                     "https://xn--blbr-roah.fjordpost.no/sak/1"},
        DeepLinkCase{"HostWithoutAsciiForm",
                     "no.fp.fpnosnarvei://https://bl%FFr.fjordpost.no/sak/1", std::nullopt},
        DeepLinkCase{"PrefixTwice", "no.fp.fpnosnarvei://no.fp.fpnosnarvei://http://fp.no/a",
                     "http://fp.no/a"},
        DeepLinkCase{"PrefixInsideAddress", "https://fp.no/no.fp.fpnosnarvei://a",
                     "https://fp.no/a"},
        DeepLinkCase{"Capitals", "NO.FP.FPNOSNARVEI://https://fp.no/a", std::nullopt},
        DeepLinkCase{"Empty", "", std::nullopt},
        DeepLinkCase{"OtherScheme", "https://fp.no/a", std::nullopt},
        DeepLinkCase{"FileAddress", "no.fp.fpnosnarvei://file:///etc/passwd", std::nullopt},
        DeepLinkCase{"JavascriptAddress", "no.fp.fpnosnarvei://javascript:alert(1)", std::nullopt},
        DeepLinkCase{"DataAddress", "no.fp.fpnosnarvei://data:text/html,x", std::nullopt},
        DeepLinkCase{"UserInfoBeforeAnotherHost",
                     "no.fp.fpnosnarvei://https://www.fjordpost.no@127.0.0.1:47111/phish",
                     std::nullopt},
        DeepLinkCase{"UserAndPassword", "no.fp.fpnosnarvei://http://a:b@www.fjordpost.no/",
                     std::nullopt},
        // Removing the inner prefix joins "no.fp.fp" and "nosnarvei://" into a
        // new prefix, which stays: the address is then not a web page.
        DeepLinkCase{"RemovalDoesNotRescan",
                     "no.fp.fpno.fp.fpnosnarvei://nosnarvei://https://fp.no/a", std::nullopt}),
    [](const testing::TestParamInfo<DeepLinkCase>& info) { return info.param.name; });

TEST(DeepLinkRefusalTest, SaysWhyInTheWordsTheCommandPrints) {
  EXPECT_EQ(deepLinkRefusal(""), "the link is empty");
  EXPECT_EQ(deepLinkRefusal("javascript:alert(1)"),
            "not a link for the app (no.fp.fpnosnarvei://...)");
  EXPECT_EQ(deepLinkRefusal("no.fp.fpnosnarvei://file:///etc/passwd"),
            "the article address is not an http or https address");
  EXPECT_EQ(deepLinkRefusal("no.fp.fpnosnarvei://https://www.fjordpost.no@127.0.0.1:47111/phish"),
            "the article address names a user before its host");
  EXPECT_EQ(deepLinkRefusal("no.fp.fpnosnarvei://https://bl%FFr.fjordpost.no/sak/1"),
            "the article address's host has no ASCII form");
}

TEST(RemoveOccurrencesTest, ScansOnceFromTheLeft) {
  EXPECT_EQ(removeOccurrences("abXYcdXYXY", "XY"), "abcd");
  EXPECT_EQ(removeOccurrences("aXXYY", "XY"), "aXY");
  EXPECT_EQ(removeOccurrences("none", "XY"), "none");
  EXPECT_EQ(removeOccurrences("", "XY"), "");
}

}  // namespace
}  // namespace fjordpost
