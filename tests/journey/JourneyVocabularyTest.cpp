// The journey language's words: each command word reads as its command, and
// the command prints back as the same word, on both platforms' table.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <variant>

#include "journey/JourneyParser.h"
#include "journey/JourneyVocabulary.h"

namespace fjordpost::journey {
namespace {

struct WordCase {
  const char* word;
  std::string line;  // the word with arguments it reads with
  CommandKind kind;
  ReaderButton button = ReaderButton::Menu;
};
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.word; }

using K = CommandKind;
const WordCase kWords[] = {
    {"device", "device tablet", K::Device},
    {"os", "os 9.3", K::Os},
    {"size", "size 320 568", K::Size},
    {"network", "network offline", K::Network},
    {"tracking", "tracking off", K::Tracking},
    {"adid", "adid 0000", K::Adid},
    {"useragent", "useragent Agent/1", K::UserAgent},
    {"title", "title https://fp.no/ Forsiden", K::Title},
    {"loads", "loads manual", K::Loads},
    {"wait", "wait 600", K::Wait},
    {"style", "style dark", K::Style},
    {"launch", "launch", K::Launch},
    {"tap", "tap https://fp.no/a", K::Tap},
    {"finish", "finish menu", K::Finish},
    {"fail", "fail", K::Fail},
    {"menu", "menu", K::Button, ReaderButton::Menu},
    {"burger", "burger", K::Button, ReaderButton::Burger},
    {"logo", "logo", K::Button, ReaderButton::Logo},
    {"back", "back", K::Button, ReaderButton::Back},
    {"forward", "forward", K::Button, ReaderButton::Forward},
    {"share", "share", K::Button, ReaderButton::Share},
    {"pull", "pull", K::Pull},
    {"navback", "navback", K::NavBack},
    {"rotate", "rotate landscape-left", K::Rotate},
    {"alert", "alert Ok", K::Alert},
    {"push", "push {}", K::Push},
    {"token", "token 00ff", K::Token},
    {"tokenfail", "tokenfail", K::TokenFail},
    {"open", "open https://fp.no/a", K::Open},
    {"resign", "resign", K::Resign},
    {"background", "background", K::Background},
    {"foreground", "foreground", K::Foreground},
    {"active", "active", K::Active},
    {"terminate", "terminate", K::Terminate},
    {"memory", "memory", K::Memory},
    {"app-menu", "app-menu", K::AppMenu},
    {"receiver", "receiver off", K::Receiver},
    {"sign-out", "sign-out", K::SignOut},
    {"close", "close", K::Close},
    {"minimise", "minimise", K::Minimise},
    {"quit", "quit", K::Quit},
    {"publish", "publish {}", K::Publish},
    {"flood", "flood 2 {}", K::Flood},
    {"publish-as", "publish-as s {}", K::PublishAs},
    {"withdraw", "withdraw s", K::Withdraw},
    {"wait-file", "wait-file f", K::WaitFile},
    {"await", "await menu 1 open", K::Await},
    {"click", "click /a", K::Click},
    {"press", "press /a", K::Press},
    {"submit", "submit /sok menu", K::Submit},
    {"dialog", "dialog ok", K::Dialog},
    {"share-respond", "share-respond cancel", K::ShareRespond},
    {"retry", "retry", K::Retry},
    {"crash", "crash", K::Crash},
    {"stop-site", "stop-site", K::StopSite},
    {"text-scale", "text-scale 1.25", K::TextScale},
    {"resize", "resize 400 760", K::Resize},
    {"measure", "measure header", K::Measure},
    {"expect-dialog", "expect-dialog", K::ExpectDialog},
    {"expect-windows", "expect-windows 1", K::ExpectWindows},
    {"expect-storage", "expect-storage fpApp", K::ExpectStorage},
    {"expect-no-storage", "expect-no-storage fpApp", K::ExpectNoStorage},
    {"expect-toast", "expect-toast Lastet", K::ExpectToast},
    {"expect-panel", "expect-panel Siden", K::ExpectPanel},
    {"expect-name", "expect-name share Del", K::ExpectName},
    {"expect-share", "expect-share dialog", K::ExpectShare},
    {"expect-lifecycle", "expect-lifecycle resign active", K::ExpectLifecycle},
    {"shot", "shot front", K::Shot},
    {"expect", "expect screen 1 home", K::Expect},
    {"expect-no", "expect-no load", K::ExpectNo},
    {"expect-windowless", "expect-windowless", K::ExpectWindowless},
    {"expect-request", "expect-request GET https://fp.no/", K::ExpectRequest},
};

class VocabularyTest : public testing::TestWithParam<WordCase> {};

TEST_P(VocabularyTest, TheWordReadsAsItsCommandAndPrintsBack) {
  const WordCase& c = GetParam();
  ParsedLine parsed = parseJourneyLine(c.line);
  const auto* command = std::get_if<JourneyCommand>(&parsed);
  ASSERT_NE(command, nullptr) << std::get<ParseError>(parsed).reason;
  EXPECT_EQ(command->kind, c.kind);
  if (c.kind == K::Button) {
    EXPECT_EQ(command->button, c.button);
    EXPECT_EQ(buttonWord(c.button), c.word);
  }
  EXPECT_EQ(commandWord(*command), c.word);
  EXPECT_EQ(commandWord(c.kind, c.button), c.word);
}

INSTANTIATE_TEST_SUITE_P(Journey, VocabularyTest, testing::ValuesIn(kWords),
                         [](const testing::TestParamInfo<WordCase>& info) {
                           std::string name;
                           for (char ch : std::string(info.param.word)) {
                             name += ch == '-' ? '_' : ch;
                           }
                           return name;
                         });

// A word added to the table, or one written twice, shows here.
TEST(VocabularyTest, TheTableHoldsEachWordOnce) {
  std::set<std::string> listed;
  for (const WordCase& c : kWords) {
    listed.insert(c.word);
  }
  std::set<std::string> table;
  for (const CommandWord& row : commandWords()) {
    EXPECT_TRUE(table.insert(std::string(row.word)).second) << row.word << " twice";
  }
  EXPECT_EQ(table, listed);
}

// A lifecycle callback is written with the word of the command that makes
// it alone, and prints back the same.
TEST(VocabularyTest, EachLifecycleCallbackHasItsCommandsWord) {
  using E = platform::LifecycleEvent;
  const std::pair<const char*, E> words[] = {{"resign", E::WillResignActive},
                                             {"background", E::DidEnterBackground},
                                             {"foreground", E::WillEnterForeground},
                                             {"active", E::DidBecomeActive}};
  for (const auto& [word, event] : words) {
    EXPECT_EQ(findLifecycleWord(word), event) << word;
    EXPECT_EQ(lifecycleWord(event), word);
  }
  EXPECT_FALSE(findLifecycleWord("hide"));
}

}  // namespace
}  // namespace fjordpost::journey
