#include "platform/gtk/engine/PageTitleWait.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::gtk {
namespace {

TEST(PageTitleWaitTest, APagesTitleIsTakenAsTextOfABoundedLength) {
  EXPECT_EQ(PageTitleWait::bounded(nullptr), "");
  EXPECT_EQ(PageTitleWait::bounded(""), "");
  EXPECT_EQ(PageTitleWait::bounded("Ferja er i rute"), "Ferja er i rute");
  EXPECT_EQ(PageTitleWait::bounded("\"<script>\"\n\\"), "\"<script>\"\n\\");
  EXPECT_EQ(PageTitleWait::bounded("Bl\xe5"
                                   "b\xe6"
                                   "r"),
            "")
      << "not UTF-8";

  // Counted in characters, not bytes: a cut never splits one.
  std::string exact;
  for (long i = 0; i < PageTitleWait::kMaxTitleCharacters; ++i) {
    exact += "ø";
  }
  EXPECT_EQ(PageTitleWait::bounded(exact.c_str()), exact);
  std::string longer = exact + "æææ";
  EXPECT_EQ(PageTitleWait::bounded(longer.c_str()), exact + "…");
}

}  // namespace
}  // namespace platform::gtk
