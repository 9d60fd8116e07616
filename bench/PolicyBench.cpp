// The navigation policies, per request: the decision alone, and the screen's
// whole answer on the simulated platform.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "bench/PolicyCases.h"
#include "platform/UrlRequest.h"
#include "platform/sim/SimNavigationStack.h"
#include "platform/sim/SimPlatform.h"
#include "screens/ArticleController.h"
#include "screens/MainStoryboard.h"
#include "screens/ViewController.h"

namespace fjordpost::bench {
namespace {

platform::UrlRequest requestFor(const PolicyCase& row) {
  auto url = platform::Url::fromString(row.address);
  // Registration checked every address; a row that does not parse never runs.
  return platform::UrlRequest(*url);
}

void frontPageDecision(benchmark::State& state, const PolicyCase& row) {
  const platform::UrlRequest request = requestFor(row);
  for (auto _ : state) {
    benchmark::DoNotOptimize(decideFrontPageNavigation(request.url(), row.type, row.menu));
  }
}

void articleDecision(benchmark::State& state, const PolicyCase& row) {
  const platform::UrlRequest request = requestFor(row);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        decideArticleNavigation(request.url(), row.type, row.menu, AskingView::Page));
  }
}

// The app launched on the simulated platform with the home screen and one
// article screen above it, their first pages loaded.
class LaunchedApp {
 public:
  LaunchedApp() : storyboard_(sim_.platform()), app_(sim_.platform(), storyboard_) {
    sim_.start(app_, storyboard_);
    std::unique_ptr<ArticleController> article = storyboard_.instantiateArticle();
    article->setUrl("https://www.fjordpost.no/nyheter/sak-1.html");
    article->setAnalyticsScreenName("Article");
    sim_.stack()->pushViewController(std::move(article), false);
    sim_.settle();
  }
  ~LaunchedApp() { sim_.runLoop().releasePending(); }

  platform::sim::SimPlatform& sim() { return sim_; }
  ViewController& home() { return *dynamic_cast<ViewController*>(sim_.stack()->screens().front()); }
  ArticleController& article() {
    return *dynamic_cast<ArticleController*>(sim_.stack()->topViewController());
  }
  // The trace keeps every line; trimmed now and then so that a long run
  // measures the answer, not a growing log.
  void trimTrace() {
    if (sim_.trace().size() > 4096) {
      sim_.trace().clear();
    }
  }

 private:
  platform::sim::SimPlatform sim_;
  MainStoryboard storyboard_;
  AppDelegate app_;
};

// The rows that leave the screen as it was: the answer can be asked again and
// again. Opening an article and popping are measured whole below.
bool keepsScreen(FrontPageDecision decision) {
  return decision == FrontPageDecision::Allow || decision == FrontPageDecision::HandToSystem;
}
bool keepsScreen(ArticleDecision decision) {
  return decision == ArticleDecision::Allow || decision == ArticleDecision::HandToSystem;
}

void homeScreenAnswer(benchmark::State& state, const PolicyCase& row) {
  LaunchedApp app;
  const platform::UrlRequest request = requestFor(row);
  ViewController& home = app.home();
  platform::WebView& page = *home.webView();
  home.setMenuActive(row.menu == MenuState::Open);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        home.shouldStartLoadWithRequest(page, request, platform::NavigationAction{row.type}));
    app.trimTrace();
  }
}

void articleScreenAnswer(benchmark::State& state, const PolicyCase& row) {
  LaunchedApp app;
  const platform::UrlRequest request = requestFor(row);
  ArticleController& article = app.article();
  platform::WebView& page = *article.webView();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        article.shouldStartLoadWithRequest(page, request, platform::NavigationAction{row.type}));
    app.trimTrace();
  }
}

// A tap on an article link on the front page, whole: the policy's answer, the
// new article screen with its first load, and the way back to the front page.
void openArticleAndReturn(benchmark::State& state) {
  LaunchedApp app;
  app.sim().navigateBack();
  app.sim().settle();
  auto url = platform::Url::fromString("https://www.fjordpost.no/nyheter/sak-2.html");
  const platform::UrlRequest request(*url);
  ViewController& home = app.home();
  platform::WebView& page = *home.webView();
  for (auto _ : state) {
    home.shouldStartLoadWithRequest(
        page, request, platform::NavigationAction{platform::NavigationType::LinkClicked});
    app.sim().settle();
    app.sim().navigateBack();
    app.sim().settle();
    app.trimTrace();
  }
}

}  // namespace

void registerPolicyBenchmarks() {
  for (const PolicyCase& row : policyCases()) {
    const std::string name(row.name);
    benchmark::RegisterBenchmark(("FrontPageDecision/" + name).c_str(), frontPageDecision, row);
    benchmark::RegisterBenchmark(("ArticleDecision/" + name).c_str(), articleDecision, row);
    if (keepsScreen(row.home)) {
      benchmark::RegisterBenchmark(("HomeScreenAnswer/" + name).c_str(), homeScreenAnswer, row);
    }
    if (keepsScreen(row.article) && row.menu == MenuState::Closed) {
      benchmark::RegisterBenchmark(("ArticleScreenAnswer/" + name).c_str(), articleScreenAnswer,
                                   row);
    }
  }
  benchmark::RegisterBenchmark("OpenArticleAndReturn", openArticleAndReturn);
}

}  // namespace fjordpost::bench
