#include "platform/gtk/demo/DemoPages.h"

#include <gtest/gtest.h>

#include "fjordpost/Settings.h"

namespace platform::gtk {
namespace {

DemoRequest request(std::string host, std::string path,
                    std::map<std::string, std::string> headers = {}) {
  DemoRequest r;
  r.method = "GET";
  r.scheme = "https";
  r.host = std::move(host);
  r.path = std::move(path);
  r.headers = std::move(headers);
  return r;
}

const std::string kHost(fjordpost::settings::siteWebHost);

TEST(DemoPagesTest, EachPageShowsWhatTheAppDidToItsRequest) {
  auto marked = DemoPages::respond(request(
      kHost, "/", {{"fjordpost_mobile_app", "true"}, {"user-agent", "Mozilla/5.0 (X11) _app_"}}));
  EXPECT_EQ(marked.status, 200);
  EXPECT_NE(marked.body.find("App-header fjordpost_mobile_app: <span class=\"yes\">ja"),
            std::string::npos);
  EXPECT_NE(marked.body.find("\"&nbsp;_app_\": <span class=\"yes\">ja"), std::string::npos);
  EXPECT_NE(marked.body.find("localStorage.getItem('fpApp')"), std::string::npos);

  auto plain = DemoPages::respond(
      request(kHost, "/_vek/prod/ios/menu/index.php5", {{"fjordpost_mobile_app", "yes"}}));
  EXPECT_NE(plain.body.find("App-header fjordpost_mobile_app: <span class=\"no\">nei"),
            std::string::npos);
  EXPECT_NE(plain.body.find("<title>Meny</title>"), std::string::npos);
}

TEST(DemoPagesTest, TheFrontPageLinksEveryKindOfPage) {
  std::string body = DemoPages::respond(request(kHost, "/")).body;
  EXPECT_NE(body.find("href=\"https://" + kHost + "/nyheter/"), std::string::npos);
  EXPECT_NE(body.find("href=\"https://www.fjordbladet.no/"), std::string::npos);
  EXPECT_NE(body.find("href=\"https://" + DemoPages::foreignHost()), std::string::npos);
  EXPECT_NE(body.find("href=\"mailto:"), std::string::npos);
}

TEST(DemoPagesTest, OnlyTheDemosHostsAreServed) {
  EXPECT_TRUE(DemoPages::isDemoHost(kHost));
  EXPECT_TRUE(DemoPages::isDemoHost("fp.no"));
  EXPECT_TRUE(DemoPages::isDemoHost(DemoPages::foreignHost()));
  EXPECT_FALSE(DemoPages::isDemoHost("example.com"));
  EXPECT_EQ(DemoPages::respond(request("example.com", "/")).status, 502);
}

TEST(DemoPagesTest, TheAddressShownInAPageIsEscaped) {
  std::string body =
      DemoPages::respond(request("www.fjordbladet.no", "/<script>alert(1)</script>")).body;
  EXPECT_EQ(body.find("<script>alert(1)"), std::string::npos);
  EXPECT_NE(body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
}

// A journey's title is its own text: whatever it holds stays text in the
// page, and every kind of page takes it.
TEST(DemoPagesTest, AGivenTitleTakesThePlaceOfThePagesOwnAsText) {
  const std::optional<std::string> given = "<script>alert(1)</script> & \"Sak\" 'to'";
  for (const char* path : {"/", "/nyheter/rekordfangst", "/sak/2"}) {
    std::string body = DemoPages::respond(request(kHost, path), given).body;
    EXPECT_NE(body.find("<title>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Sak&quot; "
                        "&#39;to&#39;</title>"),
              std::string::npos)
        << path;
    EXPECT_EQ(body.find("<script>alert(1)"), std::string::npos) << path;
  }
  EXPECT_NE(DemoPages::respond(request(kHost, "/nyheter/rekordfangst"))
                .body.find("<title>Rekordfangst ved kysten</title>"),
            std::string::npos);
}

}  // namespace
}  // namespace platform::gtk
