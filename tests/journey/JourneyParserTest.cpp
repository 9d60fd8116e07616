// The journey language: what each line reads as, and why a line cannot be
// read.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "journey/JourneyParser.h"

namespace fjordpost::journey {
namespace {

struct ReadCase {
  const char* name;
  std::string line;
  CommandKind kind;
  std::string text;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadableLineTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadableLineTest, Reads) {
  ParsedLine parsed = parseJourneyLine(GetParam().line);
  const auto* command = std::get_if<JourneyCommand>(&parsed);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->kind, GetParam().kind);
  EXPECT_EQ(command->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Journey, ReadableLineTest,
    testing::Values(
        ReadCase{"QuotedTextWithEscapes", "os \"9.3 \\\"beta\\\" \\\\x\"", CommandKind::Os,
                 "9.3 \"beta\" \\x"},
        ReadCase{"EmptyQuotedText", "open \"\"", CommandKind::Open, ""},
        ReadCase{"HashInsideAnAddressIsNoComment", "tap https://fp.no/a#b # comment",
                 CommandKind::Tap, "https://fp.no/a#b"},
        ReadCase{"HashInsideQuotesIsNoComment", "alert \"# 1\"", CommandKind::Alert, "# 1"},
        ReadCase{"ExpectTakesTheRestUnread",
                 "expect share 2 \"A #1\" \"https://fp.no/\" plain   # why", CommandKind::Expect,
                 "share 2 \"A #1\" \"https://fp.no/\" plain"},
        ReadCase{"ExpectNoPrefix", "expect-no load 2", CommandKind::ExpectNo, "load 2"},
        ReadCase{"LaunchByAddress", "launch url \"no.fp.fpnosnarvei://https://fp.no/a\"",
                 CommandKind::Launch, "no.fp.fpnosnarvei://https://fp.no/a"},
        ReadCase{"TabsSeparateWords", "title\thttps://fp.no/\tTittel", CommandKind::Title,
                 "https://fp.no/"},
        ReadCase{"ShotWithAPlainName", "shot 01-front_Page", CommandKind::Shot, "01-front_Page"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(JourneyParserTest, ArgumentsLandInTheirFields) {
  auto tap = std::get<JourneyCommand>(parseJourneyLine("tap https://fp.no/x reload menu"));
  EXPECT_EQ(tap.navigationType, platform::NavigationType::Reload);
  EXPECT_EQ(tap.view, WebViewRole::Menu);
  auto numbered = std::get<JourneyCommand>(parseJourneyLine("tap https://fp.no/x 7"));
  EXPECT_EQ(static_cast<int>(numbered.navigationType), 7);
  EXPECT_EQ(numbered.view, WebViewRole::Page);
  auto menuTap = std::get<JourneyCommand>(parseJourneyLine("tap https://fp.no/x menu"));
  EXPECT_EQ(menuTap.navigationType, platform::NavigationType::LinkClicked);
  EXPECT_EQ(menuTap.view, WebViewRole::Menu);
  EXPECT_EQ(menuTap.tapBy, TapBy::Reader);
  auto scripted = std::get<JourneyCommand>(parseJourneyLine("tap mailto:a@b.no link script menu"));
  EXPECT_EQ(scripted.navigationType, platform::NavigationType::LinkClicked);
  EXPECT_EQ(scripted.tapBy, TapBy::Script);
  EXPECT_EQ(scripted.view, WebViewRole::Menu);

  auto rotate = std::get<JourneyCommand>(parseJourneyLine("rotate landscape-left"));
  EXPECT_EQ(rotate.orientation, platform::InterfaceOrientation::LandscapeLeft);
  EXPECT_EQ(rotate.number, 0.3);
  auto push = std::get<JourneyCommand>(
      parseJourneyLine("push {\"aps\": {\"alert\": \"A # b\"}, \"url\": \"https://fp.no/\"}"));
  EXPECT_EQ((*push.payload)["aps"]["alert"], "A # b");
  auto token = std::get<JourneyCommand>(parseJourneyLine("token 00ff7A"));
  EXPECT_EQ(token.bytes, (std::vector<std::uint8_t>{0x00, 0xff, 0x7a}));
  // A publication keeps its payload as written; a flood's form keeps its
  // "{n}" for each message's number.
  auto publishAs = std::get<JourneyCommand>(parseJourneyLine("publish-as ferja {\"a\": \"#1\"}"));
  EXPECT_EQ(publishAs.text2, "ferja");
  EXPECT_EQ(publishAs.text, "{\"a\": \"#1\"}");
  auto flood = std::get<JourneyCommand>(parseJourneyLine("flood 20 {\"a\": \"Sak {n}\"}"));
  EXPECT_EQ(flood.number, 20);
  EXPECT_EQ(floodMessage(flood.text, 12), "{\"a\": \"Sak 12\"}");
  EXPECT_EQ(floodMessage("{n}-{{n}}{n}", 7), "7-{7}7");
  auto request = std::get<JourneyCommand>(
      parseJourneyLine("expect-request POST https://fp.no/sok header content-type \"text/plain\""));
  EXPECT_EQ(request.text, "POST");
  EXPECT_EQ(request.text2, "https://fp.no/sok");
  EXPECT_EQ(request.header, std::make_pair(std::string("content-type"), std::string("text/plain")));
  EXPECT_FALSE(
      std::get<JourneyCommand>(parseJourneyLine("expect-request GET https://fp.no/")).header);
  EXPECT_TRUE(std::get<JourneyCommand>(parseJourneyLine("receiver on")).flag);
  EXPECT_EQ(std::get<JourneyCommand>(parseJourneyLine("foreground at-once")).stepEnd,
            StepEnd::AtOnce);
  EXPECT_EQ(std::get<JourneyCommand>(parseJourneyLine("foreground")).stepEnd, StepEnd::Settled);

  auto style = std::get<JourneyCommand>(parseJourneyLine("style dark"));
  EXPECT_EQ(style.kind, CommandKind::Style);
  EXPECT_EQ(style.style, DesktopStyle::Dark);
}

TEST(JourneyParserTest, BlankAndCommentLinesHoldNoCommand) {
  for (const char* line : {"", "   ", "# a comment", "\t# indented comment", "\r"}) {
    EXPECT_TRUE(std::holds_alternative<NoCommand>(parseJourneyLine(line))) << line;
  }
}

struct ErrorCase {
  const char* name;
  std::string line;
  std::string reason;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class UnreadableLineTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(UnreadableLineTest, SaysWhy) {
  ParsedLine parsed = parseJourneyLine(GetParam().line);
  const auto* error = std::get_if<ParseError>(&parsed);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Journey, UnreadableLineTest,
    testing::Values(
        ErrorCase{"UnknownCommand", "jump", "unknown command \"jump\""},
        ErrorCase{"UnknownChoice", "device watch",
                  "device: the device \"watch\" is not phone|tablet"},
        ErrorCase{"MissingArgument", "title https://fp.no/", "title: the title is missing"},
        ErrorCase{"ExtraArgument", "memory now", "memory: unexpected \"now\""},
        ErrorCase{"ForegroundWithAnotherEnd", "foreground later",
                  "foreground: unexpected \"later\""},
        ErrorCase{"NotANumber", "wait soon", "wait: the seconds \"soon\" is not a number"},
        ErrorCase{"NumberWithTrailingText", "size 320px 568",
                  "size: the width \"320px\" is not a number"},
        ErrorCase{"ClockBackwards", "wait -1", "wait: the clock does not go back"},
        ErrorCase{"JsonThatDoesNotParse", "push {\"aps\": ", "push: the JSON does not parse"},
        ErrorCase{"JsonMissing", "launch push", "launch: the JSON is missing"},
        ErrorCase{"JsonNestedTooDeeply",
                  "push " + std::string(10000, '[') + std::string(10000, ']'),
                  "push: the JSON is nested too deeply"},
        ErrorCase{"JsonTooLarge", "push \"" + std::string(70000, 'a') + "\"",
                  "push: the JSON is too large"},
        ErrorCase{"UnclosedQuote", "alert \"Les mer", "the quoted text is not closed"},
        ErrorCase{"GluedQuote", "alert \"Les\"mer", "a quoted text must be followed by a blank"},
        ErrorCase{"NotAnAddress", "tap \"http://fp.no/a b\"",
                  "tap: \"http://fp.no/a b\" is not an address"},
        ErrorCase{"OpenNotAnAddress", "open \"a<b>\"", "open: \"a<b>\" is not an address"},
        ErrorCase{"OddHex", "token abc", "token: \"abc\" is not hexadecimal bytes"},
        ErrorCase{"BadType", "tap https://fp.no/ 1.5", "tap: the type \"1.5\" is not a type"},
        ErrorCase{"WordAfterType", "tap https://fp.no/ link page", "tap: unexpected \"page\""},
        ErrorCase{"ScriptWithoutAType", "tap https://fp.no/ script",
                  "tap: the type comes before \"script\""},
        ErrorCase{"ScriptAfterMenu", "tap https://fp.no/ link menu script",
                  "tap: unexpected \"script\""},
        ErrorCase{"ExpectWithoutLine", "expect", "expect: the line is missing"},
        ErrorCase{"UnknownStyle", "style dim", "style: the style \"dim\" is not dark|light|system"},
        ErrorCase{"ShotWithoutName", "shot", "shot: the name is missing"},
        ErrorCase{"ReceiverNeither", "receiver maybe",
                  "receiver: the receiver \"maybe\" is not off|on"},
        ErrorCase{"PublishWithoutJson", "publish", "publish: the JSON is missing"},
        ErrorCase{"PublishAsWithoutJson", "publish-as ferja", "publish-as: the JSON is missing"},
        ErrorCase{"FloodOfNone", "flood 0 {}",
                  "flood: the count must be a whole number from 1 to 100000"},
        ErrorCase{"FloodOfAFraction", "flood 1.5 {}",
                  "flood: the count must be a whole number from 1 to 100000"},
        ErrorCase{"FloodFormThatDoesNotParse", "flood 2 {\"a\": {n}",
                  "flood: the JSON does not parse"},
        // Every message is held before the first goes out.
        ErrorCase{"FloodLargerThanItsBudget",
                  "flood 100000 {\"a\": \"" + std::string(200, 'x') + " {n}\"}",
                  "flood: 100000 such messages are more than 16 MiB"},
        ErrorCase{"WithdrawWithoutSequence", "withdraw", "withdraw: the sequence id is missing"},
        ErrorCase{"WaitForNoFile", "wait-file \"\"", "wait-file: the file is missing"},
        ErrorCase{"RequestWithoutAddress", "expect-request GET",
                  "expect-request: the address is missing"},
        ErrorCase{"RequestHeaderWithoutValue", "expect-request GET https://fp.no/ header a",
                  "expect-request: the header's value is missing"},
        ErrorCase{"RequestWithSomethingElse", "expect-request GET https://fp.no/ body x",
                  "expect-request: unexpected \"body\""},
        ErrorCase{"LifecycleOfNoCallback", "expect-lifecycle resign hide",
                  "expect-lifecycle: \"hide\" is not resign, background, foreground or active"},
        ErrorCase{"AwaitWithoutLine", "await", "await: the line's start is missing"},
        ErrorCase{"UnknownDialogAnswer", "dialog yes",
                  "dialog: the answer \"yes\" is not cancel|ok|stop"},
        ErrorCase{"DialogOfferNeitherPlainNorStop", "expect-dialog \"Melding 1\" loud",
                  "expect-dialog: \"loud\" is not plain or with stop"},
        ErrorCase{"NameOfNoControl", "expect-name page Side",
                  "expect-name: \"page\" is no control"},
        ErrorCase{"MeasureOfNothingKnown", "measure weight",
                  "measure: what \"weight\" is not colour|header|page-scale|share|toolbar|"
                  "toolbar-heights"},
        ErrorCase{"ColourWithoutAPoint", "measure colour 150", "measure: y is missing"},
        ErrorCase{"WindowsWithoutModalWord", "expect-windows 2 0",
                  "expect-windows: unexpected \"0\""},
        ErrorCase{"NoTextScale", "text-scale 0", "text-scale: the factor must be above 0"},
        // A picture's name is a file name in the pictures' folder, nothing more.
        ErrorCase{"ShotIntoAnotherFolder", "shot ../front",
                  "shot: \"../front\" is not a plain name (letters, digits, - and _)"},
        ErrorCase{"ShotHidden", "shot .front",
                  "shot: \".front\" is not a plain name (letters, digits, - and _)"},
        ErrorCase{"ShotWithABlank", "shot \"front page\"",
                  "shot: \"front page\" is not a plain name (letters, digits, - and _)"},
        ErrorCase{"ShotWithAnExtension", "shot front.png",
                  "shot: \"front.png\" is not a plain name (letters, digits, - and _)"},
        ErrorCase{"ShotNotAscii", "shot forsida-bl\u00e5",
                  "shot: \"forsida-bl\u00e5\" is not a plain name (letters, digits, - and _)"},
        ErrorCase{"ShotEmpty", "shot \"\"",
                  "shot: \"\" is not a plain name (letters, digits, - and _)"},
        ErrorCase{"ShotTooLong", "shot " + std::string(101, 'a'),
                  "shot: \"" + std::string(101, 'a') +
                      "\" is not a plain name (letters, digits, - and _)"},
        ErrorCase{"ShotWithTwoNames", "shot front page", "shot: unexpected \"page\""}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fjordpost::journey
