#include "platform/gtk/NavigationTypes.h"

#include <gtest/gtest.h>

namespace platform::gtk {
namespace {

struct TypeCase {
  const char* name;
  WebKitNavigationType engine;
  NavigationType app;
};

class NavigationTypesTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(NavigationTypesTest, EngineKindsKeepTheAppsNumbering) {
  EXPECT_EQ(navigationTypeFor(GetParam().engine), GetParam().app);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NavigationTypesTest,
    ::testing::Values(
        TypeCase{"Link", WEBKIT_NAVIGATION_TYPE_LINK_CLICKED, NavigationType::LinkClicked},
        TypeCase{"Form", WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED, NavigationType::FormSubmitted},
        TypeCase{"BackForward", WEBKIT_NAVIGATION_TYPE_BACK_FORWARD, NavigationType::BackForward},
        TypeCase{"Reload", WEBKIT_NAVIGATION_TYPE_RELOAD, NavigationType::Reload},
        TypeCase{"Resubmit", WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED,
                 NavigationType::FormResubmitted},
        TypeCase{"Other", WEBKIT_NAVIGATION_TYPE_OTHER, NavigationType::Other},
        TypeCase{"UnknownLaterKind", static_cast<WebKitNavigationType>(42), NavigationType::Other}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gtk
