#include "platform/gtk/desktop/AdvertisingSettings.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <fstream>

namespace platform::gtk {
namespace {

class AdvertisingSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_autofree gchar* made = g_dir_make_tmp("fjordpost-adid-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    folder_ = made;
    places_.optInFile = folder_ / "config" / "advertising-opt-in";
    places_.identifierFile = folder_ / "data" / "advertising-id";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void optIn() {
    std::filesystem::create_directories(places_.optInFile.parent_path());
    std::ofstream(places_.optInFile) << "";
  }

  std::filesystem::path folder_;
  AdvertisingSettings::Places places_;
};

TEST_F(AdvertisingSettingsTest, OffUntilTheUserOptsIn) {
  AdvertisingSettings settings(places_);
  EXPECT_FALSE(settings.isAdvertisingTrackingEnabled());
  EXPECT_EQ(settings.advertisingIdentifier(), "00000000-0000-0000-0000-000000000000");
  EXPECT_FALSE(std::filesystem::exists(places_.identifierFile));
}

TEST_F(AdvertisingSettingsTest, OptedInGivesOneStoredRandomIdentifier) {
  optIn();
  AdvertisingSettings settings(places_);
  ASSERT_TRUE(settings.isAdvertisingTrackingEnabled());
  std::string first = settings.advertisingIdentifier();
  EXPECT_TRUE(g_uuid_string_is_valid(first.c_str()));
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(first.find_first_of("abcdef"), std::string::npos);  // capitals
  EXPECT_EQ(AdvertisingSettings(places_).advertisingIdentifier(), first);
}

TEST_F(AdvertisingSettingsTest, TheEnvironmentDecidesWhenItSaysAnything) {
  optIn();
  places_.environment = "off";
  EXPECT_FALSE(AdvertisingSettings(places_).isAdvertisingTrackingEnabled());
  std::filesystem::remove(places_.optInFile);
  places_.environment = "on";
  EXPECT_TRUE(AdvertisingSettings(places_).isAdvertisingTrackingEnabled());
}

TEST_F(AdvertisingSettingsTest, AStoredIdentifierThatIsNotOneIsReplaced) {
  optIn();
  std::filesystem::create_directories(places_.identifierFile.parent_path());
  std::ofstream(places_.identifierFile) << "\"); alert(1); (\"\n";
  std::string identifier = AdvertisingSettings(places_).advertisingIdentifier();
  EXPECT_TRUE(g_uuid_string_is_valid(identifier.c_str()));
}

TEST_F(AdvertisingSettingsTest, TheStoredIdentifierIsTheOwnersOnly) {
  optIn();
  AdvertisingSettings(places_).advertisingIdentifier();
  EXPECT_EQ(std::filesystem::status(places_.identifierFile).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(std::filesystem::status(places_.identifierFile.parent_path()).permissions(),
            std::filesystem::perms::owner_all);
}

TEST_F(AdvertisingSettingsTest, WhenStoringFailsTheRunKeepsOneIdentifier) {
  optIn();
  // A file where the data folder should be.
  std::ofstream(folder_ / "data") << "";
  AdvertisingSettings settings(places_);
  const std::string first = settings.advertisingIdentifier();
  EXPECT_TRUE(g_uuid_string_is_valid(first.c_str()));
  EXPECT_EQ(settings.advertisingIdentifier(), first);
  EXPECT_EQ(settings.advertisingIdentifier(), first);
}

}  // namespace
}  // namespace platform::gtk
