// The journey runner with the real app: exit statuses and their messages,
// the windows its checks look at, and the same trace for the same journey.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "tools/journey/JourneyRunner.h"

namespace fjordpost::journey {
namespace {

struct JourneyRun {
  JourneyStatus status;
  std::string out;
  std::string err;
};

JourneyRun runJourney(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out;
  std::ostringstream err;
  JourneyStatus status;
  {
    JourneyRunner runner(
        [](platform::Platform& platform, MainStoryboard& storyboard) {
          return std::make_unique<AppDelegate>(platform, storyboard);
        },
        out, err);
    status = runner.run(in);
  }
  return {status, out.str(), err.str()};
}

struct StatusCase {
  const char* name;
  std::string journey;
  JourneyStatus status;
  std::string err;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class JourneyStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(JourneyStatusTest, EndsWithItsStatusAndMessage) {
  JourneyRun run = runJourney(GetParam().journey);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Journey, JourneyStatusTest,
    testing::Values(
        StatusCase{"Passes", "launch\nexpect screen 1 home\n", JourneyStatus::Passed, ""},
        StatusCase{"UnreadableLineCountsCommentsAndBlanks", "# start\n\nlaunch\nfly away\n",
                   JourneyStatus::Unreadable, "line 4: unknown command \"fly\"\n"},
        StatusCase{"ReaderBeforeLaunch", "device tablet\nmenu\n", JourneyStatus::Unreadable,
                   "line 2: the app is not launched yet\n"},
        StatusCase{"WorldBeforeLaunch", "push {}\n", JourneyStatus::Unreadable,
                   "line 1: the app is not launched yet\n"},
        StatusCase{"AlertWithNoneShowing", "launch\nalert Ok\n", JourneyStatus::Unreadable,
                   "line 2: no alert is showing\n"},
        StatusCase{"AlertWithoutThatButton", "network offline\nlaunch\nalert Lukk\n",
                   JourneyStatus::Unreadable, "line 3: the alert has no button \"Lukk\"\n"},
        StatusCase{"LaunchTwice", "launch\nlaunch\n", JourneyStatus::Unreadable,
                   "line 2: the app is already launched\n"},
        StatusCase{"BadJson", "launch push {\"aps\"\n", JourneyStatus::Unreadable,
                   "line 1: launch: the JSON does not parse\n"},
        StatusCase{"NothingToFinish", "launch\nfinish\n", JourneyStatus::Unreadable,
                   "line 2: no load is pending in the page web view of screen 1\n"},
        StatusCase{"NoToolbarOnTheHomeScreen", "launch\nback\n", JourneyStatus::Unreadable,
                   "line 2: screen 1 has no back control\n"},
        StatusCase{"NothingToGoBackFrom", "launch\nnavback\n", JourneyStatus::Unreadable,
                   "line 2: there is no screen to go back from\n"},
        StatusCase{"AfterTheAppEnded", "network offline\nlaunch\nalert Ok\nlogo\n",
                   JourneyStatus::Unreadable, "line 4: the app has ended with status 0\n"},
        StatusCase{"FailedChecksAllReported",
                   "launch\nexpect screen 9 home\nexpect-no screen\nexpect screen 1 home\n",
                   JourneyStatus::ChecksFailed,
                   "line 2: expected screen 9 home\n"
                   "line 3: expected no line starting with screen, got screen 1 home\n"},
        // A run of checks looks only at what was printed since the last run.
        StatusCase{"ChecksLookOnlySinceThePreviousRun",
                   "launch\nexpect screen 1 home\nmenu\nexpect screen 1 home\n",
                   JourneyStatus::ChecksFailed, "line 4: expected screen 1 home\n"},
        StatusCase{"CommentsDoNotEndARunOfChecks",
                   "launch\nexpect screen 1 home\n# still the same run\nexpect audience started\n",
                   JourneyStatus::Passed, ""},
        // The desktop's commands: what has a meaning here is carried out,
        // what needs a desktop says so.
        StatusCase{"MinimisedIsTheBackgroundAndQuitTheTermination",
                   "launch\nminimise\nexpect audience background\nforeground\nquit\n"
                   "expect audience closed\nexpect-request GET https://fp.no/\n",
                   JourneyStatus::Passed, ""},
        StatusCase{"NoReceiverHere", "launch\nreceiver on\n", JourneyStatus::Unreadable,
                   "line 2: receiver cannot be carried out on the simulated platform: it has no "
                   "app menu\n"},
        StatusCase{"NoBackendHere", "launch\nflood 3 {}\n", JourneyStatus::Unreadable,
                   "line 2: flood cannot be carried out on the simulated platform: it has no "
                   "push backend (push hands the app a payload)\n"},
        // Each lifecycle check sees the callbacks since the last one, all
        // of them: the launch's activation, then a trip's four.
        StatusCase{"LifecycleChecksEachTrip",
                   "launch\nexpect-lifecycle active\nresign\nactive\n"
                   "expect-lifecycle resign active\nbackground\nforeground\n"
                   "expect-lifecycle resign background foreground active\nmemory\n"
                   "expect-lifecycle\n",
                   JourneyStatus::Passed, ""},
        StatusCase{"LifecycleCheckMissesACallback",
                   "launch\nbackground\nforeground\nexpect-lifecycle active resign background "
                   "active\nmenu\nexpect menu 1 open\n",
                   JourneyStatus::ChecksFailed,
                   "line 4: expected the lifecycle callbacks active resign background active, "
                   "got active resign background foreground active\n"},
        StatusCase{"NoWindowlessCheckHere", "launch\nexpect-windowless\n",
                   JourneyStatus::Unreadable,
                   "line 2: expect-windowless cannot be checked on the simulated platform: its app "
                   "keeps its window\n"}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST(JourneyRunnerTest, AnUnreadableLineStopsTheJourneyThere) {
  JourneyRun run = runJourney("launch\nmenu\nfly\nmenu\n");
  EXPECT_EQ(run.status, JourneyStatus::Unreadable);
  EXPECT_NE(run.out.find("menu 1 open\n"), std::string::npos);
  EXPECT_EQ(run.out.find("menu 1 closed"), std::string::npos) << "line 4 never ran";
}

TEST(JourneyRunnerTest, AFailedCheckDoesNotStopTheJourney) {
  JourneyRun run = runJourney("launch\nexpect nothing like this\nmenu\nexpect menu 1 open\n");
  EXPECT_EQ(run.status, JourneyStatus::ChecksFailed);
  EXPECT_NE(run.out.find("menu 1 open\n"), std::string::npos);
  EXPECT_EQ(run.err, "line 2: expected nothing like this\n");
}

TEST(JourneyRunnerTest, RunnerLinesCountAsTraceLines) {
  JourneyRun run = runJourney(
      "launch url \"no.fp.fpnosnarvei://https://fp.no/a\"\n"
      "expect answer launch true\nexpect answer open true\n"
      "open \"\"\nexpect answer open false\n");
  EXPECT_EQ(run.status, JourneyStatus::Passed) << run.err;
}

TEST(JourneyRunnerTest, TheSameJourneyGivesTheSameTraceByteForByte) {
  std::size_t journeys = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FJORDPOST_JOURNEYS_DIR)) {
    if (entry.path().extension() != ".journey") {
      continue;
    }
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    JourneyRun first = runJourney(text.str());
    JourneyRun second = runJourney(text.str());
    EXPECT_EQ(first.status, JourneyStatus::Passed) << entry.path() << "\n" << first.err;
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out) << entry.path();
    ++journeys;
  }
  EXPECT_GE(journeys, 7u);
}

}  // namespace
}  // namespace fjordpost::journey
