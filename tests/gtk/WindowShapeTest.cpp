#include "platform/gtk/window/WindowShape.h"

#include <gtest/gtest.h>

namespace platform::gtk {
namespace {

struct ShapeCase {
  const char* name;
  int width;
  int height;
  UserInterfaceIdiom idiom;
  InterfaceOrientation orientation;
};

class WindowShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(WindowShapeTest, IdiomAndOrientationFollowTheSize) {
  const ShapeCase& c = GetParam();
  EXPECT_EQ(WindowShape::idiomForSize(c.width, c.height), c.idiom);
  EXPECT_EQ(WindowShape::orientationForSize(c.width, c.height), c.orientation);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowShapeTest,
    ::testing::Values(ShapeCase{"PhoneUpright", 400, 760, UserInterfaceIdiom::Phone,
                                InterfaceOrientation::Portrait},
                      ShapeCase{"PhoneTurned", 599, 360, UserInterfaceIdiom::Phone,
                                InterfaceOrientation::LandscapeRight},
                      ShapeCase{"TabletAtTheBorder", 600, 900, UserInterfaceIdiom::Pad,
                                InterfaceOrientation::Portrait},
                      ShapeCase{"WideDesktop", 1280, 800, UserInterfaceIdiom::Pad,
                                InterfaceOrientation::LandscapeRight},
                      ShapeCase{"SquareIsUpright", 700, 700, UserInterfaceIdiom::Pad,
                                InterfaceOrientation::Portrait},
                      ShapeCase{"NotLaidOut", 0, 0, UserInterfaceIdiom::Phone,
                                InterfaceOrientation::Unknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowRotationTest, OnlyAFlipOfTheAspectIsATurn) {
  EXPECT_TRUE(WindowShape::isRotation(400, 760, 760, 400));
  EXPECT_TRUE(WindowShape::isRotation(760, 400, 400, 760));
  // Growing or shrinking the same way up is no turn.
  EXPECT_FALSE(WindowShape::isRotation(400, 760, 500, 900));
  EXPECT_FALSE(WindowShape::isRotation(900, 500, 1200, 700));
  // A size not known yet is not a turn either.
  EXPECT_FALSE(WindowShape::isRotation(0, 0, 760, 400));
}

}  // namespace
}  // namespace platform::gtk
