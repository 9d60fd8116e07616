#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/sim/SimNavigationStack.h"
#include "platform/trace/TraceFormat.h"
#include "screens/ArticleController.h"
#include "screens/ViewController.h"
#include "tests/screens/ScreenFixture.h"

namespace fjordpost {
namespace {

using platform::NavigationType;
using platform::sim::ReaderButton;

enum class Menu { Closed, Open };
enum class AskedBy { Page, Menu };
enum class Answer { Allow, Deny };

// What the reader sees after the home screen answered.
enum class Effect {
  None,
  // A new article screen for the address; an open menu closes.
  Article,
  // The menu closes and the page web view loads the address with the header.
  FrontPageWithHeader,
  // The system's handler gets the address.
  External,
  // The open menu closes; nothing else.
  MenuClosed,
};

struct PolicyCase {
  const char* name;
  std::string address;
  NavigationType type;
  Menu menu;
  AskedBy askedBy;
  Answer answer;
  Effect effect;
};

void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class FrontPagePolicyTest : public ScreenFixture, public testing::WithParamInterface<PolicyCase> {};

TEST_P(FrontPagePolicyTest, AnswersAndActs) {
  const PolicyCase& c = GetParam();
  launch();
  if (c.menu == Menu::Open) {
    press(1, ReaderButton::Menu);
  }
  const std::size_t start = mark();
  if (c.askedBy == AskedBy::Menu) {
    tapInMenu(1, c.address, c.type);
  } else {
    tap(1, c.address, c.type);
  }

  const std::string view = c.askedBy == AskedBy::Menu ? "menu" : "page";
  EXPECT_TRUE(traced("ask 1 " + view + " " + platform::trace::navigationTypeWord(c.type) + " " +
                     q(c.address) + (c.answer == Answer::Allow ? " allow" : " deny")));

  const bool article = c.effect == Effect::Article;
  EXPECT_EQ(linesSince(start, "push ").size(), article ? 1u : 0u);
  EXPECT_EQ(stackCount(), article ? 2u : 1u);
  if (article) {
    ArticleController* screen = topArticle();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Url(), c.address);
    EXPECT_EQ(screen->analyticsScreenName(), "Article");
    EXPECT_TRUE(traced("load 2 page " + q(c.address) + " app-header"));
  }

  const bool external = c.effect == Effect::External;
  EXPECT_EQ(
      linesSince(start, "external "),
      external ? std::vector<std::string>{"external " + q(c.address)} : std::vector<std::string>{});

  const bool withHeader = c.effect == Effect::FrontPageWithHeader;
  EXPECT_EQ(linesSince(start, "load 1 page"),
            withHeader ? std::vector<std::string>{"load 1 page " + q(c.address) + " app-header"}
                       : std::vector<std::string>{});
  // The asking menu web view stays on the menu page.
  EXPECT_TRUE(linesSince(start, "load 1 menu").empty());

