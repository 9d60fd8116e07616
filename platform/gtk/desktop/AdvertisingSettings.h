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
// use and kept for the whole run; deleting the file gives a new one at the
// next start. The file is owner-only (0600 in a 0700 folder); when it
// cannot be stored, a warning says so and the run keeps the one it made.
class AdvertisingSettings final : public AdvertisingIdentifierManager {
 public:
  struct Places {
    std::filesystem::path optInFile;
    std::filesystem::path identifierFile;
    std::optional<std::string> environment;  // FJORDPOST_ADVERTISING
    // A fixed identifier, neither read nor stored (a journey's world).
    std::optional<std::string> identifier;
  };

  // The user's own folders and environment.
  static Places userPlaces();

  explicit AdvertisingSettings(Places places) : places_(std::move(places)) {}

  // The settings change under the running app (a journey's world): read
  // afresh from the next question on.
  void replacePlaces(Places places) {
    places_ = std::move(places);
    identifier_.reset();
  }

  bool isAdvertisingTrackingEnabled() const override;
  // All zeros while the user has not opted in, as a phone gives it.
  std::string advertisingIdentifier() const override;

 private:
  Places places_;
  // The identifier of this run, once read or made.
  mutable std::optional<std::string> identifier_;
};

}  // namespace platform::gtk
