#include "platform/gtk/desktop/ReceiverMode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace platform::gtk {
namespace {

using Event = ReceiverMode::Event;
using Action = ReceiverMode::Action;

struct Step {
  Event event;
  bool settingOn;
  Action expected;
  bool receivingAfter;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ReceiverModeTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReceiverModeTest, EachEventGivesItsActionAndTheModeFollows) {
  ReceiverMode mode;
  int index = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    EXPECT_EQ(mode.on(step.event, step.settingOn), step.expected);
    EXPECT_EQ(mode.receiving(), step.receivingAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Trips, ReceiverModeTest,
    ::testing::Values(
        // Off (the default): closing the window ends the app, as always.
        Case{"ClosingWithTheSettingOffTerminates",
             {{Event::WindowClosing, false, Action::CloseAndTerminate, false}}},
        Case{"AnAddressWithAWindowOnlyPresentsIt",
             {{Event::WindowWanted, false, Action::PresentWindow, false},
              {Event::WindowWanted, true, Action::PresentWindow, false}}},
        // On: a trip to the background and back, twice.
        Case{"ClosingWithTheSettingOnIsATripToTheBackground",
             {{Event::WindowClosing, true, Action::HideAndReceive, true},
              {Event::WindowWanted, true, Action::RebuildWindow, false},
              {Event::WindowClosing, true, Action::HideAndReceive, true},
              {Event::WindowWanted, true, Action::RebuildWindow, false}}},
        // A second close (the desktop's, the reader's) while the window
        // goes changes nothing.
        Case{"ASecondCloseWhileReceivingDoesNothing",
             {{Event::WindowClosing, true, Action::HideAndReceive, true},
              {Event::WindowClosing, true, Action::None, true}}},
        // Turned off with the window open: the next close ends the app.
        Case{"TurnedOffAgainTheNextCloseTerminates",
             {{Event::WindowClosing, true, Action::HideAndReceive, true},
              {Event::WindowWanted, true, Action::RebuildWindow, false},
              {Event::WindowClosing, false, Action::CloseAndTerminate, false}}},
        // Quit ends everything, with a window or without.
        Case{"QuitWithTheWindowTerminates", {{Event::QuitAsked, true, Action::Terminate, false}}},
        Case{"QuitWhileReceivingTerminates",
             {{Event::WindowClosing, true, Action::HideAndReceive, true},
              {Event::QuitAsked, true, Action::Terminate, false}}},
        // The autostart entry's launch.
        Case{"StartedAtLoginReceivesWithoutAWindow",
             {{Event::StartedInBackground, true, Action::ReceiveWithoutWindow, true},
              {Event::WindowWanted, true, Action::RebuildWindow, false}}},
        Case{"AnEntryLeftBehindWithTheSettingOffStartsNothing",
             {{Event::StartedInBackground, false, Action::EndQuietly, false}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::gtk
