// The play both platforms share: which member of a platform each command
// reaches, with which arguments; which commands need the app running; and
// how a platform's own stop or the app's failure ends the journey.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "journey/JourneyPlay.h"
#include "journey/JourneyVocabulary.h"

namespace fjordpost::journey {
namespace {

// A stream writes 320 as "320" and 0.3 as "0.3", where std::to_string would write "320.000000";
// the expected calls below rely on the short form.
std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Everything but Menu is written as "page", so a further role would need a word of its own here to
// be told apart.
const char* view(WebViewRole role) { return role == WebViewRole::Menu ? "menu" : "page"; }

// A platform that writes down each member called, with its arguments, as
// one trace line.
class RecordingCommands : public JourneyCommands {
 public:
  // Read by appUnavailable alone: the members themselves record their calls whether it is set or
  // not, so it is the play that must hold a command back.
  bool running = true;
  std::string failOn;   // a member that answers that it cannot
  std::string throwOn;  // a member that throws, as a failing app
  // This list is both the tests' record of calls and the trace the play searches, since traceLines
  // returns it. That is why `expect launch` passes after a `launch`: the call wrote the line it
  // looks for.
  std::vector<std::string> lines;
  // What the play says through report, kept out of `lines` so that a message can never satisfy a
  // check on the trace.
  std::vector<std::string> reported;

