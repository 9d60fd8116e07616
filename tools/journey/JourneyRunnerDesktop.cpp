// The simulated platform's answer to the desktop's commands: it has no app
// menu, no receiver and no push backend, so those cannot be carried out; a
// minimised window is the background, and Quit the termination.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "journey/JourneyVocabulary.h"
#include "tools/journey/JourneyRunner.h"

namespace fjordpost::journey {
namespace {

JourneyCommands::Outcome noDesktop(CommandKind kind, const char* missing) {
  return std::string(commandWord(kind)) +
         " cannot be carried out on the simulated platform: " + missing;
}

constexpr const char* kNoMenu = "it has no app menu";
constexpr const char* kNoBackend = "it has no push backend (push hands the app a payload)";

}  // namespace

JourneyCommands::Outcome JourneyRunner::appMenu() {
  return noDesktop(CommandKind::AppMenu, kNoMenu);
}

JourneyCommands::Outcome JourneyRunner::receiver(bool) {
  return noDesktop(CommandKind::Receiver, kNoMenu);
}

JourneyCommands::Outcome JourneyRunner::signOut() {
  return noDesktop(CommandKind::SignOut, kNoMenu);
}

JourneyCommands::Outcome JourneyRunner::close() {
  return noDesktop(CommandKind::Close, "its window cannot be closed");
}

JourneyCommands::Outcome JourneyRunner::minimise() { return background(); }

JourneyCommands::Outcome JourneyRunner::quit() { return terminate(); }

JourneyCommands::Outcome JourneyRunner::publish(const std::vector<std::string>&,
                                                const std::string& sequence, PublishWait wait) {
  const CommandKind kind = wait == PublishWait::First ? CommandKind::Flood
                           : sequence.empty()         ? CommandKind::Publish
                                                      : CommandKind::PublishAs;
  return noDesktop(kind, kNoBackend);
}

JourneyCommands::Outcome JourneyRunner::withdraw(const std::string&) {
  return noDesktop(CommandKind::Withdraw, kNoBackend);
}

JourneyCommands::Outcome JourneyRunner::waitFile(const std::string& file) {
  // Another program makes it.
  const auto giveUp = std::chrono::steady_clock::now() + fileWait_;
  std::error_code error;
  while (!std::filesystem::exists(file, error)) {
    if (std::chrono::steady_clock::now() >= giveUp) {
      return "no file " + file + " after " +
             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(fileWait_).count()) +
             " seconds";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

JourneyCommands::PlatformCheck JourneyRunner::check(const JourneyCommand& check) {
  if (check.kind == CommandKind::ExpectWindowless) {
    return PlatformCheck::cannot(
        "expect-windowless cannot be checked on the simulated platform: its app "
        "keeps its window");
  }
  // No site is asked for anything: a request is the demo site's to log.
  return {};
}

}  // namespace fjordpost::journey
