// What a page may repeat without the reader: automatic reloads after its
// process died, and script dialogs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/AutoReloadBudget.h"
#include "platform/ScriptDialogBudget.h"

namespace platform {
namespace {

using Reload = AutoReloadBudget::Answer;

struct DeathsCase {
  const char* name;
  std::vector<double> deaths;  // seconds of a steady clock
  std::vector<Reload> answers;
};

void PrintTo(const DeathsCase& c, std::ostream* os) { *os << c.name; }

class AutoReloadBudgetTest : public testing::TestWithParam<DeathsCase> {};

TEST_P(AutoReloadBudgetTest, OneReloadInAFewMinutes) {
  const DeathsCase& c = GetParam();
  AutoReloadBudget budget;
  std::vector<Reload> answers;
  for (double at : c.deaths) {
    answers.push_back(budget.processDied(at));
  }
  EXPECT_EQ(answers, c.answers);
}

constexpr double kWindow = AutoReloadBudget::kWindowSeconds;

INSTANTIATE_TEST_SUITE_P(
    Deaths, AutoReloadBudgetTest,
    testing::Values(
        DeathsCase{"FirstDeathReloads", {100}, {Reload::Reload}},
        // A page that fills memory on every load: reloaded once, then stopped.
        DeathsCase{"SecondDeathSoonAfterStops", {100, 130}, {Reload::Reload, Reload::Stop}},
        DeathsCase{"EveryLaterDeathInTheWindowStops",
                   {100, 130, 200, 100 + kWindow - 1},
                   {Reload::Reload, Reload::Stop, Reload::Stop, Reload::Stop}},
        // The window counts from the last reload, not from the last death.
        DeathsCase{"AfterTheWindowTheBudgetIsBack",
                   {100, 150, 100 + kWindow, 110 + kWindow},
                   {Reload::Reload, Reload::Stop, Reload::Reload, Reload::Stop}},
        DeathsCase{"AClockThatWentBackStops", {100, 40}, {Reload::Reload, Reload::Stop}}),
    [](const testing::TestParamInfo<DeathsCase>& info) { return info.param.name; });

using Dialog = ScriptDialogBudget::Answer;

// One event of a page's dialogs: asked (with its host), answered, or the
// reader's stop.
struct DialogEvent {
  enum Kind { Ask, Answer, Stop } kind;
  double at = 0;
  const char* host = "site.example";
  Dialog expected = Dialog::Show;  // for Ask
};

DialogEvent ask(double at, Dialog expected, const char* host = "site.example") {
  return {DialogEvent::Ask, at, host, expected};
}
DialogEvent answer(double at) { return {DialogEvent::Answer, at}; }
DialogEvent stop() { return {DialogEvent::Stop}; }

struct DialogsCase {
  const char* name;
  std::vector<DialogEvent> events;
};

void PrintTo(const DialogsCase& c, std::ostream* os) { *os << c.name; }

class ScriptDialogBudgetTest : public testing::TestWithParam<DialogsCase> {};

TEST_P(ScriptDialogBudgetTest, AFloodIsOfferedToStopAndAStoppedPageShowsNone) {
  ScriptDialogBudget budget;
  int step = 0;
  for (const DialogEvent& event : GetParam().events) {
    ++step;
    switch (event.kind) {
      case DialogEvent::Ask:
        EXPECT_EQ(budget.ask(event.host, event.at), event.expected) << "step " << step;
        break;
      case DialogEvent::Answer:
        budget.answered(event.at);
        break;
      case DialogEvent::Stop:
        budget.stop();
        break;
    }
  }
}

constexpr double kQuick = ScriptDialogBudget::kQuickSeconds;

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ScriptDialogBudgetTest,
    testing::Values(
        DialogsCase{"TwoInARowAreShownPlainly",
                    {ask(0, Dialog::Show), answer(1), ask(1, Dialog::Show), answer(2)}},
        // `while (true) alert('x')`: the third asks with the offer, and so does
        // every later one while they keep coming.
        DialogsCase{"TheThirdQuickOneOffersTheStop",
                    {ask(0, Dialog::Show), answer(0.1), ask(0.1, Dialog::Show), answer(0.2),
                     ask(0.2, Dialog::ShowWithStopOffer), answer(0.3),
                     ask(0.3, Dialog::ShowWithStopOffer)}},
        DialogsCase{"ARunSlowerThanTheWindowIsNoFlood",
                    {ask(0, Dialog::Show), answer(1), ask(kQuick, Dialog::Show), answer(kQuick + 1),
                     ask(kQuick + 2, Dialog::Show)}},
        // The reader reading slowly does not make a flood quick: the run is
        // counted from the answers.
        DialogsCase{"ASlowReaderStillGetsTheOffer",
                    {ask(0, Dialog::Show), answer(8), ask(8, Dialog::Show), answer(16),
                     ask(16, Dialog::ShowWithStopOffer)}},
        DialogsCase{"AStoppedPageShowsNone",
                    {ask(0, Dialog::Show), answer(0), ask(0, Dialog::Show), answer(0),
                     ask(0, Dialog::ShowWithStopOffer), stop(), ask(0, Dialog::Suppress),
                     ask(kQuick * 100, Dialog::Suppress)}},
        // A page that goes on asking as fast as it is answered is ended; one
        // that asks now and then stays, suppressed.
        DialogsCase{"AStoppedPageThatKeepsAskingIsEnded",
                    [] {
                      std::vector<DialogEvent> events = {ask(0, Dialog::Show), answer(0), stop()};
                      for (std::size_t i = 1; i < ScriptDialogBudget::kRunaway; ++i) {
                        events.push_back(ask(0.01 * static_cast<double>(i), Dialog::Suppress));
                      }
                      events.push_back(ask(1, Dialog::EndPage));
                      events.push_back(ask(1, Dialog::Suppress));
                      return events;
                    }()},
        DialogsCase{"AStoppedPageAskingNowAndThenStaysSuppressed",
                    [] {
                      std::vector<DialogEvent> events = {ask(0, Dialog::Show), answer(0), stop()};
                      for (std::size_t i = 0; i < 3 * ScriptDialogBudget::kRunaway; ++i) {
                        events.push_back(
                            ask(kQuick / 10 * static_cast<double>(i), Dialog::Suppress));
                      }
                      return events;
                    }()},
        DialogsCase{"AnotherHostsPageStartsAfresh",
                    {ask(0, Dialog::Show), answer(0), ask(0, Dialog::Show), answer(0),
                     ask(0, Dialog::ShowWithStopOffer), stop(),
                     ask(1, Dialog::Show, "other.example"), ask(2, Dialog::Show, "site.example")}}),
    [](const testing::TestParamInfo<DialogsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
