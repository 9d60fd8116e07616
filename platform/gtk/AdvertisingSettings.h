#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/AdvertisingIdentifierManager.h"

namespace platform::gtk {

// The advertising identifier: off unless the user opts in, either with the
// environment variable FJORDPOST_ADVERTISING=on or by creating the file
// "advertising-opt-in" in the app's config folder ($XDG_CONFIG_HOME/
// fjordpost). Once opted in, the identifier is a random one stored in the
// app's data folder ($XDG_DATA_HOME/fjordpost/advertising-id), made on first
// use; deleting the file gives a new one.
class AdvertisingSettings final : public AdvertisingIdentifierManager {
 public:
  struct Places {
    std::filesystem::path optInFile;
    std::filesystem::path identifierFile;
    std::optional<std::string> environment;  // FJORDPOST_ADVERTISING
  };

  // The user's own folders and environment.
  static Places userPlaces();

  explicit AdvertisingSettings(Places places) : places_(std::move(places)) {}

  bool isAdvertisingTrackingEnabled() const override;
  // All zeros while the user has not opted in, as a phone gives it.
  std::string advertisingIdentifier() const override;

 private:
  Places places_;
};

}  // namespace platform::gtk
