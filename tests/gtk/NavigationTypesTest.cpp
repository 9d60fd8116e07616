#include "platform/gtk/engine/NavigationTypes.h"

#include <gtest/gtest.h>

namespace platform::gtk {
namespace {

struct TypeCase {
  const char* name;
  WebKitNavigationType engine;
  NavigationType app;
  Redirect redirect = Redirect::No;
};

class NavigationTypesTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(NavigationTypesTest, EngineKindsKeepTheAppsNumbering) {
  EXPECT_EQ(navigationTypeFor(GetParam().engine, GetParam().redirect), GetParam().app);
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
        TypeCase{"UnknownLaterKind", static_cast<WebKitNavigationType>(42), NavigationType::Other},
        // The engine keeps the kind of the navigation a redirect came from.
        TypeCase{"RedirectAfterALink", WEBKIT_NAVIGATION_TYPE_LINK_CLICKED, NavigationType::Other,
                 Redirect::Yes},
        TypeCase{"RedirectAfterAForm", WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED, NavigationType::Other,
                 Redirect::Yes},
        TypeCase{"RedirectAfterAReload", WEBKIT_NAVIGATION_TYPE_RELOAD, NavigationType::Other,
                 Redirect::Yes}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gtk
