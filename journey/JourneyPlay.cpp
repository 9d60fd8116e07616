/*
 * Plays a journey from a stream against a JourneyCommands. step reads on until one command has run
 * and then returns true; checks met on the way are judged at once, and false means that the
 * journey has ended with a status. playChecksOnly goes through the rest without running commands.
 * Both use play and share the stream, the line number, the place in the trace where the last
 * action began, and the status, of which the first one set stays.
 */
#include "journey/JourneyPlay.h"

#include <exception>
#include <istream>
#include <variant>

#include "journey/JourneyParser.h"

namespace fjordpost::journey {

// dispatch asks this before it makes a call. A kind listed in neither group would end up as false
// and be dispatched without asking whether the app is available, so a new kind needs its place
// here.
bool needsRunningApp(CommandKind kind) {
  using K = CommandKind;
  switch (kind) {
    case K::Tap:
    case K::Finish:
    case K::Fail:
    case K::Button:
    case K::Pull:
    case K::NavBack:
    case K::Rotate:
    case K::Alert:
    case K::Push:
    case K::Token:
    case K::TokenFail:
    case K::Open:
    case K::Resign:
    case K::Background:
    case K::Foreground:
    case K::Active:
    case K::Terminate:
    case K::Memory:
    case K::AppMenu:
    case K::Receiver:
    case K::SignOut:
    case K::Close:
    case K::Minimise:
    case K::Quit:
    case K::Publish:
    case K::Flood:
    case K::PublishAs:
    case K::Withdraw:
    case K::Await:
    case K::Click:
    case K::Press:
    case K::Submit:
    case K::Dialog:
    case K::ShareRespond:
    case K::Retry:
    case K::Crash:
    case K::StopSite:
    case K::TextScale:
    case K::Resize:
    case K::Measure:
    case K::ExpectDialog:
    case K::ExpectWindows:
    case K::ExpectStorage:
    case K::ExpectNoStorage:
    case K::ExpectToast:
    case K::ExpectPanel:
    case K::ExpectName:
    case K::ExpectShare:
    case K::ExpectLifecycle:
      return true;
    case K::Device:
    case K::Os:
    case K::Size:
    case K::Network:
    case K::Tracking:
    case K::Adid:
    case K::UserAgent:
    case K::Title:
    case K::Loads:
    case K::Wait:
    case K::Style:
    case K::Shot:
    case K::Launch:
    case K::WaitFile:
    case K::Expect:
    case K::ExpectNo:
    case K::ExpectWindowless:
    case K::ExpectRequest:
      break;
  }
  return false;
}

// Returns nothing when the command ran, otherwise the reason it could not. actionStart matters to
// await alone, as the place in the trace to search from.
JourneyCommands::Outcome dispatch(JourneyCommands& to, const JourneyCommand& c,
                                  std::size_t actionStart) {
  if (needsRunningApp(c.kind)) {
    if (auto why = to.appUnavailable()) {
      return why;
    }
  }
  using K = CommandKind;
  switch (c.kind) {
    case K::Device:
      return to.device(c.idiom);
    case K::Os:
      return to.os(c.text);
    case K::Size:
      return to.size(c.number, c.number2);
    case K::Network:
      return to.network(c.network);
    case K::Tracking:
      return to.tracking(c.flag);
    case K::Adid:
      return to.adid(c.text);
    case K::UserAgent:
      return to.userAgent(c.text);
    case K::Title:
      return to.title(c.text, c.text2);
    case K::Loads:
      return to.loads(c.loadMode);
    case K::Wait:
      return to.wait(c.number);
    case K::Style:
      return to.style(c.style);
    case K::Shot:
      return to.shot(c.text);
    case K::Launch:
      return to.launch(c.payload, c.launchUrl ? std::optional<std::string>(c.text) : std::nullopt);
    case K::Tap:
      return to.tap(c.text, c.navigationType, c.tapBy, c.view);
    case K::Finish:
      return to.finish(c.view);
    case K::Fail:
      return to.fail(c.view);
    case K::Button:
      return to.button(c.button);
    case K::Pull:
      return to.pull();
    case K::NavBack:
      return to.navBack();
    case K::Rotate:
      return to.rotate(c.orientation, c.number);
    case K::Alert:
      return to.alert(c.text);
    case K::Push:
      // Read without a test because the parser fills the payload before it returns a push.
      return to.push(*c.payload);
    case K::Token:
      return to.token(c.bytes);
    case K::TokenFail:
      return to.tokenFail();
    case K::Open:
      return to.open(c.text);
    case K::Resign:
      return to.resign();
    case K::Background:
      return to.background();
    case K::Foreground:
      return to.foreground(c.stepEnd);
    case K::Active:
      return to.active();
    case K::Terminate:
      return to.terminate();
    case K::Memory:
      return to.memory();
    case K::AppMenu:
      return to.appMenu();
    case K::Receiver:
      return to.receiver(c.flag);
    case K::SignOut:
      return to.signOut();
    case K::Close:
      return to.close();
    case K::Minimise:
      return to.minimise();
    case K::Quit:
      return to.quit();
    case K::Publish:
      return to.publish({c.text}, "", PublishWait::Every);
    case K::PublishAs:
      return to.publish({c.text}, c.text2, PublishWait::Every);
    // The messages count from 1, so a count of 3 gives the numbers 1, 2 and 3. They go out in one
    // publish call, and the parser has already bounded their number and size.
    case K::Flood: {
      std::vector<std::string> payloads;
      for (int n = 1; n <= static_cast<int>(c.number); ++n) {
        payloads.push_back(floodMessage(c.text, n));
      }
      return to.publish(payloads, "", PublishWait::First);
    }
    case K::Withdraw:
      return to.withdraw(c.text);
    case K::WaitFile:
      return to.waitFile(c.text);
    case K::Await:
      return to.await(c.text, actionStart);
    case K::Click:
      return to.pageLink(c.text, c.view, JourneyCommands::LinkPress::Script);
    case K::Press:
      // The same call as for a click, told apart by the last argument. The parser reads no view
      // for this kind, so the command's default is passed.
      return to.pageLink(c.text, c.view, JourneyCommands::LinkPress::Pointer);
    case K::Submit:
      return to.submitForm(c.text, c.view);
    case K::Dialog:
      return to.dialog(c.dialogAnswer);
    case K::ShareRespond:
      return to.shareRespond(c.text);
    case K::Retry:
      return to.retry();
    case K::Crash:
      return to.crash();
    case K::StopSite:
      return to.stopSite();
    case K::TextScale:
      return to.textScale(c.number);
    case K::Resize:
      return to.resizeWindow(c.number, c.number2);
    case K::Measure:
      // Passed whole, because which of its numbers count depends on c.measure.
      return to.measure(c);
    case K::ExpectDialog:
    case K::ExpectWindows:
    case K::ExpectStorage:
    case K::ExpectNoStorage:
    case K::ExpectToast:
    case K::ExpectPanel:
    case K::ExpectName:
    case K::ExpectShare:
      return to.checkWindow(c);
    case K::ExpectLifecycle:
      return to.checkLifecycle(c.lifecycle);
    // No call is made for these, and the result is the same as for a command that ran.
    case K::Expect:
    case K::ExpectNo:
    case K::ExpectWindowless:
    case K::ExpectRequest:
      break;
  }
  return std::nullopt;
}

JourneyPlay::JourneyPlay(std::istream& journey, JourneyCommands& commands)
    : journey_(journey), commands_(commands) {}

bool JourneyPlay::step() { return play(std::nullopt); }

// With a reason given, play cannot reach its true return, so one call goes through to the end or
// to the first line that stops it.
void JourneyPlay::playChecksOnly(const std::string& why) { play(why); }

// Trace checks are judged on the trace lines so far, the others by the platform. False comes back
// only when the platform is unable to make the check, which ends the journey as unreadable; a
// check that merely fails gives true.
bool JourneyPlay::runCheck(const JourneyCommand& command) {
  std::optional<std::string> failure;
  if (command.isTraceCheck()) {
    failure = checks_.check(command, commands_.traceLines());
  } else {
    JourneyCommands::PlatformCheck answer = commands_.check(command);
    if (answer.unable) {
      stop(JourneyStatus::Unreadable, *answer.unable);
      return false;
    }
    failure = answer.failure;
  }
  // A failed check is said, and the journey runs on to its end.
  if (failure) {
    commands_.report("line " + std::to_string(lineNumber_) + ": " + *failure);
    checksFailed_ = true;
  }
  return true;
}

// noCommands is absent for step; otherwise it is the reason to report at the first command that
// would have to run. Returning after each command hands control back to the caller between two of
// them.
bool JourneyPlay::play(const std::optional<std::string>& noCommands) {
  std::string text;
  // The status is tested first, so once the journey has ended a further call takes nothing more
  // from the stream.
  while (!status_ && std::getline(journey_, text)) {
    // Blank lines and comments count too, so a report gives the line's true place in the journey.
    ++lineNumber_;
    ParsedLine parsed = parseJourneyLine(text);
    if (std::holds_alternative<NoCommand>(parsed)) {
      continue;
    }
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
      stop(JourneyStatus::Unreadable, error->reason);
      return false;
    }
    const JourneyCommand& command = std::get<JourneyCommand>(parsed);
    if (command.isCheck()) {
      if (!runCheck(command)) {
        return false;
      }
      continue;
    }
    if (noCommands && command.kind == CommandKind::Await) {
      // Nothing more comes once the app has ended: the line is in the
      // trace it left, or it never comes.
      const std::vector<std::string>& lines = commands_.traceLines();
      bool seen = false;
      for (std::size_t i = actionStart_; i < lines.size() && !seen; ++i) {
        // A trace line shorter than the text compares unequal, so only a full prefix counts as
        // seen.
        seen = lines[i].compare(0, command.text.size(), command.text) == 0;
      }
      if (!seen) {
        stop(JourneyStatus::Unreadable,
             "no trace line starting with \"" + command.text + "\" came");
        return false;
      }
      continue;
    }
    if (noCommands) {
      stop(JourneyStatus::Unreadable, *noCommands);
      return false;
    }
    checks_.commandRan();
    // An await keeps the start of the action before it, because its line may already have come.
    // With 5 trace lines when a tap is dispatched, actionStart_ is 5, and the awaits after it
    // search from index 5 however many lines the tap has added.
    if (command.kind != CommandKind::Await) {
      actionStart_ = commands_.traceLines().size();
    }
    JourneyCommands::Outcome error;
    // An exception from the call counts as a failure of the app, while a returned reason means
    // that the line could not be carried out.
    try {
      error = dispatch(commands_, command, actionStart_);
    } catch (const std::exception& failure) {
      stop(JourneyStatus::AppFailed, std::string("the app failed: ") + failure.what());
      return false;
    }
    if (error) {
      stop(JourneyStatus::Unreadable, *error);
      return false;
    }
    return true;
  }
  // The stream has run out, and only now do failed checks decide the result. A status set earlier
  // is kept.
  if (!status_) {
    status_ = checksFailed_ ? JourneyStatus::ChecksFailed : JourneyStatus::Passed;
  }
  return false;
}

// Counts as a failed check of the line read last: it is reported and the journey can go on.
void JourneyPlay::checkFailed(const std::string& why) {
  commands_.report("line " + std::to_string(lineNumber_) + ": " + why);
  checksFailed_ = true;
}

// The first stop decides: later ones change nothing and report nothing. An empty reason sets the
// status without a report.
void JourneyPlay::stop(JourneyStatus status, const std::string& why) {
  if (status_) {
    return;
  }
  status_ = status;
  if (!why.empty()) {
    commands_.report("line " + std::to_string(lineNumber_) + ": " + why);
  }
}

}  // namespace fjordpost::journey