  // Whatever a tap does with the menu open, it closes the menu.
  const bool closes = c.menu == Menu::Open && c.effect != Effect::None;
  EXPECT_EQ(linesSince(start, "menu 1 closed").size(), closes ? 1u : 0u);
  EXPECT_EQ(home().menuActive(), c.menu == Menu::Open && !closes);
  EXPECT_EQ(home().menuButton()->title(platform::ControlState::Normal),
            home().menuActive() ? "LUKK" : "MENY");
}

constexpr auto link = NavigationType::LinkClicked;
constexpr auto form = NavigationType::FormSubmitted;
constexpr auto backForward = NavigationType::BackForward;
constexpr auto reload = NavigationType::Reload;
constexpr auto resubmit = NavigationType::FormResubmitted;
constexpr auto other = NavigationType::Other;

INSTANTIATE_TEST_SUITE_P(
    FrontPage, FrontPagePolicyTest,
    testing::Values(
        // The front page stays in place.
        PolicyCase{"FrontPageLoadsInPlace", "https://www.fjordpost.no/", link, Menu::Closed,
                   AskedBy::Page, Answer::Allow, Effect::None},
        PolicyCase{"FrontPageWithQuery", "https://www.fjordpost.no/?utm=app", link, Menu::Closed,
                   AskedBy::Page, Answer::Allow, Effect::None},
        PolicyCase{"FrontPageWithFragment", "http://www.fjordpost.no/#topp", link, Menu::Closed,
                   AskedBy::Page, Answer::Allow, Effect::None},
        PolicyCase{"FrontPageOnShortDomain", "http://fp.no/", link, Menu::Closed, AskedBy::Page,
                   Answer::Allow, Effect::None},
        PolicyCase{"FrontPageByForm", "https://www.fjordpost.no/", form, Menu::Closed,
                   AskedBy::Page, Answer::Allow, Effect::None},
        PolicyCase{"FrontPageReload", "https://www.fjordpost.no/", reload, Menu::Closed,
                   AskedBy::Page, Answer::Allow, Effect::None},
        // Every other page gets an article screen.
        PolicyCase{"MainSiteEmptyPath", "https://www.fjordpost.no", link, Menu::Closed,
                   AskedBy::Page, Answer::Deny, Effect::Article},
        PolicyCase{"MainSiteArticle", "https://www.fjordpost.no/nyheter/sak-1", link, Menu::Closed,
                   AskedBy::Page, Answer::Deny, Effect::Article},
        PolicyCase{"SisterSiteRoot", "https://www.fjordbladet.no/", link, Menu::Closed,
                   AskedBy::Page, Answer::Deny, Effect::Article},
        // Letters glued before the main site's domain make another site:
        // its root is no front page, and from the menu it gets no header.
        PolicyCase{"GluedHostRootIsNoFrontPage", "https://xfp.no/", link, Menu::Closed,
                   AskedBy::Page, Answer::Deny, Effect::Article},
        PolicyCase{"GluedWordRootIsNoFrontPage", "https://evilfjordpost.no/", link, Menu::Closed,
                   AskedBy::Page, Answer::Deny, Effect::Article},
        PolicyCase{"GluedHostRootFromTheMenuGetsNoHeader", "https://shopfp.no/", link, Menu::Open,
                   AskedBy::Menu, Answer::Deny, Effect::Article},
        PolicyCase{"MobileSubdomainRootIsTheFrontPage", "https://m.fp.no/", link, Menu::Closed,
                   AskedBy::Page, Answer::Allow, Effect::None},
        PolicyCase{"ForeignSite", "https://example.com/", link, Menu::Closed, AskedBy::Page,
                   Answer::Deny, Effect::Article},
        PolicyCase{"FormToArticle", "https://www.fjordpost.no/sok?q=fjord", form, Menu::Closed,
                   AskedBy::Page, Answer::Deny, Effect::Article},
        PolicyCase{"ReloadOfArticle", "https://www.fjordpost.no/sak", reload, Menu::Closed,
                   AskedBy::Page, Answer::Deny, Effect::Article},
        PolicyCase{"ResubmitToArticle", "https://www.fjordpost.no/sok", resubmit, Menu::Closed,
                   AskedBy::Page, Answer::Deny, Effect::Article},
        PolicyCase{"CapitalSchemeIsStillWeb", "HTTPS://www.fjordpost.no/sak", link, Menu::Closed,
                   AskedBy::Page, Answer::Deny, Effect::Article},
        // No tap: allowed at once, whatever the address.
        PolicyCase{"BackForwardForeign", "https://example.com/", backForward, Menu::Closed,
                   AskedBy::Page, Answer::Allow, Effect::None},
        PolicyCase{"OtherForeign", "https://example.com/", other, Menu::Closed, AskedBy::Page,
                   Answer::Allow, Effect::None},
        PolicyCase{"AboveOtherForeign", "https://example.com/", static_cast<NavigationType>(6),
                   Menu::Closed, AskedBy::Page, Answer::Allow, Effect::None},
        PolicyCase{"FarAboveOther", "https://www.fjordpost.no/sak", static_cast<NavigationType>(42),
                   Menu::Closed, AskedBy::Page, Answer::Allow, Effect::None},
        PolicyCase{"OtherWithMenuOpenKeepsItOpen", "https://example.com/", other, Menu::Open,
                   AskedBy::Menu, Answer::Allow, Effect::None},
        PolicyCase{"BackForwardWithMenuOpen", "https://www.fjordpost.no/", backForward, Menu::Open,
                   AskedBy::Menu, Answer::Allow, Effect::None},
        // The menu page.
        PolicyCase{"MenuToFrontPage", "https://www.fjordpost.no/", link, Menu::Open, AskedBy::Menu,
                   Answer::Deny, Effect::FrontPageWithHeader},
        PolicyCase{"MenuToFrontPageWithQuery", "http://fp.no/?seksjon=1", link, Menu::Open,
                   AskedBy::Menu, Answer::Deny, Effect::FrontPageWithHeader},
        PolicyCase{"MenuToArticle", "https://www.fjordpost.no/sport", link, Menu::Open,
                   AskedBy::Menu, Answer::Deny, Effect::Article},
        PolicyCase{"MenuToSisterSite", "https://kystavisen.no/", link, Menu::Open, AskedBy::Menu,
                   Answer::Deny, Effect::Article},
        PolicyCase{"PageTapWithMenuOpen", "https://www.fjordpost.no/sak", link, Menu::Open,
                   AskedBy::Page, Answer::Deny, Effect::Article},
        // Addresses a web view cannot show.
        PolicyCase{"MailLink", "mailto:tips@fjordpost.no", link, Menu::Closed, AskedBy::Page,
                   Answer::Deny, Effect::External},
        PolicyCase{"PhoneLink", "tel:+4712345678", link, Menu::Closed, AskedBy::Page, Answer::Deny,
                   Effect::External},
        PolicyCase{"MessageLinkInMenu", "sms:12345", link, Menu::Closed, AskedBy::Menu,
                   Answer::Deny, Effect::External},
        PolicyCase{"CapitalMailScheme", "MAILTO:tips@fjordpost.no", form, Menu::Closed,
                   AskedBy::Page, Answer::Deny, Effect::External},
        // The screen hands it on, and the platform's hand-off rule keeps it.
        PolicyCase{"FileAddress", "file:///etc/passwd", link, Menu::Closed, AskedBy::Page,
                   Answer::Deny, Effect::None},
        PolicyCase{"PhoneLinkInTheOpenMenuClosesItAndGoesOn", "tel:+4712345678", link, Menu::Open,
                   AskedBy::Menu, Answer::Deny, Effect::External},
        PolicyCase{"PhoneLoadByScriptStaysWithTheView", "tel:+4712345678", other, Menu::Closed,
                   AskedBy::Page, Answer::Allow, Effect::None},
        // Hostless addresses a page loads for itself.
        PolicyCase{"BlankPage", "about:blank", link, Menu::Closed, AskedBy::Page, Answer::Allow,
                   Effect::None},
        PolicyCase{"DataAddress", "data:text/html,hei", link, Menu::Closed, AskedBy::Page,
                   Answer::Allow, Effect::None},
        PolicyCase{"BlankPageWithMenuOpenOnlyCloses", "about:blank", link, Menu::Open,
                   AskedBy::Menu, Answer::Deny, Effect::MenuClosed}),
    [](const testing::TestParamInfo<PolicyCase>& info) { return info.param.name; });

using FrontPageTest = ScreenFixture;

TEST_F(FrontPageTest, ArticleFromTheMenuLeavesTheHomeMenuClosedOnReturn) {
  launch();
  press(1, ReaderButton::Burger);
  tapInMenu(1, "https://www.fjordpost.no/kultur");
  ASSERT_EQ(stackCount(), 2u);
  ASSERT_TRUE(sim_.navigateBack());
  settle();
  EXPECT_FALSE(home().menuActive());
  EXPECT_TRUE(menu(1).isHidden());
  // The home screen's menu web view still shows the menu page.
  EXPECT_EQ(menu(1).currentAddress(), "http://www.fjordpost.no/_vek/prod/ios/menu/index.php5");
}

TEST_F(FrontPageTest, WithoutANavigationStackNothingIsShown) {
  launch();
  // A screen of the storyboard that was never put on a stack.
  std::unique_ptr<FjordpostController> loose =
      storyboard_.instantiateViewControllerWithIdentifier("Home");
  loose->loadViewIfNeeded();
  settle();
  const std::size_t start = mark();
  auto url = platform::Url::fromString("https://www.fjordpost.no/sak");
  EXPECT_FALSE(
      loose->shouldStartLoadWithRequest(*loose->webView(), platform::UrlRequest(*url),
                                        platform::NavigationAction{NavigationType::LinkClicked}));
  settle();
  EXPECT_TRUE(linesSince(start, "push").empty());
  EXPECT_EQ(stackCount(), 1u);
}

}  // namespace
}  // namespace fjordpost
