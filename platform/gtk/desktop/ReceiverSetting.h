#pragma once

#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace platform::gtk {

// "Motta varsler når vinduet er lukket": off unless the reader turns it on.
// Stored with the app's other settings, as the file "receive-when-closed"
// in its config folder ($XDG_CONFIG_HOME/fjordpost); while it is on, the
// desktop's autostart folder holds an entry that starts the app as a
// receiver at login ($XDG_CONFIG_HOME/autostart/no.fp.fjordpost.desktop),
// and turning it off removes that entry again.
class ReceiverSetting {
 public:
  struct Places {
    std::filesystem::path settingFile;
    std::filesystem::path autostartFile;
  };

  // The user's own folders.
  static Places userPlaces();

  // The autostart entry for the program at that path: it starts the app in
  // the background, with no window.
  static std::string autostartEntry(const std::string& program);

  explicit ReceiverSetting(Places places) : places_(std::move(places)) {}

  bool isOn() const;
  // Stores the choice and installs or removes the autostart entry. An entry
  // that is not the app's own (a link, a folder, another program's file) is
  // left alone and the change refused, as is a setting that cannot be
  // stored.
  // Gives the stored state.
  Result<bool> turn(bool on, const std::string& program) const;

 private:
  Places places_;
};

}  // namespace platform::gtk