  Outcome device(platform::UserInterfaceIdiom idiom) override {
    return did(idiom == platform::UserInterfaceIdiom::Pad ? "device pad" : "device phone");
  }
  Outcome os(const std::string& version) override { return did("os " + version); }
  Outcome size(double width, double height) override {
    return did("size " + number(width) + " " + number(height));
  }
  // Enumerations are written as their numbers here and in several members below, so reordering one
  // of them changes the calls the dispatch table expects; `needs-connection` is 2 there.
  Outcome network(NetworkState state) override {
    return did("network " + std::to_string(static_cast<int>(state)));
  }
  Outcome tracking(bool enabled) override { return did(enabled ? "tracking on" : "tracking off"); }
  Outcome adid(const std::string& identifier) override { return did("adid " + identifier); }
  Outcome userAgent(const std::string& agent) override { return did("useragent " + agent); }
  Outcome title(const std::string& address, const std::string& title) override {
    return did("title " + address + " " + title);
  }
  Outcome loads(LoadMode mode) override {
    return did(mode == LoadMode::Manual ? "loads manual" : "loads auto");
  }
  Outcome wait(double seconds) override { return did("wait " + number(seconds)); }
  Outcome style(DesktopStyle style) override {
    return did("style " + std::to_string(static_cast<int>(style)));
  }
  Outcome shot(const std::string& name) override { return did("shot " + name); }
  // A push is looked at first, then an address; with neither it is the plain launch. The payload
  // is written by its dump, so the table's JSON has to be in the form dump gives, without blanks.
  Outcome launch(const std::optional<platform::Payload>& push,
                 const std::optional<std::string>& address) override {
    return did(push      ? "launch push " + push->dump()
               : address ? "launch url " + *address
                         : "launch");
  }
  Outcome tap(const std::string& address, platform::NavigationType type, TapBy by,
              WebViewRole role) override {
    return did("tap " + address + " " + std::to_string(static_cast<int>(type)) +
               (by == TapBy::Script ? " script " : " ") + view(role));
  }
  Outcome finish(WebViewRole role) override { return did(std::string("finish ") + view(role)); }
  Outcome fail(WebViewRole role) override { return did(std::string("fail ") + view(role)); }
  // Several command words end in this one member: `share` arrives as button 5 and `logo` as button
  // 2. The line recorded begins with "button", and so it is "button", not the journey's word, that
  // failOn and throwOn have to name.
  Outcome button(ReaderButton button) override {
    return did("button " + std::to_string(static_cast<int>(button)));
  }
  Outcome pull() override { return did("pull"); }
  Outcome navBack() override { return did("navback"); }
  Outcome rotate(platform::InterfaceOrientation orientation, double seconds) override {
    return did("rotate " + std::to_string(static_cast<int>(orientation)) + " " + number(seconds));
  }
  Outcome alert(const std::string& button) override { return did("alert " + button); }
  Outcome push(const platform::Payload& payload) override { return did("push " + payload.dump()); }
  // Only the count is kept, so `token 00ff` gives "token 2 bytes"; the values of the bytes are
  // checked in the parser's own test.
  Outcome token(const std::vector<std::uint8_t>& bytes) override {
    return did("token " + std::to_string(bytes.size()) + " bytes");
  }
  Outcome tokenFail() override { return did("tokenfail"); }
  Outcome open(const std::string& written) override { return did("open " + written); }
  Outcome resign() override { return did("resign"); }
  Outcome background() override { return did("background"); }
  Outcome foreground(StepEnd end) override {
    return did(end == StepEnd::AtOnce ? "foreground at-once" : "foreground");
  }
  Outcome active() override { return did("active"); }
  Outcome terminate() override { return did("terminate"); }
  Outcome memory() override { return did("memory"); }
  Outcome appMenu() override { return did("app-menu"); }
  Outcome receiver(bool on) override { return did(on ? "receiver on" : "receiver off"); }
  Outcome signOut() override { return did("sign-out"); }
  Outcome close() override { return did("close"); }
  Outcome minimise() override { return did("minimise"); }
  Outcome quit() override { return did("quit"); }
  // One member serves `publish`, `publish-as` and `flood`. The payloads are joined in the order
  // they came, the brackets make an empty sequence visible as "[]", and "first" is added only when
  // the step is to wait for the first message alone.
  Outcome publish(const std::vector<std::string>& payloads, const std::string& sequence,
                  PublishWait wait) override {
    std::string line = "publish";
    for (const std::string& payload : payloads) {
      line += " " + payload;
    }
    return did(line + " as [" + sequence + "]" + (wait == PublishWait::First ? " first" : ""));
  }
  Outcome withdraw(const std::string& sequence) override { return did("withdraw " + sequence); }
  Outcome waitFile(const std::string& file) override { return did("wait-file " + file); }
  // Does not go through did: a check leaves no line in the trace, and failOn and throwOn have no
  // hold on it. Every kind but ExpectRequest is written as "windowless", so another kind of check
  // sent here would be recorded under that word too.
  PlatformCheck check(const JourneyCommand& check) override {
    checked.push_back(
        check.kind == CommandKind::ExpectRequest
            ? "request " + check.text + " " + check.text2 +
                  (check.header ? " " + check.header->first + "=" + check.header->second : "")
            : "windowless");
    return checkAnswer;
  }
  // `from` is the place in the trace where the search is to start. It is written down so that the
  // table can show it as 0 for an await that nothing came before.
  Outcome await(const std::string& start, std::size_t from) override {
    return did("await " + start + " from " + std::to_string(from));
  }
  Outcome pageLink(const std::string& href, WebViewRole role, LinkPress how) override {
    return did((how == LinkPress::Script ? "click " : "press ") + href + " " + view(role));
  }
  Outcome submitForm(const std::string& action, WebViewRole role) override {
    return did("submit " + action + " " + view(role));
  }
  Outcome dialog(DialogAnswer answer) override {
    return did("dialog " + std::to_string(static_cast<int>(answer)));
  }
  Outcome shareRespond(const std::string& choice) override {
    return did("share-respond " + choice);
  }
  Outcome retry() override { return did("retry"); }
  Outcome crash() override { return did("crash"); }
  Outcome stopSite() override { return did("stop-site"); }
  Outcome textScale(double factor) override { return did("text-scale " + number(factor)); }
  Outcome resizeWindow(double width, double height) override {
    return did("resize " + number(width) + " " + number(height));
  }
  // Both numbers are written whatever is measured, so for a colour they show that x and y arrive
  // in the order they were typed.
  Outcome measure(const JourneyCommand& command) override {
    return did("measure " + std::to_string(static_cast<int>(command.measure)) + " " +
               number(command.number) + " " + number(command.number2));
  }
  // The bars keep the four fields apart, so an empty text is seen as nothing between two bars and
  // an unused number as 0. `expect-windows 2 modal 0` thus gives "check expect-windows ||2|0",
  // with both counts in the numbers and no text.
  Outcome checkWindow(const JourneyCommand& command) override {
    return did("check " + std::string(commandWord(command)) + " " + command.text + "|" +
               command.text2 + "|" + number(command.number) + "|" + number(command.number2));
  }

