#include "platform/Url.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

#include "platform/UrlRequest.h"

namespace platform {
namespace {

struct UrlCase {
  const char* name;
  std::string text;
  std::optional<std::string> host;
  std::string path;
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class UrlPartsTest : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlPartsTest, ReportsParts) {
  const UrlCase& c = GetParam();
  auto url = Url::fromString(c.text);
  ASSERT_TRUE(url);
  EXPECT_EQ(url->absoluteString(), c.text);
  EXPECT_EQ(url->host(), c.host);
  EXPECT_EQ(url->path(), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Url, UrlPartsTest,
    testing::Values(
        UrlCase{"NoPath", "http://www.fjordpost.no", "www.fjordpost.no", ""},
        UrlCase{"Root", "https://www.fjordpost.no/", "www.fjordpost.no", "/"},
        UrlCase{"QueryAfterRoot", "https://www.fjordpost.no/?a=1", "www.fjordpost.no", "/"},
        UrlCase{"FragmentAfterRoot", "https://www.fjordpost.no/#top", "www.fjordpost.no", "/"},
        UrlCase{"QueryWithoutPath", "http://fp.no?x", "fp.no", ""},
        UrlCase{"Port", "http://fp.no:8080/a/b", "fp.no", "/a/b"},
        UrlCase{"CaseKept", "HTTP://WWW.Fjordpost.NO/X", "WWW.Fjordpost.NO", "/X"},
        UrlCase{"Mailto", "mailto:desk@fjordpost.no", std::nullopt, "desk@fjordpost.no"},
        UrlCase{"Tel", "tel:+4712345678", std::nullopt, "+4712345678"},
        UrlCase{"AboutBlank", "about:blank", std::nullopt, "blank"},
        UrlCase{"EmptyHost", "file:///etc/hosts", "", "/etc/hosts"},
        UrlCase{"Ipv6", "http://[::1]:8080/", "::1", "/"},
        UrlCase{"PercentDecodedPath", "http://fp.no/a%20b", "fp.no", "/a b"},
        UrlCase{"DeepLinkForm", "no.fp.fpnosnarvei://http://www.fjordpost.no/a", "http",
                "//www.fjordpost.no/a"},
        UrlCase{"Empty", "", std::nullopt, ""}),
    [](const testing::TestParamInfo<UrlCase>& info) { return info.param.name; });

TEST(UrlTest, TextThatIsNotAUrlGivesNoAddress) {
  for (const char* text : {"http://exa mple.com/", "http://[::1/", "%zz", "http://fp.no/\x01"}) {
    EXPECT_FALSE(Url::fromString(text)) << text;
  }
}

struct WrittenCase {
  const char* name;
  const char* written;
  const char* escaped;
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

class WrittenTextTest : public testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenTextTest, EscapesLettersOutsideAsciiAndSpacesOnly) {
  const WrittenCase& c = GetParam();
  EXPECT_EQ(withEscapedNonAsciiAndSpaces(c.written), c.escaped);
  // Escaping twice changes nothing more.
  EXPECT_EQ(withEscapedNonAsciiAndSpaces(c.escaped), c.escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Url, WrittenTextTest,
    testing::Values(
        WrittenCase{"NorwegianLetters", "https://fp.no/sak/blåbær",
                    "https://fp.no/sak/bl%C3%A5b%C3%A6r"},
        WrittenCase{"CapitalLetters", "https://fp.no/ÆØÅ", "https://fp.no/%C3%86%C3%98%C3%85"},
        WrittenCase{"Space", "https://fp.no/ny skole?q=a b", "https://fp.no/ny%20skole?q=a%20b"},
        WrittenCase{"AsciiUnchanged", "https://fp.no/a?b=1&c=%2F#d", "https://fp.no/a?b=1&c=%2F#d"},
        // Only spaces and bytes outside ASCII: other characters an address
        // cannot hold stay, and such text stays no address.
        WrittenCase{"OtherCharactersStay", "https://fp.no/<a>\t\"", "https://fp.no/<a>\t\""},
        WrittenCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<WrittenCase>& info) { return info.param.name; });

TEST(UrlTest, WrittenTextIsReadAsABrowserReadsIt) {
  auto url = Url::fromWrittenText("https://www.fjordpost.no/sak/blåbær");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->absoluteString(), "https://www.fjordpost.no/sak/bl%C3%A5b%C3%A6r");
  EXPECT_EQ(url->path(), "/sak/blåbær");
  EXPECT_FALSE(Url::fromString("https://www.fjordpost.no/sak/ny skole"));
  EXPECT_TRUE(Url::fromWrittenText("https://www.fjordpost.no/sak/ny skole"));
  EXPECT_FALSE(Url::fromWrittenText("https://fp.no/<a>"));
}

TEST(UrlTest, HttpOrHttpsIgnoresCase) {
  EXPECT_TRUE(Url::fromString("HTTPS://fp.no/")->isHttpOrHttps());
  EXPECT_TRUE(Url::fromString("http://fp.no/")->isHttpOrHttps());
  EXPECT_FALSE(Url::fromString("file:///x")->isHttpOrHttps());
  EXPECT_FALSE(Url::fromString("javascript:alert(1)")->isHttpOrHttps());
  EXPECT_FALSE(Url::fromString("/relative")->isHttpOrHttps());
}

TEST(UrlRequestTest, CopyKeepsAddressAndFields) {
  UrlRequest request(*Url::fromString("https://www.fjordpost.no/"));
  request.setValue("true", "fjordpost_mobile_app");
  UrlRequest copy = request;
  copy.setValue("x", "Other");
  EXPECT_EQ(copy.url().absoluteString(), "https://www.fjordpost.no/");
  EXPECT_EQ(copy.valueForHTTPHeaderField("FJORDPOST_MOBILE_APP"), "true");
  EXPECT_FALSE(request.valueForHTTPHeaderField("Other"));
}

TEST(UrlRequestTest, SettingAFieldAgainReplacesIt) {
  UrlRequest request(*Url::fromString("https://fp.no/"));
  request.setValue("false", "Fjordpost_Mobile_App");
  request.setValue("true", "fjordpost_mobile_app");
  EXPECT_EQ(request.allHTTPHeaderFields().size(), 1u);
  EXPECT_EQ(request.valueForHTTPHeaderField("fjordpost_mobile_app"), "true");
}

}  // namespace
}  // namespace platform
