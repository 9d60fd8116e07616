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

// A written address's host with letters outside ASCII is asked for in its
// ASCII form, as browsers ask for it (IDNA, UTS #46); everything else is
// only escaped. Absent: the host has no ASCII form.
struct WrittenAddressCase {
  const char* name;
  const char* written;
  std::optional<std::string> address;
};

void PrintTo(const WrittenAddressCase& c, std::ostream* os) { *os << c.name; }

class WrittenAddressTest : public testing::TestWithParam<WrittenAddressCase> {};

TEST_P(WrittenAddressTest, WritesTheHostInItsAsciiForm) {
  const WrittenAddressCase& c = GetParam();
  const Result<std::string> written = writtenAddressText(c.written);
  EXPECT_EQ(written ? std::optional<std::string>(written.value()) : std::nullopt, c.address);
  if (!written) {
    EXPECT_EQ(written.error().find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(written.error().find(c.written), std::string::npos) << "none of the text";
    EXPECT_FALSE(Url::fromWrittenText(c.written));
  } else {
    // Written once is written: a browser's form reads back as itself.
    EXPECT_EQ(writtenAddressText(written.value()).value(), written.value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Url, WrittenAddressTest,
    testing::Values(
        WrittenAddressCase{"NorwegianHost", "https://blåbær.fjordpost.no/sak/1",
                           "https://xn--blbr-roah.fjordpost.no/sak/1"},
        WrittenAddressCase{"EscapedNorwegianHost", "https://bl%C3%A5b%C3%A6r.fjordpost.no/sak/1",
                           "https://xn--blbr-roah.fjordpost.no/sak/1"},
        WrittenAddressCase{"CapitalNorwegianHost", "https://BLÅBÆR.Fjordpost.no/",
                           "https://xn--blbr-roah.fjordpost.no/"},
        WrittenAddressCase{"PathQueryAndFragmentStayEscaped",
                           "https://blåbær.fjordpost.no/sak/blåbær?q=ål og ø#ære",
                           "https://xn--blbr-roah.fjordpost.no/sak/bl%C3%A5b%C3%A6r?q=%C3%A5l%20og%"
                           "20%C3%B8#%C3%A6re"},
        WrittenAddressCase{"PortKept", "http://blåbær.no:8080/a", "http://xn--blbr-roah.no:8080/a"},
        WrittenAddressCase{"SharpS", "https://straße.de/", "https://xn--strae-oqa.de/"},
        // An ASCII host stays exactly as written, capitals and all.
        WrittenAddressCase{"AsciiHostStays", "https://WWW.Fjordpost.no/sak/blåbær",
                           "https://WWW.Fjordpost.no/sak/bl%C3%A5b%C3%A6r"},
        WrittenAddressCase{"AddressInThePathStays",
                           "no.fp.fpnosnarvei://https://blåbær.fjordpost.no/",
                           "no.fp.fpnosnarvei://https://bl%C3%A5b%C3%A6r.fjordpost.no/"},
        WrittenAddressCase{"NoAuthority", "mailto:ås@fp.no", "mailto:%C3%A5s@fp.no"},
        WrittenAddressCase{"NoAddress", "https://blå bær.no/<a>",
                           "https://bl%C3%A5%20b%C3%A6r.no/<a>"},
        // No ASCII form: refused.
        WrittenAddressCase{"BytesThatAreNotUtf8", "https://bl%FFr.fjordpost.no/", std::nullopt},
        WrittenAddressCase{"DisallowedLetter", "https://☃.fjordpost.no/", std::nullopt},
        WrittenAddressCase{"ForbiddenHyphen", "https://-blåbær.no/", std::nullopt},
        WrittenAddressCase{
            "LabelTooLong",
            "https://ååååååååååååååååååååååååååååååååååååååååååååååååååååååååååååå.no/",
            std::nullopt},
        WrittenAddressCase{"MappedToACharacterNoHostHolds", "https://a＃b.blå.no/", std::nullopt},
        WrittenAddressCase{"NullByte", "https://bl%00å.no/", std::nullopt}),
    [](const testing::TestParamInfo<WrittenAddressCase>& info) { return info.param.name; });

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
