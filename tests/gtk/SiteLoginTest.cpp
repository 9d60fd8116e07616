// The real app (not the demo) against a stand-in of the paper's own site on
// loopback (paper-site.py, reached by the site's real host name inside
// namespaces of the run's own, see site-login): the reader's login cookie
// lasts across a quit, a SIGTERM, a SIGKILL, a dead web process and a dead
// network process, and is gone after signing out. Every step waits for a trace line or for a
// request reaching the site.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fjordpost::gtktest {
namespace {

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

class SiteLoginTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure()) {
      std::printf("site login files kept in %s\n", folder_.c_str());
    } else if (!folder_.empty()) {
      std::filesystem::remove_all(folder_);
    }
  }
  std::filesystem::path folder_;
};

TEST_F(SiteLoginTest, TheLoginLastsAcrossEveryEndOfTheAppAndGoesWithSigningOut) {
  g_autofree gchar* made = g_dir_make_tmp("fjordpost-login-XXXXXX", nullptr);
  ASSERT_TRUE(made);
  folder_ = made;
  std::string command = "timeout 170 " + quoted(FJORDPOST_SITE_LOGIN) + " " +
                        quoted(folder_.string()) + " " + quoted(FJORDPOST_APP) + " " +
                        quoted(FJORDPOST_WITH_DISPLAY) + " " + quoted(FJORDPOST_PAPER_SITE) + " >" +
                        quoted((folder_ / "run.out").string()) + " 2>&1";
  int status = std::system(command.c_str());
  status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (status == 77) {
    GTEST_SKIP() << "no network and mount namespaces here: " << contents(folder_ / "run.out");
  }
  ASSERT_EQ(status, 0) << contents(folder_ / "run.out") << contents(folder_ / "launches.out");

  // The front page's requests, one per launch and one per refresh, with
  // the Cookie header each carried; and the note each page found in local
  // storage.
  std::vector<std::string> front;
  std::vector<std::string> notes;
  std::istringstream log(contents(folder_ / "site.log"));
  for (std::string line; std::getline(log, line);) {
    nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
    if (request.value("path", "") == "/") {
      front.push_back(request.value("cookie", ""));
    } else if (request.value("path", "") == "/seen") {
      notes.push_back(request.value("query", ""));
    }
  }
  ASSERT_EQ(front.size(), 8u) << contents(folder_ / "site.log");
  ASSERT_EQ(notes.size(), 8u) << contents(folder_ / "site.log");

  struct Front {
    const char* after;
    std::string cookie;  // what the front page's request carried
  };
  // Each login the site gave (login-N) is the one the next request carries;
  // its session cookie (fp_visit) lives in the network process: it outlasts
  // the web process, but neither the run nor the network process.
  const std::vector<Front> expected{
      {"the first launch", ""},
      {"a quit", "fp_login=login-1"},
      {"a SIGTERM", "fp_login=login-2"},
      {"a SIGKILL", "fp_login=login-3"},
      {"the web process died, in the same run", "fp_login=login-4; fp_visit=visit-4"},
      {"the network process died, in the same run", "fp_login=login-5"},
      {"signing out, in the same run", ""},
      {"signing out, then a quit", ""},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(front[i], expected[i].cookie) << "after " << expected[i].after;
  }

  // Local storage lasts across a quit as it always did, and goes with
  // signing out.
  EXPECT_EQ(notes[0], "note=");
  EXPECT_EQ(notes[1], "note=kept") << "after a quit";
  EXPECT_EQ(notes[6], "note=") << "after signing out";

  // The app's own file is left as the advertising setting says: opted in,
  // the same identifier after signing out.
  EXPECT_FALSE(contents(folder_ / "advertising-id.first").empty());
  EXPECT_EQ(contents(folder_ / "advertising-id.last"), contents(folder_ / "advertising-id.first"));

  // The store is owner-only: the data folder 0700, the database 0600.
  std::istringstream modes(contents(folder_ / "modes.txt"));
  int files = 0;
  for (std::string mode, path; modes >> mode >> path; ++files) {
    EXPECT_EQ(mode, path.ends_with("/fjordpost") ? "700" : "600") << path;
  }
  EXPECT_GE(files, 2) << contents(folder_ / "modes.txt");

  // The ends were the ones asked for: quit, SIGTERM, SIGKILL, quit, quit.
  EXPECT_EQ(contents(folder_ / "ends.txt"), "a 0\nb 143\nc 137\nd 0\ne 0\n");
}

}  // namespace
}  // namespace fjordpost::gtktest
