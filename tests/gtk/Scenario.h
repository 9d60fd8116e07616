#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fjordpost::gtktest {

// One run of the real app on the demo site, on a virtual display with a
// session bus of its own: the first instance playing its journey, and, once its trace holds a given
// line, a second command (a later `fjordpost` handing over an address or a payload, or a D-Bus
// call).
struct Scenario {
  // The journey the first instance plays (`--journey`): its own `launch`
  // starts the app, and its status is the run's.
  // "@site" stands for the hostile site's address in it too.
  std::string journey = {};
  std::vector<std::string> arguments = {};  // for the first instance, after the demo's own
  std::vector<std::pair<std::string, std::string>> environment = {};
  std::optional<std::string> readyLine = {};  // start of a trace line
  // "@app" stands for the app, as does $FJORDPOST_APP inside a shell command.
  std::vector<std::string> laterCommand = {};
  // Files the scenario needs, by name in its folder ("home/..." is in the
  // run's own home, "home/config/..." in its settings folder).
  std::vector<std::pair<std::string, std::string>> files = {};
  // Starts the hostile site on loopback before the app; its address (with
  // the port it got) stands for "@site" in the journey and is $SITE in
  // the later command.
  bool hostileSite = false;
  // The desktop's download folder, in the run's own home.
  bool downloadFolder = true;
  // A window manager (openbox) on the display before the app starts, so
  // that minimising and focus are the desktop's own.
  bool windowManager = false;
  // A desktop notification server on the session bus before the app
  // starts; what it was asked to show is in Outcome::notifications.
  bool notificationServer = false;
  // Dunst, a real notification server, on the display and the session bus
  // before the app starts, instead of the stand-in. Each notification it
  // takes (new or a replacement) is a line "ID<TAB>BODY" in
  // dunst-shown.log, written by dunst's own script hook; when the app has
  // ended, its history (`dunstctl history`) is in dunst-history.json and
  // the count it still shows in dunst-displayed.txt.
  bool dunst = false;
  // The accessibility bus (at-spi-bus-launcher, which starts the registry
  // on its own bus) before the app starts, and the app's toolkit speaking
  // to it, so that a screen reader's client can walk the app.
  bool accessibilityBus = false;
  // The app (and the later command) on Wayland instead of the X display:
  // weston as a window of the virtual X display (its X11 backend's seat is
  // the display's pointer and keyboard), with its software renderer,
  // the kiosk shell, which gives the window the whole output, and the debug
  // protocols, so that weston-screenshooter can take a picture of it.
  bool wayland = false;
};

struct Outcome {
  int status = -1;
  std::vector<std::string> trace;
  std::vector<nlohmann::json> requests;
  // What reached the hostile site.
  std::vector<nlohmann::json> siteRequests;
  // What the desktop's notification server was asked to show.
  std::vector<nlohmann::json> notifications;
  std::string site;
  std::string output;
  std::filesystem::path folder;

  bool traced(const std::string& line) const;
  // The index of the first line starting with the text, from a line on.
  std::optional<std::size_t> find(const std::string& start, std::size_t from = 0) const;
  std::vector<nlohmann::json> requestsFor(const std::string& host, const std::string& path) const;
  std::vector<nlohmann::json> siteRequestsFor(const std::string& path) const;
  // The trace lines that start with the text.
  std::vector<std::string> linesStarting(const std::string& start) const;
};

Outcome run(const Scenario& scenario);

// The hostile site's page at PATH opened as an article: launched, the page
// opened by its deep link as a later `fjordpost` hands it over, then the
// journey's lines.
Scenario hostileJourney(const std::string& path, const std::string& journey);

// A test that plays scenarios: the files of the last one are removed when
// the test passes and kept, with a line naming them, when it fails.
class ScenarioTest : public ::testing::Test {
 protected:
  Outcome play(const Scenario& scenario) {
    Outcome outcome = run(scenario);
    folder_ = outcome.folder;
    return outcome;
  }

  void TearDown() override {
    if (HasFailure()) {
      std::printf("scenario files kept in %s\n", folder_.c_str());
    } else if (!folder_.empty()) {
      std::filesystem::remove_all(folder_);
    }
  }

  std::filesystem::path folder_;
};

}  // namespace fjordpost::gtktest
