/*
 * Answers whether advertising tracking is on and which identifier goes with it. Consent is checked
 * first on each call, so opting out hides even an identifier already remembered. After that the
 * first source that has one wins: the fixed identifier, the one remembered for this run, the
 * stored file, and last a fresh random UUID, which is remembered and written back.
 */
#include "platform/gtk/desktop/AdvertisingSettings.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/LocalFile.h"

namespace platform::gtk {
namespace {

constexpr const char* kNoIdentifier = "00000000-0000-0000-0000-000000000000";

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string firstLine(const std::filesystem::path& file) {
  const FileRead read = readRegularFile(file, 4096);
  if (!read.contents) {
    return {};
  }
  // Without a newline, find() gives npos and substr() takes the whole text.
  return read.contents->substr(0, read.contents->find('\n'));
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
  // Set to anything else, this turns tracking off even if the opt-in file exists.
  if (places_.environment) {
    // The environment decides when it says anything at all.
    return *places_.environment == "on" || *places_.environment == "1";
  }
  // This overload does not throw: a lookup that fails counts as not opted in.
  std::error_code error;
  return std::filesystem::exists(places_.optInFile, error);
}

std::string AdvertisingSettings::advertisingIdentifier() const {
  if (!isAdvertisingTrackingEnabled()) {
    return kNoIdentifier;
  }
  if (places_.identifier) {
    return *places_.identifier;
  }
  if (identifier_) {
    return *identifier_;
  }
  std::string stored = upper(firstLine(places_.identifierFile));
  // A missing, empty or damaged file fails this check and is replaced below.
  if (g_uuid_string_is_valid(stored.c_str())) {
    identifier_ = stored;
    return stored;
  }
  g_autofree gchar* fresh = g_uuid_string_random();
  // Remembered before the write, so a failed write still leaves later calls with the same
  // identifier.
  identifier_ = upper(fresh);
  std::string reason;
  if (!writeOwnerOnlyFile(places_.identifierFile, *identifier_ + "\n", &reason)) {
    g_warning("the advertising identifier cannot be stored (%s); this run keeps one of its own",
              reason.c_str());
  }
  return *identifier_;
}

}  // namespace platform::gtk
