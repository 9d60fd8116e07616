#include "platform/gtk/TraceFormat.h"

#include <gtest/gtest.h>

namespace platform::gtk::trace {
namespace {

TEST(TraceFormatTest, TextsAreQuotedWithTheRunnersEscapes) {
  EXPECT_EQ(quoted("plain"), "\"plain\"");
  EXPECT_EQ(quoted(""), "\"\"");
  EXPECT_EQ(quoted("say \"hi\" \\ bye"), "\"say \\\"hi\\\" \\\\ bye\"");
  EXPECT_EQ(quoted("Du må ha internett"), "\"Du må ha internett\"");
}

TEST(TraceFormatTest, NumbersAreTheShortestTextThatReadsBack) {
  EXPECT_EQ(number(-10), "-10");
  EXPECT_EQ(number(536), "536");
  EXPECT_EQ(number(0.3), "0.3");
  EXPECT_EQ(number(20.0), "20");
  EXPECT_EQ(number(-0.0), "0");
}

}  // namespace
}  // namespace platform::gtk::trace
