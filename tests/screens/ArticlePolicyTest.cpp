#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/trace/TraceFormat.h"
#include "screens/ArticleController.h"
#include "tests/screens/ScreenFixture.h"

namespace fjordpost {
namespace {

using platform::NavigationType;
using platform::sim::ReaderButton;

enum class Menu { Closed, Open };
enum class AskedBy { Page, Menu };
enum class Answer { Allow, Deny };

// What the reader sees after the article screen answered.
enum class Effect {
  None,
  // Back to the home screen.
  PopToRoot,
  // The system's handler gets the address.
  External,
  // The page web view loads the address with the app's request header.
  LoadInPage,
};

struct ArticlePolicyCase {
  const char* name;
  std::string address;
  NavigationType type;
  Menu menu;
  AskedBy askedBy;
  Answer answer;
  Effect effect;
  bool menuCloses;
};

void PrintTo(const ArticlePolicyCase& c, std::ostream* os) { *os << c.name; }

class ArticlePolicyTest : public ScreenFixture,
                          public testing::WithParamInterface<ArticlePolicyCase> {};

TEST_P(ArticlePolicyTest, AnswersAndActs) {
  const ArticlePolicyCase& c = GetParam();
  launch();
  const int n = openArticle("https://www.fjordpost.no/sak");
  const std::string article = std::to_string(n);
  if (c.menu == Menu::Open) {
    press(n, ReaderButton::Menu);
  }
  const std::size_t start = mark();
  if (c.askedBy == AskedBy::Menu) {
    tapInMenu(n, c.address, c.type);
  } else {
    tap(n, c.address, c.type);
  }

  const std::string view = c.askedBy == AskedBy::Menu ? "menu" : "page";
  const std::string ask = "ask " + article + " " + view + " " +
                          platform::trace::navigationTypeWord(c.type) + " " + q(c.address);
  EXPECT_TRUE(traced(ask + (c.answer == Answer::Allow ? " allow" : " deny")));
  // An allowed page loads in the web view that asked.
  EXPECT_EQ(linesSince(start, "start " + article + " " + view).size(),
            c.answer == Answer::Allow ? 1u : 0u);
  // No link opens another article screen.
  EXPECT_TRUE(linesSince(start, "push").empty());
  const bool inPage = c.effect == Effect::LoadInPage;
  EXPECT_EQ(
      linesSince(start, "load"),
      inPage ? std::vector<std::string>{"load " + article + " page " + q(c.address) + " app-header"}
             : std::vector<std::string>{});
  if (inPage) {
    EXPECT_TRUE(traced("ask " + article + " page other " + q(c.address) + " allow"));
    EXPECT_EQ(linesSince(start, "start " + article + " page").size(), 1u);
  }

  const bool pops = c.effect == Effect::PopToRoot;
  EXPECT_EQ(linesSince(start, "pop"),
            pops ? std::vector<std::string>{"pop " + article} : std::vector<std::string>{});
  EXPECT_EQ(stackCount(), pops ? 1u : 2u);
  EXPECT_EQ(linesSince(start, "external "),
            c.effect == Effect::External ? std::vector<std::string>{"external " + q(c.address)}
                                         : std::vector<std::string>{});
  EXPECT_EQ(linesSince(start, "menu " + article + " closed").size(), c.menuCloses ? 1u : 0u);
  if (!pops) {
    EXPECT_EQ(topArticle()->menuActive(), c.menu == Menu::Open && !c.menuCloses);
  }
}

constexpr auto link = NavigationType::LinkClicked;
constexpr auto form = NavigationType::FormSubmitted;
constexpr auto backForward = NavigationType::BackForward;
constexpr auto reload = NavigationType::Reload;
constexpr auto resubmit = NavigationType::FormResubmitted;
constexpr auto other = NavigationType::Other;

INSTANTIATE_TEST_SUITE_P(
    Article, ArticlePolicyTest,
    testing::Values(
        // The main site's front page returns to the root; the menu is not
        // touched on that path.
        ArticlePolicyCase{"FrontPagePops", "https://www.fjordpost.no/", link, Menu::Closed,
                          AskedBy::Page, Answer::Deny, Effect::PopToRoot, false},
        ArticlePolicyCase{"FrontPageWithQueryPops", "https://www.fjordpost.no/?ref=sak", link,
                          Menu::Closed, AskedBy::Page, Answer::Deny, Effect::PopToRoot, false},
        ArticlePolicyCase{"ShortDomainFrontPagePops", "http://fp.no/", form, Menu::Closed,
                          AskedBy::Page, Answer::Deny, Effect::PopToRoot, false},
        ArticlePolicyCase{"FrontPageReloadPops", "https://www.fjordpost.no/", reload, Menu::Closed,
                          AskedBy::Page, Answer::Deny, Effect::PopToRoot, false},
        ArticlePolicyCase{"FrontPageResubmitPops", "https://www.fjordpost.no/", resubmit,
                          Menu::Closed, AskedBy::Page, Answer::Deny, Effect::PopToRoot, false},
        ArticlePolicyCase{"FrontPageWithMenuOpenPops", "https://www.fjordpost.no/", link,
                          Menu::Open, AskedBy::Menu, Answer::Deny, Effect::PopToRoot, false},
        // Other family pages load in place; an open menu closes.
        ArticlePolicyCase{"MainSiteEmptyPath", "https://www.fjordpost.no", link, Menu::Closed,
                          AskedBy::Page, Answer::Allow, Effect::None, false},
        ArticlePolicyCase{"MainSiteArticle", "https://www.fjordpost.no/sport/1", link, Menu::Closed,
                          AskedBy::Page, Answer::Allow, Effect::None, false},
        ArticlePolicyCase{"MainSiteArticleMenuOpen", "https://www.fjordpost.no/sport/1", link,
                          Menu::Open, AskedBy::Page, Answer::Allow, Effect::None, true},
        ArticlePolicyCase{"SisterSiteRoot", "https://www.fjordbladet.no/", link, Menu::Closed,
                          AskedBy::Page, Answer::Allow, Effect::None, false},
        ArticlePolicyCase{"SisterSiteRootMenuOpen", "https://dalposten.no/", link, Menu::Open,
                          AskedBy::Page, Answer::Allow, Effect::None, true},
        // What the reader opens from the menu shows in the page, with the
        // app's header, never in the menu that is closing.
        ArticlePolicyCase{"MenuLinkLoadsInThePage", "https://www.fjordpost.no/kultur", link,
                          Menu::Open, AskedBy::Menu, Answer::Deny, Effect::LoadInPage, true},
        ArticlePolicyCase{"MenuSisterSiteLoadsInThePage", "https://www.fjordbladet.no/", link,
                          Menu::Open, AskedBy::Menu, Answer::Deny, Effect::LoadInPage, true},
        ArticlePolicyCase{"MenuFormLoadsInThePage", "https://www.fjordpost.no/sok?q=ferje", form,
                          Menu::Open, AskedBy::Menu, Answer::Deny, Effect::LoadInPage, true},
        ArticlePolicyCase{"MenuResubmitLoadsInThePage", "https://www.fjordpost.no/sok", resubmit,
                          Menu::Open, AskedBy::Menu, Answer::Deny, Effect::LoadInPage, true},
        ArticlePolicyCase{"MenuLinkWhileClosedLoadsInThePage", "https://www.fjordpost.no/kultur",
                          link, Menu::Closed, AskedBy::Menu, Answer::Deny, Effect::LoadInPage,
                          false},
        // The menu's own page stays the menu's, also when it reloads.
        ArticlePolicyCase{"MenuPageReloadStaysInTheMenu",
                          "http://www.fjordpost.no/_vek/prod/ios/menu/index.php5", reload,
                          Menu::Closed, AskedBy::Menu, Answer::Allow, Effect::None, false},
        // Nothing the page could load for itself from the menu: it only closes.
        ArticlePolicyCase{"MenuBlankPageOnlyCloses", "about:blank", link, Menu::Open, AskedBy::Menu,
                          Answer::Deny, Effect::None, true},
        ArticlePolicyCase{"MenuEmptyHostOnlyCloses", "http:///sak", link, Menu::Open, AskedBy::Menu,
                          Answer::Deny, Effect::None, true},
        // Letters glued before a family domain make a foreign site: its root
        // does not pop, and with the menu open the tap only closes it.
        ArticlePolicyCase{"GluedHostRootDoesNotPop", "https://xfp.no/", link, Menu::Closed,
                          AskedBy::Page, Answer::Allow, Effect::None, false},
        ArticlePolicyCase{"GluedWordMenuOpenOnlyCloses", "https://evilfjordpost.no/sak", link,
                          Menu::Open, AskedBy::Page, Answer::Deny, Effect::None, true},
        ArticlePolicyCase{"GluedSisterMenuOpenOnlyCloses", "https://shopfjordbladet.no/", link,
                          Menu::Open, AskedBy::Page, Answer::Deny, Effect::None, true},
        // Foreign pages load in place, unless the tap only closes the menu.
        ArticlePolicyCase{"ForeignSite", "https://example.com/", link, Menu::Closed, AskedBy::Page,
                          Answer::Allow, Effect::None, false},
        ArticlePolicyCase{"ForeignSiteMenuOpen", "https://example.com/", link, Menu::Open,
                          AskedBy::Page, Answer::Deny, Effect::None, true},
        // From the menu, a foreign page is what a foreign tap with the menu
        // open is: the menu closes and nothing loads, in either web view.
        ArticlePolicyCase{"ForeignLinkFromTheMenuOnlyCloses", "https://example.com/", link,
                          Menu::Open, AskedBy::Menu, Answer::Deny, Effect::None, true},
        ArticlePolicyCase{"ForeignFormFromTheMenuOnlyCloses", "https://example.com/sok", form,
                          Menu::Open, AskedBy::Menu, Answer::Deny, Effect::None, true},
        ArticlePolicyCase{"GluedHostFromTheMenuOnlyCloses", "https://xfp.no/sak", link, Menu::Open,
                          AskedBy::Menu, Answer::Deny, Effect::None, true},
        ArticlePolicyCase{"ForeignFromTheClosedMenuLoadsNothing", "https://example.com/", link,
                          Menu::Closed, AskedBy::Menu, Answer::Deny, Effect::None, false},
        ArticlePolicyCase{"EmptyHost", "http:///sak", link, Menu::Closed, AskedBy::Page,
                          Answer::Allow, Effect::None, false},
        ArticlePolicyCase{"EmptyHostMenuOpen", "http:///sak", link, Menu::Open, AskedBy::Page,
                          Answer::Deny, Effect::None, true},
        // No tap: allowed at once, the menu left as it is.
        ArticlePolicyCase{"BackForwardToFrontPage", "https://www.fjordpost.no/", backForward,
                          Menu::Closed, AskedBy::Page, Answer::Allow, Effect::None, false},
        ArticlePolicyCase{"BackForwardMenuOpen", "https://example.com/", backForward, Menu::Open,
                          AskedBy::Page, Answer::Allow, Effect::None, false},
        ArticlePolicyCase{"OtherForeignMenuOpen", "https://example.com/", other, Menu::Open,
                          AskedBy::Menu, Answer::Allow, Effect::None, false},
        ArticlePolicyCase{"AboveOtherToFrontPage", "https://www.fjordpost.no/",
                          static_cast<NavigationType>(7), Menu::Closed, AskedBy::Page,
                          Answer::Allow, Effect::None, false},
        // Addresses a web view cannot show.
        ArticlePolicyCase{"MailLink", "mailto:tips@fjordpost.no", link, Menu::Closed, AskedBy::Page,
                          Answer::Deny, Effect::External, false},
        ArticlePolicyCase{"PhoneLinkInMenu", "tel:+4712345678", link, Menu::Closed, AskedBy::Menu,
                          Answer::Deny, Effect::External, false},
        ArticlePolicyCase{"MailLinkInTheOpenMenuClosesItAndGoesOn", "mailto:tips@fjordpost.no",
                          link, Menu::Open, AskedBy::Menu, Answer::Deny, Effect::External, true},
        // Hostless addresses a page loads for itself.
        ArticlePolicyCase{"BlankPage", "about:blank", link, Menu::Closed, AskedBy::Page,
                          Answer::Allow, Effect::None, false},
        ArticlePolicyCase{"BlankPageMenuOpen", "about:blank", link, Menu::Open, AskedBy::Page,
                          Answer::Deny, Effect::None, true}),
    [](const testing::TestParamInfo<ArticlePolicyCase>& info) { return info.param.name; });

using ArticlePolicyFlowTest = ScreenFixture;

TEST_F(ArticlePolicyFlowTest, AForeignPageNeedsASecondTapWhileTheMenuIsOpen) {
  launch();
  const int n = openArticle("https://www.fjordpost.no/sak");
  press(n, ReaderButton::Menu);
  tap(n, "https://example.com/");
  EXPECT_EQ(page(n).currentAddress(), "https://www.fjordpost.no/sak");
  tap(n, "https://example.com/");
  EXPECT_EQ(page(n).currentAddress(), "https://example.com/");
}

// The page web view takes the menu's form over as the menu's engine made it:
// a form built afresh from its address would arrive as a GET without its
// fields.
TEST_F(ArticlePolicyFlowTest, AFormPostedFromTheMenuKeepsItsMethodBodyAndFields) {
  launch();
  const int n = openArticle("https://www.fjordpost.no/sak");
  press(n, ReaderButton::Menu);
  auto url = platform::Url::fromString("https://www.fjordpost.no/sok");
  platform::UrlRequest form(*url);
  form.setHTTPMethod("POST");
  form.setHTTPBody("q=ferje+og+bl%C3%A5b%C3%A6r");
  form.setValue("application/x-www-form-urlencoded", "Content-Type");
  // Whatever the menu's request said of the app's header, the page's says
  // it is the app's.
  form.setValue("false", "fjordpost_mobile_app");
  menu(n).tap(form, NavigationType::FormSubmitted);
  settle();

  ASSERT_EQ(page(n).currentAddress(), "https://www.fjordpost.no/sok");
  const platform::UrlRequest& posted = page(n).history().back();
  EXPECT_EQ(posted.httpMethod(), "POST");
  EXPECT_EQ(posted.httpBody(), "q=ferje+og+bl%C3%A5b%C3%A6r");
  EXPECT_EQ(posted.valueForHTTPHeaderField("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(posted.valueForHTTPHeaderField("fjordpost_mobile_app"), "true");
  EXPECT_EQ(posted.allHTTPHeaderFields().size(), 2u) << "only the app's header added";
  EXPECT_EQ(menu(n).currentAddress(), "http://www.fjordpost.no/_vek/prod/ios/menu/index.php5");
}

TEST_F(ArticlePolicyFlowTest, AFrontPageLinkReturnsPastEveryArticle) {
  launch();
  const int first = openArticle("https://www.fjordpost.no/a");
  const int second = pushArticle("https://www.fjordpost.no/b");
  const std::size_t start = mark();
  tap(second, "https://www.fjordpost.no/");
  EXPECT_EQ(linesSince(start, "pop"), (std::vector<std::string>{"pop " + std::to_string(second),
                                                                "pop " + std::to_string(first)}));
  EXPECT_EQ(sim_.topScreen(), 1);
  // The home screen keeps its page.
  EXPECT_TRUE(linesSince(start, "load 1").empty());
}

TEST_F(ArticlePolicyFlowTest, OffTheStackAFrontPageLinkIsStillRefused) {
  launch();
  std::unique_ptr<ArticleController> loose = storyboard_.instantiateArticle();
  loose->setUrl("https://www.fjordpost.no/sak");
  loose->loadViewIfNeeded();
  settle();
  const std::size_t start = mark();
  auto url = platform::Url::fromString("https://www.fjordpost.no/");
  EXPECT_FALSE(
      loose->shouldStartLoadWithRequest(*loose->webView(), platform::UrlRequest(*url),
                                        platform::NavigationAction{NavigationType::LinkClicked}));
  // Back without history has nowhere to go.
  loose->backButtonClicked(*loose->webbackButton());
  settle();
  EXPECT_TRUE(linesSince(start, "pop").empty());
  EXPECT_TRUE(linesSince(start, "ask").empty());
  EXPECT_EQ(stackCount(), 1u);
}

}  // namespace
}  // namespace fjordpost
