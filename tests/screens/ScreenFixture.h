#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ApplicationDelegate.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "platform/sim/SimPlatform.h"
#include "screens/MainStoryboard.h"

namespace fjordpost {

class ArticleController;
class FjordpostController;
class ViewController;

// An application delegate that only holds the window, so that the screens'
// own lines are all the trace holds after the launch.
class WindowOnlyDelegate : public platform::ApplicationDelegate {
 public:
  void setWindow(std::unique_ptr<platform::Window> window) override { window_ = std::move(window); }
  platform::Window* window() override { return window_.get(); }
  bool didFinishLaunchingWithOptions(platform::Application&,
                                     const std::optional<platform::LaunchOptions>&) override {
    return true;
  }
  bool openURL(platform::Application&, const platform::Url&, const std::optional<std::string>&,
               const std::optional<std::string>&) override {
    return false;
  }
  void didRegisterForRemoteNotificationsWithDeviceToken(platform::Application&,
                                                        std::span<const std::uint8_t>) override {}
  void didFailToRegisterForRemoteNotificationsWithError(platform::Application&,
                                                        const platform::Error&) override {}
  void didReceiveRemoteNotification(platform::Application&, const platform::Payload&) override {}
  void applicationWillResignActive(platform::Application&) override {}
  void applicationDidEnterBackground(platform::Application&) override {}
  void applicationWillEnterForeground(platform::Application&) override {}
  void applicationDidBecomeActive(platform::Application&) override {}
  void applicationWillTerminate(platform::Application&) override {}

 private:
  std::unique_ptr<platform::Window> window_;
};

// The screens on their own simulated platform, driven the way the platform
// drives them. The platform is declared first, so that it outlives the app.
class ScreenFixture : public testing::Test {
 protected:
  ScreenFixture() : storyboard_(sim_.platform()) {}

  // The window with the home screen (screen 1) shown and its loads settled.
  // The analytics tracker is made first, so that screen views are traced.
  void launch();

  // The reader, on screen N. Each call settles the queued loads.
  void tap(int screen, const std::string& address,
           platform::NavigationType type = platform::NavigationType::LinkClicked);
  void tapInMenu(int screen, const std::string& address,
                 platform::NavigationType type = platform::NavigationType::LinkClicked);
  void press(int screen, platform::sim::ReaderButton button);
  void settle() { ASSERT_TRUE(sim_.settle()); }

  platform::sim::SimWebView& page(int screen);
  platform::sim::SimWebView& menu(int screen);
  ViewController& home();
  // The screen at the top of the stack, as an article; nullptr otherwise.
  ArticleController* topArticle();
  std::size_t stackCount();

  // Opens an article screen for the address from the front page, as a tap
  // does, and returns its number.
  int openArticle(const std::string& address);
  // Pushes an article screen the way the other openers do (notifications,
  // deep links): instantiate, address, name, push. Returns its number.
  int pushArticle(const std::string& address,
                  std::optional<std::string> name = std::string("Article"));

  std::size_t mark() { return sim_.trace().size(); }
  std::vector<std::string> since(std::size_t mark) { return sim_.trace().since(mark); }
  // The lines since the mark that start with the prefix.
  std::vector<std::string> linesSince(std::size_t mark, const std::string& prefix);
  bool traced(const std::string& line) { return sim_.trace().contains(line); }

  platform::sim::SimPlatform sim_;
  MainStoryboard storyboard_;
  WindowOnlyDelegate delegate_;
};

// A text as the trace quotes it.
inline std::string q(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace fjordpost
