#include "platform/gtk/desktop/ReceiverSetting.h"

#include <gtest/gtest.h>

#include <glib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::gtk {
namespace {

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream read;
  read << in.rdbuf();
  return read.str();
}

// The Exec line's program as the desktop reads it back: the entry's string
// unescaped, then the quoted argument.
std::string programOfExec(const std::string& entry) {
  auto at = entry.find("\nExec=");
  EXPECT_NE(at, std::string::npos);
  std::string line = entry.substr(at + 6, entry.find('\n', at + 6) - at - 6);
  g_autoptr(GKeyFile) keys = g_key_file_new();
  std::string text = "[Desktop Entry]\nExec=" + line + "\n";
  EXPECT_TRUE(g_key_file_load_from_data(keys, text.c_str(), text.size(), G_KEY_FILE_NONE, nullptr));
  g_autofree gchar* exec = g_key_file_get_string(keys, "Desktop Entry", "Exec", nullptr);
  gint argc = 0;
  g_auto(GStrv) argv = nullptr;
  EXPECT_TRUE(g_shell_parse_argv(exec, &argc, &argv, nullptr)) << exec;
  // "%%" is the launcher's own escape for a percent sign.
  std::string program;
  for (const char* c = argc > 0 ? argv[0] : ""; *c; ++c) {
    program += *c;
    if (c[0] == '%' && c[1] == '%') {
      ++c;
    }
  }
  EXPECT_EQ(argc, 2);
  EXPECT_STREQ(argc > 1 ? argv[1] : "", "--background");
  return program;
}

class ReceiverSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_autofree gchar* made = g_dir_make_tmp("fjordpost-receiver-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    folder_ = made;
    places_.settingFile = folder_ / "config" / "fjordpost" / "receive-when-closed";
    places_.autostartFile = folder_ / "config" / "autostart" / "no.fp.fjordpost.desktop";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  ReceiverSetting::Places places_;
};

TEST_F(ReceiverSettingTest, OffByDefaultOnWithItsAutostartEntryAndOffAgainWithout) {
  ReceiverSetting setting(places_);
  EXPECT_FALSE(setting.isOn());

  auto on = setting.turn(true, "/usr/bin/fjordpost");
  ASSERT_TRUE(on) << on.error();
  EXPECT_TRUE(on.value());
  EXPECT_TRUE(ReceiverSetting(places_).isOn()) << "stored, for the next launch";
  std::string entry = contents(places_.autostartFile);
  EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
  EXPECT_EQ(programOfExec(entry), "/usr/bin/fjordpost");
  struct stat facts {};
  ASSERT_EQ(stat(places_.settingFile.c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0600u);

  auto off = setting.turn(false, "/usr/bin/fjordpost");
  ASSERT_TRUE(off) << off.error();
  EXPECT_FALSE(off.value());
  EXPECT_FALSE(setting.isOn());
  EXPECT_FALSE(std::filesystem::exists(places_.autostartFile));
  EXPECT_TRUE(setting.turn(false, "/usr/bin/fjordpost")) << "off twice is still off";
}

TEST_F(ReceiverSettingTest, TheEntryStartsTheProgramWhateverItsPathHolds) {
  // Paths the desktop's quoting and the entry's escaping both reserve.
  for (const std::string program :
       {"/opt/Fjord post/fjordpost", "/home/a\"b/fjordpost", "/x/$HOME/`id`/fp",
        "/x/back\\slash/fp", "/x/100%/fp", "/x/blåbær/fp"}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(programOfExec(ReceiverSetting::autostartEntry(program)), program);
  }
}

TEST_F(ReceiverSettingTest, WhatIsNotTheAppsOwnEntryIsLeftAloneAndTheChangeRefused) {
  ReceiverSetting setting(places_);
  std::filesystem::create_directories(places_.autostartFile.parent_path());
  {
    // The reader's own entry under the same name.
    std::ofstream(places_.autostartFile) << "[Desktop Entry]\nExec=something-else\n";
  }
  EXPECT_FALSE(setting.turn(true, "/usr/bin/fjordpost"));
  EXPECT_FALSE(setting.isOn());
  EXPECT_FALSE(setting.turn(false, "/usr/bin/fjordpost"));
  EXPECT_EQ(contents(places_.autostartFile), "[Desktop Entry]\nExec=something-else\n");

  std::filesystem::remove(places_.autostartFile);
  std::filesystem::create_symlink(folder_ / "elsewhere", places_.autostartFile);
  EXPECT_FALSE(setting.turn(true, "/usr/bin/fjordpost"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere")) << "nothing written through a link";

  std::filesystem::remove(places_.autostartFile);
  EXPECT_FALSE(setting.turn(true, "/usr/bin/fjord\npost")) << "no line break into the entry";
  EXPECT_FALSE(std::filesystem::exists(places_.autostartFile));
}

}  // namespace
}  // namespace platform::gtk
