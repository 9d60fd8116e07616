#include "platform/gtk/engine/PageFacts.h"

#include <gtest/gtest.h>

namespace platform::gtk {
namespace {

const PageFacts kPage{"Mozilla/5.0 (X11) _app_", "https://www.fjordpost.no/sak/2", "Sak to"};

TEST(PageFactsTest, TheScriptsTheAppNeedsAtOnceAreAnswered) {
  EXPECT_EQ(kPage.answer("navigator.userAgent"), "Mozilla/5.0 (X11) _app_");
  EXPECT_EQ(kPage.answer("window.location.href"), "https://www.fjordpost.no/sak/2");
  EXPECT_EQ(kPage.answer("document.title"), "Sak to");
  // The same questions written a little differently.
  EXPECT_EQ(kPage.answer("  document.title; "), "Sak to");
  EXPECT_EQ(kPage.answer("location.href"), "https://www.fjordpost.no/sak/2");
}

TEST(PageFactsTest, APageNotYetCommittedIsBlank) {
  PageFacts fresh{"UA", "", ""};
  EXPECT_EQ(fresh.answer("window.location.href"), "about:blank");
  EXPECT_EQ(fresh.answer("document.title"), "");
}

TEST(PageFactsTest, AnyOtherScriptIsLeftToThePage) {
  EXPECT_EQ(kPage.answer("window.localStorage.setItem(\"fpApp\", \"AB\");"), std::nullopt);
  EXPECT_EQ(kPage.answer("document.title + 'x'"), std::nullopt);
  EXPECT_EQ(kPage.answer(""), std::nullopt);
}

}  // namespace
}  // namespace platform::gtk
