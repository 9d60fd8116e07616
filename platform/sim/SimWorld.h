#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Geometry.h"
#include "platform/ViewController.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimRunLoop.h"
#include "platform/sim/Trace.h"

namespace platform::sim {

class SimButton;
class SimNavigationStack;
class SimRefreshControl;
class SimToolbar;
class SimWebView;

enum class NetworkState {
  Online,           // reachable
  Offline,          // not reachable
  NeedsConnection,  // reachable once a connection is brought up
  Broken,           // the flag query fails
};

// Auto: an allowed load starts and finishes at once. Manual: it starts and
// waits until the driver finishes or fails it.
enum class LoadMode { Auto, Manual };

struct Size {
  double width = 0;
  double height = 0;
};

// What one screen's parts register, so that the driver can reach them by the
// screen's number. Non-owning: each part removes itself when destroyed.
struct SimScreenParts {
  SimWebView* page = nullptr;
  SimWebView* menu = nullptr;
  std::vector<SimButton*> buttons;
  std::vector<SimRefreshControl*> refreshControls;
  std::vector<SimToolbar*> toolbars;
};

// The state of the simulated device and its surroundings, shared by every
// part of the simulated platform, with the trace and the main run loop.
class SimWorld {
 public:
  SimWorld() = default;
  SimWorld(const SimWorld&) = delete;
  SimWorld& operator=(const SimWorld&) = delete;

  Trace& trace() { return trace_; }
  const Trace& trace() const { return trace_; }
  SimRunLoop& runLoop() { return runLoop_; }
  SimClock& clock() { return clock_; }
  void write(std::string line) { trace_.write(std::move(line)); }

  // The device.
  UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;
  std::string systemVersion = "9.3";
  // Absent: the idiom's own (320 x 568 on a phone, 768 x 1024 on a tablet).
  std::optional<Size> portraitSize;
  InterfaceOrientation orientation = InterfaceOrientation::Portrait;
  // Whether the interface stands in landscape; an unknown turn keeps it.
  bool landscape = false;
  // A screen's root view bounds, now.
  Rect rootBounds() const;

  // The surroundings.
  NetworkState network = NetworkState::Online;
  bool trackingEnabled = true;
  std::string advertisingIdentifier = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
  std::string defaultUserAgent = "Mozilla/5.0 (Journey)";
  LoadMode loadMode = LoadMode::Auto;
  // The title each page shows, by its committed address.
  std::map<std::string, std::string> pageTitles;
  void setPageTitle(const std::string& address, std::string title);
  std::optional<std::string> pageTitle(const std::string& committedAddress) const;
  // Scripts that give no result at all.
  std::set<std::string> scriptsWithoutResult;

  // Shared by every web view, by origin, as in a browser.
  std::map<std::string, std::map<std::string, std::string>> localStorage;
  // The registered defaults: they live only as long as the platform.
  std::map<std::string, std::string> registeredDefaults;

  // Screens are numbered in the order their scenes are made, from 1.
  int takeScreenNumber() { return ++lastScreen_; }
  SimScreenParts& parts(int screen) { return parts_[screen]; }
  const SimScreenParts* findParts(int screen) const;
  const std::map<int, SimScreenParts>& allParts() const { return parts_; }
  void forgetPart(int screen, const SimWebView* view);
  void forgetPart(int screen, const SimButton* button);
  void forgetPart(int screen, const SimRefreshControl* control);
  void forgetPart(int screen, const SimToolbar* toolbar);

  // The reader's presses on any web view, numbered upwards from 1.
  std::uint64_t takeReaderPress() { return ++lastPress_; }

  // The screen whose appearance is under way, to which screen views belong.
  std::optional<int> appearingScreen;
  // The navigation stack of the window shown last; nullptr before one.
  SimNavigationStack* stack = nullptr;
  // The number of the screen at the top of that stack.
  std::optional<int> topScreen() const;

 private:
  Trace trace_;
  SimClock clock_;
  std::map<int, SimScreenParts> parts_;
  int lastScreen_ = 0;
  std::uint64_t lastPress_ = 0;
  // Last, so that it goes first: what it still holds may reach the rest.
  SimRunLoop runLoop_;
};

}  // namespace platform::sim
