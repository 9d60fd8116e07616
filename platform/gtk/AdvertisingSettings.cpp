#include "platform/gtk/AdvertisingSettings.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace platform::gtk {
namespace {

constexpr const char* kNoIdentifier = "00000000-0000-0000-0000-000000000000";

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

AdvertisingSettings::Places AdvertisingSettings::userPlaces() {
  Places places;
  places.optInFile =
      std::filesystem::path(g_get_user_config_dir()) / "fjordpost" / "advertising-opt-in";
  places.identifierFile =
      std::filesystem::path(g_get_user_data_dir()) / "fjordpost" / "advertising-id";
  if (const char* value = g_getenv("FJORDPOST_ADVERTISING")) {
    places.environment = value;
  }
  return places;
}

bool AdvertisingSettings::isAdvertisingTrackingEnabled() const {
  if (places_.environment) {
    // The environment decides when it says anything at all.
    return *places_.environment == "on" || *places_.environment == "1";
  }
  std::error_code error;
  return std::filesystem::exists(places_.optInFile, error);
}

std::string AdvertisingSettings::advertisingIdentifier() const {
  if (!isAdvertisingTrackingEnabled()) {
    return kNoIdentifier;
  }
  std::string stored = upper(firstLine(places_.identifierFile));
  if (g_uuid_string_is_valid(stored.c_str())) {
    return stored;
  }
  gchar* fresh = g_uuid_string_random();
  std::string identifier = upper(fresh);
  g_free(fresh);
  std::error_code error;
  std::filesystem::create_directories(places_.identifierFile.parent_path(), error);
  std::ofstream out(places_.identifierFile, std::ios::trunc);
  out << identifier << '\n';
  return identifier;
}

}  // namespace platform::gtk
