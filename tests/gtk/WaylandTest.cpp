// The app on Wayland, on weston: the paths that differ from X11 (the window
// shown and brought forward through the compositor, hidden and shown, the
// desktop's settings read by the toolkit's Wayland side). Weston runs as a
// window of the virtual X display, the app speaks only Wayland to it; its
// X11 backend gives it a seat of the X display's pointer and keyboard, and
// its kiosk shell activates the window it shows, so a journey's `launch`
// ends there as on X11. A journey's pointer clicks (`tap`, `press`) go
// through the X server's test extension, which a Wayland client has no
// connection to, so what a reader would do is done by commands that need
// none (the toolkit's own buttons and windows, a script's click in the
// page) and by a second `fjordpost`, and one real click goes to weston's
// window on the X display (xdotool), which weston hands on as its seat's;
// the journeys of journeys/, with their real pointer clicks, stay on X11.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Scenario.h"
#include "fjordpost/Settings.h"

namespace fjordpost::gtktest {
namespace {

const std::string kHost(settings::siteWebHost);
const std::string kArticle = "https://" + kHost + "/nyheter/rekordfangst";

// The lines the app and its journey said that start with the text, less it.
std::vector<std::string> said(const Outcome& outcome, const std::string& start) {
  std::vector<std::string> found;
  std::istringstream in(outcome.output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(start, 0) == 0) {
      found.push_back(line.substr(start.size()));
    }
  }
  return found;
}

class WaylandTest : public ScenarioTest {
 protected:
  void SetUp() override {
    if (std::system("command -v weston >/dev/null 2>&1 && "
                    "command -v weston-screenshooter >/dev/null 2>&1 && "
                    "command -v xdotool >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "weston or xdotool is not installed (scripts/install-deps)";
    }
  }
};

TEST_F(WaylandTest, TheFrontPageIsDrawnTakesARealClickAndASecondInstancesLinkBringsItBack) {
  const std::string address = "https://" + kHost + "/nyheter/ny-skole";
  // The compositor's own picture of its output, again until the page in it
  // is drawn; then a real click on "MENY" (weston's pointer is the X
  // display's, the button where the screenshot shows it on the kiosk's
  // 480-pixel-wide output); then, once the window is hidden, the deep link.
  const std::string desktop =
      "mkdir screens\n"
      "for i in $(seq 1 600); do\n"
      "  (cd screens && rm -f ./*.png && weston-screenshooter >/dev/null 2>&1 &&\n"
      "   mv wayland-screenshot-*.png front.png) &&\n"
      "  \"$CHECK_SHOTS\" screens front >screens.out && break\n"
      "  sleep 0.1\n"
      "done\n"
      "touch shot.done\n"
      "DISPLAY=\"$WESTON_X_DISPLAY\" xdotool mousemove 336 28 click 1\n"
      "for i in $(seq 1 600); do grep -q '^audience background' trace.txt && break; sleep 0.1; "
      "done\n"
      "\"$FJORDPOST_APP\" 'no.fp.fpnosnarvei://" +
      address + "'\n";
  // The window brought back by the link is active again: its activation
  // is the last callback the app has had.
  Outcome outcome = play({.journey = "launch\nexpect-lifecycle active\nwait-file shot.done\n"
                                     "await menu 1 open\nbackground\nawait finish 2 page\n"
                                     "expect-lifecycle resign background foreground active\n",
                          .environment = {{"CHECK_SHOTS", FJORDPOST_CHECK_SHOTS}},
                          .readyLine = "finish 1 page",
                          .laterCommand = {"bash", "desktop.sh"},
                          .files = {{"desktop.sh", desktop}},
                          .wayland = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(std::filesystem::exists(outcome.folder / "screens" / "front.png"));
  std::ifstream checked(outcome.folder / "screens.out");
  std::string verdict;
  std::getline(checked, verdict);
  EXPECT_NE(verdict.find("colours in its middle"), std::string::npos) << "the page was drawn";

  EXPECT_TRUE(outcome.traced("menu 1 open")) << "the real click reached the app";
  EXPECT_TRUE(outcome.traced("screenview 2 \"Today article\""));
  EXPECT_TRUE(outcome.traced("load 2 page \"" + address + "\" app-header"));
  // Brought forward: the hidden window came back in use for the link.
  auto background = outcome.find("audience background");
  ASSERT_TRUE(background);
  EXPECT_TRUE(outcome.find("audience foreground", *background));
}

TEST_F(WaylandTest, HidingAndShowingAreOneTripEach) {
  Outcome outcome = play({.journey = "launch\nexpect-lifecycle active\n"
                                     "background\nforeground\n"
                                     "expect-lifecycle resign background foreground active\n"
                                     "background\nforeground\n"
                                     "expect-lifecycle resign background foreground active\n",
                          .wayland = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.linesStarting("audience background").size(), 2u);
  EXPECT_EQ(outcome.linesStarting("audience foreground").size(), 2u);
}

TEST_F(WaylandTest, TheDesktopsTextSizeAndDarkStyleReachTheAppOnce) {
  // The desktop's settings as a file of the run's own, read through the
  // toolkit's Wayland side and the app's own reading of the text size.
  Outcome outcome =
      play({.journey = "launch\nmeasure page-scale 1\ntext-scale 1.5\nmeasure page-scale 1.5\n"
                       "style system\nstop-site\nclick " +
                       kArticle + "\nawait fail 2 page\nmeasure colour 195 150\n",
            .environment = {{"GSETTINGS_BACKEND", "keyfile"}},
            .files = {{"home/config/glib-2.0/settings/keyfile",
                       "[org/gnome/desktop/interface]\ntext-scaling-factor=1.0\n"
                       "color-scheme='prefer-dark'\n"}},
            .wayland = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  std::vector<std::string> scales = said(outcome, "measured page scale ");
  ASSERT_EQ(scales.size(), 2u) << outcome.output;
  // "F width W of V, text at R": the page's innerWidth W over the view's V.
  auto width = [](const std::string& line) {
    std::istringstream in(line);
    std::string factor, word;
    int inner = 0;
    in >> factor >> word >> inner;
    return inner;
  };
  const int standard = width(scales[0]);
  const int larger = width(scales[1]);
  std::printf("innerWidth at text size 1.0: %d, at 1.5: %d\n", standard, larger);
  EXPECT_NEAR(larger * 1.5, standard, 2.0) << "the factor applied once, not twice";
  EXPECT_NE(scales[1].find("text at 147456"), std::string::npos) << scales[1];
  // The desktop's dark style reached the window: what it draws over the
  // page that failed is dark, where the light style draws it light.
  std::vector<std::string> colours = said(outcome, "measured colour 195 150 ");
  ASSERT_EQ(colours.size(), 1u) << outcome.output;
  EXPECT_LT(std::stoi(colours[0].substr(1, 2), nullptr, 16), 80)
      << "the failure panel is dark: " << colours[0];
}

}  // namespace
}  // namespace fjordpost::gtktest
