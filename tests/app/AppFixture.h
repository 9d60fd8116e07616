#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "platform/NavigationStack.h"
#include "platform/sim/SimPlatform.h"
#include "screens/MainStoryboard.h"

namespace fjordpost {

// One app on its own simulated platform: configure the platform, then
// launch. The platform is declared first, so that it outlives the app.
class AppFixture : public testing::Test {
 protected:
  AppFixture() : storyboard_(sim_.platform()), delegate_(sim_.platform(), storyboard_) {}

  // The platform's whole start: window, launch callback, the launch address
  // when the launch asked for it, the window shown, the app active.
  bool launch(const std::optional<platform::LaunchOptions>& options = std::nullopt) {
    return sim_.start(delegate_, storyboard_, options);
  }

  const std::vector<std::string>& trace() { return sim_.trace().lines(); }
  // Where the trace stands now, to read what follows with since().
  std::size_t mark() { return sim_.trace().size(); }
  std::vector<std::string> since(std::size_t mark) { return sim_.trace().since(mark); }
  // The index of the first line exactly as given; the trace's size when
  // there is none.
  std::size_t indexOf(const std::string& line);
  std::size_t countOf(const std::string& line);

  std::size_t stackCount() { return delegate_.window()->rootViewController().count(); }
  // The article at the top of the stack; nullptr when the top is no article.
  ArticleController* topArticle();

  platform::sim::SimPlatform sim_;
  MainStoryboard storyboard_;
  AppDelegate delegate_;
};

platform::Url urlOf(const std::string& text);
platform::Payload payloadOf(const char* json);

}  // namespace fjordpost