  // The callbacks keep their order. An empty list gives the bare word "lifecycle", which is how
  // `expect-lifecycle` with nothing after it is told from a check that never reached the platform.
  Outcome checkLifecycle(const std::vector<platform::LifecycleEvent>& expected) override {
    std::string line = "lifecycle";
    for (platform::LifecycleEvent event : expected) {
      line += " " + std::to_string(static_cast<int>(event));
    }
    return did(line);
  }

  // An empty answer means the app can take commands. Otherwise the text is the reason, which the
  // play reports behind the line's number.
  Outcome appUnavailable() const override {
    return running ? std::nullopt : Outcome("the app is not launched yet");
  }
  // Returned by reference, so a line a test pushes by hand is part of the trace the next time the
  // play asks for it.
  const std::vector<std::string>& traceLines() const override { return lines; }
  void report(const std::string& line) override { reported.push_back(line); }

  // The platform's checks in the order they were made, apart from `lines` so that making a check
  // does not change the trace other checks read.
  std::vector<std::string> checked;
  // The same answer for every check of a journey. With `failure` set the play notes it and goes
  // on; with `unable` set it stops.
  PlatformCheck checkAnswer;

 private:
  // Every recorded member ends here. The member's name is the line's first word: "launch push
  // {...}" and "launch url ..." both count as "launch", and a line without a blank is taken whole.
  // Since each line starts with a word, failOn and throwOn match nothing while they are empty. The
  // line is written last, so a member that throws or refuses leaves no trace of having run.
  Outcome did(const std::string& line) {
    const std::string member = line.substr(0, line.find(' '));
    if (member == throwOn) {
      // The exception's text comes back in the play's report: for `memory` it reads "the app
      // failed: no memory".
      throw std::runtime_error("no " + member);
    }
    if (member == failOn) {
      // A text in the answer means the command could not be carried out; the empty answer at the
      // end means it was.
      return member + " cannot be carried out";
    }
    lines.push_back(line);
    return std::nullopt;
  }
};

// One journey line and the single trace line it must cause. `needsApp` says whether the line is
// refused while the app is not running.
struct DispatchCase {
  const char* name;
  const char* line;
  const char* call;  // what the platform is asked to do
  bool needsApp;
};
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class DispatchTest : public testing::TestWithParam<DispatchCase> {};

// Each command reaches its own member with its own arguments, and only
// the reader's and the system's wait for the app to run.
TEST_P(DispatchTest, ReachesItsMember) {
  const DispatchCase& c = GetParam();
  for (bool running : {true, false}) {
    RecordingCommands platform;
    platform.running = running;
    std::istringstream journey(std::string(c.line) + "\n");
    JourneyPlay play(journey, platform);
    const bool ran = play.step();
    // A line that reads well but comes too early ends the journey as Unreadable, the same status
    // as a line that cannot be parsed. It must be stopped before the platform is asked for
    // anything, hence the check for an empty trace.
    if (!running && c.needsApp) {
      EXPECT_FALSE(ran);
      EXPECT_TRUE(platform.lines.empty());
      EXPECT_EQ(play.status(), JourneyStatus::Unreadable);
      EXPECT_EQ(platform.reported, std::vector<std::string>{"line 1: the app is not launched yet"});
      // The refusal has been checked in full; the expectations below are for a command that ran.
      continue;
    }
    EXPECT_TRUE(ran) << (running ? "running" : "not running");
    // The whole list is compared, so a command that called a second member besides its own would
    // fail as well.
    EXPECT_EQ(platform.lines, std::vector<std::string>{c.call})
        << (running ? "running" : "not running");
  }
}

// The rows with false are those that prepare the run (device, network, titles and the like), those
// for the clock, the style, pictures and files, and `launch` itself; the rest need the app. Some
// rows show defaults filled in: `fail` goes to the page, and `click /a menu` shows the view when
// it is written. The flood row shows the numbering: three messages from 1 to 3, both places in
// each form filled with the same number.
INSTANTIATE_TEST_SUITE_P(
    Journey, DispatchTest,
    testing::Values(
        DispatchCase{"Device", "device tablet", "device pad", false},
        DispatchCase{"Os", "os 9.3", "os 9.3", false},
        DispatchCase{"Size", "size 320 568", "size 320 568", false},
        DispatchCase{"Network", "network needs-connection", "network 2", false},
        DispatchCase{"Tracking", "tracking off", "tracking off", false},
        DispatchCase{"Adid", "adid 00AA", "adid 00AA", false},
        DispatchCase{"UserAgent", "useragent Agent/1", "useragent Agent/1", false},
        DispatchCase{"Title", "title https://fp.no/a Saken", "title https://fp.no/a Saken", false},
        DispatchCase{"Loads", "loads manual", "loads manual", false},
        DispatchCase{"Wait", "wait 600", "wait 600", false},
        DispatchCase{"Style", "style light", "style 1", false},
        DispatchCase{"Shot", "shot front", "shot front", false},
        DispatchCase{"Launch", "launch", "launch", false},
        DispatchCase{"LaunchPush", "launch push {\"a\":1}", "launch push {\"a\":1}", false},
        DispatchCase{"LaunchUrl", "launch url https://fp.no/a", "launch url https://fp.no/a",
                     false},
        DispatchCase{"Tap", "tap https://fp.no/a form menu", "tap https://fp.no/a 1 menu", true},
        DispatchCase{"TapByScript", "tap mailto:a@b.no link script",
                     "tap mailto:a@b.no 0 script page", true},
        DispatchCase{"Finish", "finish menu", "finish menu", true},
        DispatchCase{"Fail", "fail", "fail page", true},
        DispatchCase{"Button", "share", "button 5", true},
        DispatchCase{"Pull", "pull", "pull", true},
        DispatchCase{"NavBack", "navback", "navback", true},
        DispatchCase{"Rotate", "rotate landscape-right 0", "rotate 3 0", true},
        DispatchCase{"Alert", "alert Ok", "alert Ok", true},
        DispatchCase{"Push", "push {\"a\":1}", "push {\"a\":1}", true},
        DispatchCase{"Token", "token 00ff", "token 2 bytes", true},
        DispatchCase{"TokenFail", "tokenfail", "tokenfail", true},
        DispatchCase{"Open", "open https://fp.no/a", "open https://fp.no/a", true},
        DispatchCase{"Resign", "resign", "resign", true},
        DispatchCase{"Background", "background", "background", true},
        DispatchCase{"Foreground", "foreground", "foreground", true},
        DispatchCase{"ForegroundAtOnce", "foreground at-once", "foreground at-once", true},
        DispatchCase{"Active", "active", "active", true},
        DispatchCase{"Terminate", "terminate", "terminate", true},
        DispatchCase{"Memory", "memory", "memory", true},
        DispatchCase{"AppMenu", "app-menu", "app-menu", true},
        DispatchCase{"Receiver", "receiver on", "receiver on", true},
        DispatchCase{"SignOut", "sign-out", "sign-out", true},
        DispatchCase{"Close", "close", "close", true},
        DispatchCase{"Minimise", "minimise", "minimise", true},
        DispatchCase{"Quit", "quit", "quit", true},
        DispatchCase{"Publish", "publish {\"a\":1}", "publish {\"a\":1} as []", true},
        DispatchCase{"PublishAs", "publish-as ferja {\"a\":1}", "publish {\"a\":1} as [ferja]",
                     true},
        // Each message of a flood is its own, numbered from 1; the step
        // waits for the first to reach the app.
        DispatchCase{"Flood", "flood 3 {\"a\":\"{n}-{n}\"}",
                     "publish {\"a\":\"1-1\"} {\"a\":\"2-2\"} {\"a\":\"3-3\"} as [] first", true},
        DispatchCase{"Withdraw", "withdraw ferja", "withdraw ferja", true},
        DispatchCase{"WaitFile", "wait-file shown.1", "wait-file shown.1", false},
        DispatchCase{"Await", "await menu 1 open", "await menu 1 open from 0", true},
        DispatchCase{"Click", "click /a menu", "click /a menu", true},
        DispatchCase{"Press", "press /file?name=a.txt", "press /file?name=a.txt page", true},
        DispatchCase{"Submit", "submit https://fp.no/sok menu", "submit https://fp.no/sok menu",
                     true},
        DispatchCase{"Dialog", "dialog stop", "dialog 2", true},
        DispatchCase{"ShareRespond", "share-respond copy", "share-respond copy", true},
        DispatchCase{"Retry", "retry", "retry", true},
        DispatchCase{"Crash", "crash", "crash", true},
        DispatchCase{"StopSite", "stop-site", "stop-site", true},
        DispatchCase{"TextScale", "text-scale 1.5", "text-scale 1.5", true},
        DispatchCase{"Resize", "resize 760 400", "resize 760 400", true},
        DispatchCase{"MeasureColour", "measure colour 150 20", "measure 4 150 20", true},
        DispatchCase{"ExpectDialog", "expect-dialog \"Melding 2\" with stop",
                     "check expect-dialog Melding 2|with stop|0|0", true},
        DispatchCase{"ExpectWindows", "expect-windows 2 modal 0", "check expect-windows ||2|0",
                     true},
        DispatchCase{"ExpectStorage", "expect-storage fpApp abc",
                     "check expect-storage fpApp|abc|0|0", true},
        DispatchCase{"ExpectNoStorage", "expect-no-storage fpApp",
                     "check expect-no-storage fpApp||0|0", true},
        DispatchCase{"ExpectToast", "expect-toast Lastet ned a.txt",
                     "check expect-toast Lastet ned a.txt||0|0", true},
        DispatchCase{"ExpectPanel", "expect-panel \"Siden ble stoppet\" Siden",
                     "check expect-panel Siden ble stoppet|Siden|0|0", true},
        DispatchCase{"ExpectName", "expect-name navback \"Tilbake til Forsiden\"",
                     "check expect-name navback|Tilbake til Forsiden|0|0", true},
        DispatchCase{"ExpectShare", "expect-share popover", "check expect-share popover||0|0",
                     true},
        DispatchCase{"ExpectLifecycle", "expect-lifecycle resign background foreground active",
                     "lifecycle 0 1 2 3", true},
        DispatchCase{"ExpectNoLifecycle", "expect-lifecycle", "lifecycle", true}),
    [](const testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

// Once the app has ended, an await looks in the trace it left: nothing
// more comes.
TEST(JourneyPlayTest, AnAwaitAfterTheAppsEndLooksInTheTraceItLeft) {
  RecordingCommands platform;
  std::istringstream journey("launch\nawait exit 0\nawait screen 2\n");
  JourneyPlay play(journey, platform);
  ASSERT_TRUE(play.step());
  // Pushed by hand as the line the app leaves at its end. The trace is now "launch", "exit 0".
  platform.lines.push_back("exit 0");
  // The first await finds its line in the trace and passes. The second finds none, and since
  // nothing can still arrive it ends the journey at once. Had it been handed to the platform's
  // await, that would have recorded the call and answered that all was well.
  play.playChecksOnly("the app has quit");
  // An await that is not met counts as Unreadable, unlike a failed `expect`, which gives
  // ChecksFailed and lets the journey run on.
  EXPECT_EQ(play.status(), JourneyStatus::Unreadable);
  EXPECT_EQ(platform.reported,
            std::vector<std::string>{"line 3: no trace line starting with \"screen 2\" came"});
}

// The platform's own end of a step (what the command caused never came
// through) ends the journey at that command's line: nothing after it runs.
TEST(JourneyPlayTest, APlatformsStopEndsTheJourneyAtTheCommandsLine) {
  RecordingCommands platform;
  std::istringstream journey("# start\nlaunch\n\nlogo\nmemory\n");
  JourneyPlay play(journey, platform);
  ASSERT_TRUE(play.step());
  ASSERT_TRUE(play.step());
  play.stop(JourneyStatus::Unreadable, "the app keeps loading without end");
  // The first stop holds: the second changes neither the status nor the report, so the cause
  // nearest the trouble is the one that is told.
  play.stop(JourneyStatus::AppFailed, "a second reason");
  EXPECT_FALSE(play.step());
  EXPECT_EQ(play.status(), JourneyStatus::Unreadable);
  EXPECT_EQ(platform.reported,
            std::vector<std::string>{"line 4: the app keeps loading without end"});
  EXPECT_EQ(platform.lines, (std::vector<std::string>{"launch", "button 2"}));
}

// The platform's checks run where the trace's do, fail as they do (the
// journey runs on), and stop it only when the platform cannot check.
TEST(JourneyPlayTest, PlatformChecksFailLikeTraceChecksAndStopOnlyWhenTheyCannotBeMade) {
  RecordingCommands platform;
  // Given to both checks of the journey, so each of them fails with the same words under its own
  // line number.
  platform.checkAnswer.failure = "expected no window";
  std::istringstream journey(
      "launch\nexpect-windowless\nexpect-request POST https://fp.no/sok header X-A 1\nmemory\n");
  JourneyPlay play(journey, platform);
  // step answers false once the journey is over, whether it ran out or was stopped, so the loop
  // ends either way and the status tells which it was.
  while (play.step()) {
  }
  EXPECT_EQ(play.status(), JourneyStatus::ChecksFailed);
  // Both checks were made although the first had failed, and the header reached the platform with
  // its name and value.
  EXPECT_EQ(platform.checked,
            (std::vector<std::string>{"windowless", "request POST https://fp.no/sok X-A=1"}));
  EXPECT_EQ(platform.reported,
            (std::vector<std::string>{"line 2: expected no window", "line 3: expected no window"}));
  // `memory` ran after the two failures, and the checks themselves left nothing in the trace.
  EXPECT_EQ(platform.lines, (std::vector<std::string>{"launch", "memory"}));

  RecordingCommands unable;
  // Set in place of `failure`: the platform does not say that the check failed but that it has no
  // means to make it.
  unable.checkAnswer.unable = "the platform has no demo site";
  std::istringstream second("launch\nexpect-windowless\nmemory\n");
  JourneyPlay stopped(second, unable);
  while (stopped.step()) {
  }
  EXPECT_EQ(stopped.status(), JourneyStatus::Unreadable);
  EXPECT_EQ(unable.reported, std::vector<std::string>{"line 2: the platform has no demo site"});
  // Here `memory` must not run: a journey that goes on past a check nobody made could end as
  // passed without having shown anything.
  EXPECT_EQ(unable.lines, std::vector<std::string>{"launch"});
}

// After the app quit by itself the checks still run on the trace it left;
// the first command after them ends the journey.
TEST(JourneyPlayTest, AfterTheAppQuitOnlyChecksRun) {
  struct Case {
    const char* name;
    const char* rest;
    JourneyStatus status;
    std::vector<std::string> reported;
  };
  const Case cases[] = {
      {"checks pass", "expect memory\n# end\n", JourneyStatus::Passed, {}},
      {"a check fails",
       "expect-no memory\n",
       JourneyStatus::ChecksFailed,
       {"line 3: expected no line starting with memory, got memory"}},
      {"a command follows",
       "expect memory\nlogo\nexpect memory\n",
       JourneyStatus::Unreadable,
       {"line 4: the app has quit"}},
  };
  for (const Case& c : cases) {
    // All cases share one test, so this puts the case's name into the message of a failure.
    SCOPED_TRACE(c.name);
    RecordingCommands platform;
    std::istringstream journey(std::string("launch\nmemory\n") + c.rest);
    JourneyPlay play(journey, platform);
    // `launch` and `memory` are played as ordinary steps first, so the trace has the line that the
    // checks look for.
    ASSERT_TRUE(play.step());
    ASSERT_TRUE(play.step());
    // Plays the rest of the journey in one call. The text is kept for a command that turns up
    // among the checks; when there is none, it is not reported.
    play.playChecksOnly("the app has quit");
    EXPECT_EQ(play.status(), c.status);
    EXPECT_EQ(platform.reported, c.reported);
    // The trace is as the two steps left it: neither the checks nor the refused `logo` added a
    // line.
    EXPECT_EQ(platform.lines, (std::vector<std::string>{"launch", "memory"}));
  }
}

// A whole journey and how it must end. `failOn` and `throwOn` name the member that refuses or
// throws, empty for none, and `ran` is the full list of calls that went through.
struct EndCase {
  const char* name;
  const char* journey;
  std::string failOn;
  std::string throwOn;
  JourneyStatus status;
  std::vector<std::string> reported;
  std::vector<std::string> ran;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class JourneyEndTest : public testing::TestWithParam<EndCase> {};

// The journey is played to its end, and only then are the status, the reports and the calls
// compared, so a row also shows that nothing ran after the line that stopped it.
TEST_P(JourneyEndTest, EndsWithItsStatus) {
  const EndCase& c = GetParam();
  RecordingCommands platform;
  platform.failOn = c.failOn;
  platform.throwOn = c.throwOn;
  std::istringstream journey(c.journey);
  JourneyPlay play(journey, platform);
  while (play.step()) {
  }
  EXPECT_EQ(play.status(), c.status);
  EXPECT_EQ(platform.reported, c.reported);
  EXPECT_EQ(platform.lines, c.ran);
}

INSTANTIATE_TEST_SUITE_P(
    Journey, JourneyEndTest,
    testing::Values(EndCase{"Passes",
                            "launch\nexpect launch\nmemory\n",
                            "",
                            "",
                            JourneyStatus::Passed,
                            {},
                            {"launch", "memory"}},
                    EndCase{"ACommandThatCannotRunStops",
                            "launch\npull\nmemory\n",
                            "pull",
                            "",
                            JourneyStatus::Unreadable,
                            {"line 2: pull cannot be carried out"},
                            {"launch"}},
                    EndCase{"TheAppFailingStops",
                            "launch\nmemory\nlogo\n",
                            "",
                            "memory",
                            JourneyStatus::AppFailed,
                            {"line 2: the app failed: no memory"},
                            {"launch"}},
                    EndCase{"FailedChecksRunOn",
                            "launch\nexpect memory\nmemory\nexpect-no memory\n",
                            "",
                            "",
                            JourneyStatus::ChecksFailed,
                            {"line 2: expected memory",
                             "line 4: expected no line starting with memory, got memory"},
                            {"launch", "memory"}},
                    EndCase{"AnUnreadableLineStopsBeforeItRuns",
                            "launch\nmemory now\nmemory\n",
                            "",
                            "",
                            JourneyStatus::Unreadable,
                            {"line 2: memory: unexpected \"now\""},
                            {"launch"}}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fjordpost::journey
