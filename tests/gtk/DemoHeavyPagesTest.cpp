/*
 * Checks which requests the heavy demo pages answer and with what status, body, type and caching.
 * The table test fills a temporary folder, loads it and sends one GET per row, then compares the
 * answer with that row. The files must be in place before the load, because a folder without a
 * front page does not load at all, which the last test covers.
 */
#include "platform/gtk/demo/DemoHeavyPages.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform::gtk {
namespace {

namespace fs = std::filesystem;

// A folder laid out as the build writes the heavy site, with one file of
// each kind.
class HeavyFolder {
 public:
  HeavyFolder() {
    g_autofree char* made = g_dir_make_tmp("fjordpost-heavy-XXXXXX", nullptr);
    root_ = made;
    // The subfolders come first because an ofstream does not create missing directories: write()
    // would leave no file and report nothing.
    for (const char* sub : {"pages", "static", "bilder"}) {
      fs::create_directories(root_ / sub);
    }
  }
  ~HeavyFolder() { fs::remove_all(root_); }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

struct Case {
  const char* name;
  const char* host;
  const char* path;
  // nullptr: the light site answers.
  const char* body;
  // The fields from here on are read only when body is set; a nullptr row ends before they are
  // compared.
  int status;
  const char* contentType;
  // Compared only as cacheSeconds being above zero, so a changed cache time does not fail a row.
  bool cached;
};

const Case kCases[] = {
    {"front_page", "www.fjordpost.no", "/", "forsiden", 200, "text/html; charset=utf-8", false},
    {"article_bare_domain", "fjordpost.no", "/nyheter/ferja-tilbake", "artikkel", 200,
     "text/html; charset=utf-8", false},
    {"script", "www.fjordpost.no", "/static/fp.js", "var x;", 200, "text/javascript", true},
    {"picture", "www.fjordpost.no", "/bilder/sak-1.jpg", "JPEG", 200, "image/jpeg", true},
    {"beacon", "www.fjordpost.no", "/_fp/lastet", "", 204, "text/plain", false},
    {"menu_stays_light", "www.fjordpost.no", "/_vek/prod/ios/menu/index.php5", nullptr, 0, "",
     false},
    {"unknown_page", "www.fjordpost.no", "/nyheter/ukjent", nullptr, 0, "", false},
    {"sister_site", "www.fjordbladet.no", "/", nullptr, 0, "", false},
    {"foreign_site", "www.verdensnytt.example", "/static/fp.js", nullptr, 0, "", false},
};

class DemoHeavyPagesTest : public ::testing::TestWithParam<Case> {};

TEST_P(DemoHeavyPagesTest, AnswersTheMainSitesHeavyPagesOnly) {
  const Case& row = GetParam();
  HeavyFolder folder;
  folder.write("pages/_", "forsiden");
  // A page's file name is its path with the slashes as underscores: "/" is "_" and
  // "/nyheter/ferja-tilbake" is "_nyheter_ferja-tilbake".
  folder.write("pages/_nyheter_ferja-tilbake", "artikkel");
  folder.write("static/fp.js", "var x;");
  folder.write("bilder/sak-1.jpg", "JPEG");
  auto pages = DemoHeavyPages::load(folder.root());
  ASSERT_TRUE(pages);
  DemoRequest request;
  request.method = "GET";
  request.scheme = "https";
  request.host = row.host;
  request.path = row.path;
  auto response = pages->respond(request);
  // An empty body is not nullptr: the beacon row goes on and expects a 204, though no file was
  // written for it.
  if (!row.body) {
    EXPECT_FALSE(response);
    return;
  }
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, row.status);
  EXPECT_EQ(response->body, row.body);
  EXPECT_EQ(response->contentType, row.contentType);
  EXPECT_EQ(response->cacheSeconds > 0, row.cached);
}

INSTANTIATE_TEST_SUITE_P(Rows, DemoHeavyPagesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder the build has not written (or only partly) is no heavy site: the
// demo then serves its light pages.
TEST(DemoHeavyPagesLoadTest, NeedsAFrontPage) {
  HeavyFolder folder;
  folder.write("static/fp.js", "var x;");
  EXPECT_FALSE(DemoHeavyPages::load(folder.root()));
  EXPECT_FALSE(DemoHeavyPages::load(folder.root() / "missing"));
}

}  // namespace
}  // namespace platform::gtk
