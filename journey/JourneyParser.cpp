/*
 * Turns one line of text into a JourneyCommand, a ParseError or NoCommand. parseJourneyLine takes
 * the first word as the command's name; parseCommand looks it up and reads the arguments from the
 * same JourneyLine, so the order of the reads is the order in which the words must stand. A line
 * that breaks a rule throws Unreadable, which becomes a ParseError at the top. The general fields
 * of the command (text, text2, number, number2, flag) change their meaning with the kind, and
 * dispatch in JourneyPlay reads them by the same agreement.
 */
#include "journey/JourneyParser.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "journey/JourneyArguments.h"
#include "journey/JourneyLine.h"
#include "journey/JourneyVocabulary.h"
#include "platform/BoundedJson.h"
#include "platform/Url.h"

namespace fjordpost::journey {
namespace {

using parsing::Arguments;
using parsing::Unreadable;
using platform::NavigationType;

// Shared by the tracking and receiver commands, which both store the answer in flag.
const std::map<std::string, bool> onOff = {{"on", true}, {"off", false}};

// The types a tap can give by name; any other type is given as a number, which the tap case reads.
const std::map<std::string, NavigationType> navigationTypes = {
    {"link", NavigationType::LinkClicked},         {"form", NavigationType::FormSubmitted},
    {"backforward", NavigationType::BackForward},  {"reload", NavigationType::Reload},
    {"resubmit", NavigationType::FormResubmitted}, {"other", NavigationType::Other},
};

const std::map<std::string, platform::InterfaceOrientation> orientations = {
    {"portrait", platform::InterfaceOrientation::Portrait},
    {"upside-down", platform::InterfaceOrientation::PortraitUpsideDown},
    {"landscape-left", platform::InterfaceOrientation::LandscapeLeft},
    {"landscape-right", platform::InterfaceOrientation::LandscapeRight},
    {"unknown", platform::InterfaceOrientation::Unknown},
};

// Two digits make one byte, in either case of letter: "0aFF" gives 10 and 255. An odd length or a
// character that is no hexadecimal digit gives nullopt, while an empty text gives an empty list,
// which is not a failure.
std::optional<std::vector<std::uint8_t>> hexBytes(const std::string& text) {
  if (text.size() % 2 != 0) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // from_chars stops without an error at the first character it cannot use, so "1g" would pass
    // as 1. The end pointer shows whether both digits were taken.
    if (ec != std::errc() || ptr != text.data() + i + 2) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

// A picture's name becomes a file's name in the folder the pictures go to:
// nothing that could name another folder, a hidden file or a device.
bool isPlainName(const std::string& name) {
  constexpr std::size_t kLongest = 100;
  if (name.empty() || name.size() > kLongest) {
    return false;
  }
  // Letters are the ASCII ones only: the bytes of a UTF-8 "å" fall outside each range. A dot or a
  // slash is refused the same way.
  for (char ch : name) {
    const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    const bool digit = ch >= '0' && ch <= '9';
    if (!letter && !digit && ch != '-' && ch != '_') {
      return false;
    }
  }
  return true;
}

// A flood is bounded: the newsroom's messages are kept by the backend, and
// the player holds them all before the first goes out.
constexpr int kLargestFlood = 100000;
// 16 shifted by 20 bits is 16,777,216 bytes; the flood's refusal shifts it back to print 16 MiB.
constexpr std::size_t kLargestFloodBytes = 16u << 20;

// `finish`, `fail` and `tap` name the menu web view with a final `menu`.
WebViewRole viewArgument(Arguments& args, const std::string& command) {
  // Used for the last argument of a command, by click and submit too. The tap case tests for the
  // same word itself, because other words can stand between its address and the view.
  auto w = args.optionalWord();
  if (!w) {
    return WebViewRole::Page;
  }
  if (*w != viewWord(WebViewRole::Menu)) {
    throw Unreadable{command + ": unexpected \"" + *w + "\""};
  }
  args.end();
  return WebViewRole::Menu;
}

// Finds the kind by the command's name, then fills the fields that this kind uses. A case returns
// through ended() when nothing may follow its arguments, and returns c directly where the last
// read has taken the rest of the line or has already dealt with its end. Throws Unreadable with
// the reason when the line does not fit.
JourneyCommand parseCommand(const std::string& name, JourneyLine& line) {
  const CommandWord* known = findCommandWord(name);
  if (known == nullptr) {
    throw Unreadable{"unknown command \"" + name + "\""};
  }
  Arguments args(line, name);
  JourneyCommand c;
  c.kind = known->kind;
  // Buttons share one kind, so the table entry tells which button is meant and the line needs no
  // argument for it.
  c.button = known->button;
  // A command with nothing after its arguments.
  auto ended = [&] {
    args.end();
    return c;
  };
  using K = CommandKind;
  // There is no default, so a compiler that warns about unhandled enum values points out a kind
  // that was added without a case here.
  switch (c.kind) {
    case K::Device:
      c.idiom = args.choice<platform::UserInterfaceIdiom>(
          "the device", {{"phone", platform::UserInterfaceIdiom::Phone},
                         {"tablet", platform::UserInterfaceIdiom::Pad}});
      return ended();
    case K::Os:
      c.text = args.word("the version");
      return ended();
    case K::Size:
      c.number = args.number("the width");
      c.number2 = args.number("the height");
      if (c.number <= 0 || c.number2 <= 0) {
        throw Unreadable{"size: the width and height must be above 0"};
      }
      return ended();
    case K::Network:
      c.network = args.choice<NetworkState>("the network",
                                            {{"online", NetworkState::Online},
                                             {"offline", NetworkState::Offline},
                                             {"needs-connection", NetworkState::NeedsConnection},
                                             {"broken", NetworkState::Broken}});
      return ended();
    case K::Tracking:
      c.flag = args.choice("the tracking", onOff);
      return ended();
    case K::Adid:
      c.text = args.word("the identifier");
      return ended();
    case K::UserAgent:
      c.text = args.word("the user agent");
      return ended();
    case K::Title:
      c.text = args.address("the address");
      c.text2 = args.word("the title");
      return ended();
    case K::Loads:
      c.loadMode = args.choice<LoadMode>("the mode",
                                         {{"auto", LoadMode::Auto}, {"manual", LoadMode::Manual}});
      return ended();
    case K::Wait:
      c.number = args.number("the seconds");
      if (c.number < 0) {
        throw Unreadable{"wait: the clock does not go back"};
      }
      return ended();
    case K::Style:
      c.style = args.choice<DesktopStyle>("the style", {{"system", DesktopStyle::System},
                                                        {"light", DesktopStyle::Light},
                                                        {"dark", DesktopStyle::Dark}});
      return ended();
    case K::Launch: {
      auto how = args.optionalWord();
      if (!how) {
        return c;
      }
      if (*how == "push") {
        c.payload = args.json();
        return c;
      }
      if (*how == "url") {
        // This flag, not the text, tells dispatch that an address was given; an empty text could
        // not be told from a launch without one.
        c.launchUrl = true;
        c.text = args.writtenAddress("the address");
        return ended();
      }
      throw Unreadable{"launch: \"" + *how + "\" is not push or url"};
    }
    // The words after the address are optional but keep one order: the type, the script word, then
    // the menu word. "tap A reload menu" sets the type and the view, and "tap A menu" sets the
    // view alone. The script word directly after the address is refused with a reason of its own,
    // before it could be taken for a type.
    case K::Tap: {
      c.text = args.address("the address");
      auto next = args.optionalWord();
      if (next && *next == tapByWord(TapBy::Script)) {
        throw Unreadable{name + ": the type comes before \"" + *next + "\""};
      }
      if (next && *next != viewWord(WebViewRole::Menu)) {
        auto type = navigationTypes.find(*next);
        if (type != navigationTypes.end()) {
          c.navigationType = type->second;
        } else {
          // A type that has no name is written as a number, so "7" becomes the enum value 7. The
          // range is tested before the cast, because converting a double that does not fit an int
          // is undefined. NaN is refused as well, being unequal to its own floor, and infinity is
          // above the limit.
          const double value = args.toNumber(*next, "the type");
          if (value != std::floor(value) || value < 0 || value > 1000000) {
            throw Unreadable{"tap: the type \"" + *next + "\" is not a type"};
          }
          c.navigationType = static_cast<NavigationType>(static_cast<int>(value));
        }
        // Read again once the script word is taken, so the single test below covers the menu word
        // both directly after the type and after the script word.
        auto after = args.optionalWord();
        if (after && *after == tapByWord(TapBy::Script)) {
          c.tapBy = TapBy::Script;
          after = args.optionalWord();
        }
        if (after && *after != viewWord(WebViewRole::Menu)) {
          throw Unreadable{name + ": unexpected \"" + *after + "\""};
        }
        if (after) {
          args.end();
          c.view = WebViewRole::Menu;
        }
      } else if (next) {
        args.end();
        c.view = WebViewRole::Menu;
      }
      return c;
    }
    case K::Finish:
    case K::Fail:
      c.view = viewArgument(args, name);
      return c;
    case K::Receiver:
      c.flag = args.choice("the receiver", onOff);
      return ended();
    case K::Publish:
      c.text = args.jsonText();
      return c;
    case K::Flood: {
      c.number = args.number("the count");
      // Tested while still a double: 2.5 differs from its floor and is refused, and what passes
      // fits an int for the casts here and in dispatch.
      if (c.number != std::floor(c.number) || c.number < 1 || c.number > kLargestFlood) {
        throw Unreadable{"flood: the count must be a whole number from 1 to " +
                         std::to_string(kLargestFlood)};
      }
      // Taken unchecked, because the form need not be JSON itself: {"id": {n}} becomes JSON only
      // when the mark is filled in. The check is therefore made on message 1.
      c.text = line.rest();
      args.checkJson(floodMessage(c.text, 1));
      // The last message has the longest number in it.
      const int count = static_cast<int>(c.number);
      // The limit is divided by the count, so the size and the count are never multiplied and
      // cannot overflow. For 100000 messages 16777216 / 100000 gives 167, and a last message of
      // 168 bytes is refused.
      if (floodMessage(c.text, count).size() >
          kLargestFloodBytes / static_cast<std::size_t>(count)) {
        throw Unreadable{"flood: " + std::to_string(count) + " such messages are more than " +
                         std::to_string(kLargestFloodBytes >> 20) + " MiB"};
      }
      return c;
    }
    case K::PublishAs:
      c.text2 = args.word("the sequence id");
      c.text = args.jsonText();
      return c;
    case K::Withdraw:
      c.text = args.word("the sequence id");
      return ended();
    case K::WaitFile:
      c.text = args.word("the file");
      // A quoted text may be empty, so the word can be there and still name no file.
      if (c.text.empty()) {
        throw Unreadable{"wait-file: the file is missing"};
      }
      return ended();
    case K::ExpectRequest: {
      c.text = args.word("the method");
      c.text2 = args.address("the address");
      // The header is optional, but once the word is there both a name and a value must follow it.
      if (auto more = args.optionalWord()) {
        if (*more != "header") {
          throw Unreadable{"expect-request: unexpected \"" + *more + "\""};
        }
        // Read into variables one after the other: the order in which make_pair's arguments are
        // evaluated is not fixed, and on the line the name comes before the value.
        std::string field = args.word("the header's name");
        std::string value = args.word("the header's value");
        c.header = std::make_pair(std::move(field), std::move(value));
      }
      return ended();
    }
    case K::AppMenu:
    case K::SignOut:
    case K::Close:
    case K::Minimise:
    case K::Quit:
    case K::ExpectWindowless:
    case K::Button:
    case K::Pull:
    case K::NavBack:
    case K::TokenFail:
    case K::Resign:
    case K::Background:
    case K::Active:
    case K::Terminate:
    case K::Memory:
      return ended();
    case K::Foreground:
      if (auto end = args.optionalWord()) {
        if (*end != stepEndWord(StepEnd::AtOnce)) {
          throw Unreadable{"foreground: unexpected \"" + *end + "\""};
        }
        c.stepEnd = StepEnd::AtOnce;
      }
      return ended();
    case K::Rotate:
      c.orientation = args.choice("the orientation", orientations);
      // A rotation lasts 0.3 seconds unless the line gives its own time, which may be 0.
      c.number = 0.3;
      if (auto seconds = args.optionalWord()) {
        c.number = args.toNumber(*seconds, "the seconds");
        if (c.number < 0) {
          throw Unreadable{"rotate: the seconds must not be below 0"};
        }
      }
      return ended();
    case K::Alert:
      c.text = args.word("the button");
      return ended();
    case K::Push:
      c.payload = args.json();
      return c;
    case K::Token: {
      const std::string hex = args.word("the token");
      auto bytes = hexBytes(hex);
      if (!bytes) {
        throw Unreadable{"token: \"" + hex + "\" is not hexadecimal bytes"};
      }
      c.bytes = std::move(*bytes);
      return ended();
    }
    case K::Open:
      // An empty address is the app's to refuse; other text that names no
      // address cannot reach the app at all.
      c.text = args.word("the address");
      if (!c.text.empty() && !platform::Url::fromWrittenText(c.text)) {
        throw Unreadable{"open: \"" + c.text + "\" is not an address"};
      }
      return ended();
    case K::Shot:
      c.text = args.word("the name");
      if (!isPlainName(c.text)) {
        throw Unreadable{"shot: \"" + c.text + "\" is not a plain name (letters, digits, - and _)"};
      }
      return ended();
    case K::Await:
      c.text = args.rest("the line's start");
      return c;
    case K::Click:
    case K::Submit:
      c.text = args.word(c.kind == K::Click ? "the link" : "the form's action");
      c.view = viewArgument(args, name);
      return c;
    case K::Press:
      c.text = args.word("the link");
      return ended();
    case K::Dialog:
      c.dialogAnswer = args.choice<DialogAnswer>("the answer", {{"ok", DialogAnswer::Ok},
                                                                {"cancel", DialogAnswer::Cancel},
                                                                {"stop", DialogAnswer::Stop}});
      return ended();
    case K::ShareRespond:
      // Each word maps to itself, so pick serves here as the test that the choice is one of these
      // four.
      c.text = args.pick(
          args.word("the choice"), "the choice",
          std::map<std::string, std::string>{
              {"copy", "copy"}, {"browser", "browser"}, {"email", "email"}, {"cancel", "cancel"}});
      return ended();
    case K::Retry:
    case K::Crash:
    case K::StopSite:
      return ended();
    case K::TextScale:
      c.number = args.number("the factor");
      if (c.number <= 0) {
        throw Unreadable{"text-scale: the factor must be above 0"};
      }
      return ended();
    case K::Resize:
      c.number = args.number("the width");
      c.number2 = args.number("the height");
      if (c.number <= 0 || c.number2 <= 0) {
        throw Unreadable{"resize: the width and height must be above 0"};
      }
      return ended();
    case K::Measure:
      c.measure =
          args.choice<Measurement>("what", {{"header", Measurement::Header},
                                            {"toolbar", Measurement::Toolbar},
                                            {"toolbar-heights", Measurement::ToolbarHeights},
                                            {"page-scale", Measurement::PageScale},
                                            {"colour", Measurement::Colour},
                                            {"share", Measurement::Share}});
      // What follows depends on the measurement: a height, a scale above 0, or the x and y of a
      // point. The others take no number, and ended() then refuses whatever is left.
      switch (c.measure) {
        case Measurement::ToolbarHeights:
          c.number = args.number("the height");
          break;
        case Measurement::PageScale:
          c.number = args.number("the scale");
          if (c.number <= 0) {
            throw Unreadable{"measure page-scale: the scale must be above 0"};
          }
          break;
        case Measurement::Colour:
          c.number = args.number("x");
          c.number2 = args.number("y");
          break;
        default:
          break;
      }
      return ended();
    case K::ExpectDialog: {
      // text2 holds what the line says about the offer and stays "any" when it says nothing. flag
      // tells that a message was given, so an empty message differs from none. With "Sure?" with
      // stop, flag is true, text is Sure? and text2 is "with stop".
      c.text2 = "any";
      auto message = args.optionalWord();
      if (!message) {
        return c;
      }
      c.flag = true;
      c.text = *message;
      auto offer = args.optionalWord();
      if (!offer) {
        return c;
      }
      if (*offer == "with") {
        if (args.word("stop") != "stop") {
          throw Unreadable{"expect-dialog: \"with\" is followed by stop"};
        }
        c.text2 = "with stop";
      } else if (*offer == "plain") {
        c.text2 = "plain";
      } else {
        throw Unreadable{"expect-dialog: \"" + *offer + "\" is not plain or with stop"};
      }
      return ended();
    }
    case K::ExpectWindows: {
      c.number = args.number("the windows");
      // Stays -1 when the line does not mention modal windows, which keeps that apart from a line
      // that asks for 0 of them.
      c.number2 = -1;
      if (auto modal = args.optionalWord()) {
        if (*modal != "modal") {
          throw Unreadable{"expect-windows: unexpected \"" + *modal + "\""};
        }
        c.number2 = args.number("the modal windows");
      }
      return ended();
    }
    case K::ExpectStorage:
      c.text = args.word("the key");
      if (auto value = args.optionalWord()) {
        // Tells a key with a value, even an empty one, from a key that stands alone.
        c.flag = true;
        c.text2 = *value;
      }
      return ended();
    case K::ExpectNoStorage:
      c.text = args.word("the key");
      return ended();
    case K::ExpectToast:
      c.text = args.rest("the toast");
      return c;
    case K::ExpectPanel:
      c.text = args.word("the title");
      if (auto reason = args.optionalWord()) {
        c.text2 = *reason;
      }
      return ended();
    case K::ExpectName: {
      c.text = args.word("the control");
      const CommandWord* control = findCommandWord(c.text);
      // A control is named by its own command word, so the command table serves for both. Words of
      // other kinds are in that table too and have to be refused here.
      if (!control || (control->kind != K::Button && control->kind != K::NavBack)) {
        throw Unreadable{"expect-name: \"" + c.text + "\" is no control"};
      }
      // Replaces the button set at the top, which came from the entry of this check and not from
      // the control's.
      c.button = control->button;
      c.text2 = args.word("the name");
      return ended();
    }
    case K::ExpectShare:
      c.text = args.pick(
          args.word("the sheet"), "the sheet",
          std::map<std::string, std::string>{{"dialog", "dialog"}, {"popover", "popover"}});
      return ended();
    case K::ExpectLifecycle:
      // No word at all: no callback since the last check.
      while (auto word = args.optionalWord()) {
        auto event = findLifecycleWord(*word);
        if (!event) {
          throw Unreadable{name + ": \"" + *word +
                           "\" is not resign, background, foreground or active"};
        }
        c.lifecycle.push_back(*event);
      }
      return c;
    case K::Expect:
      c.text = args.rest("the line");
      return c;
    case K::ExpectNo:
      c.text = args.rest("the prefix");
      return c;
  }
  // Each case above returns or throws, so this is reached only by a kind that has no case.
  return c;
}

}  // namespace

// With n = 12 the form "{n} of {n}" becomes "12 of 12". Each search starts behind the mark just
// replaced and looks at the form, never at the text being built. A form without a mark comes back
// unchanged.
std::string floodMessage(const std::string& form, int n) {
  // Built in one pass: a form may hold many marks.
  constexpr std::string_view kMark = "{n}";
  const std::string number = std::to_string(n);
  std::string text;
  std::size_t from = 0;
  for (std::size_t at = form.find(kMark); at != std::string::npos; at = form.find(kMark, from)) {
    text.append(form, from, at - from).append(number);
    from = at + kMark.size();
  }
  // The part behind the last mark, or the whole form when no mark was found.
  text.append(form, from);
  return text;
}

ParsedLine parseJourneyLine(std::string_view text) {
  JourneyLine line(text);
  auto name = line.next();
  if (!name) {
    return ParseError{name.error()};
  }
  // There are two layers here: a failed result is a first word that cannot be read, such as an
  // unclosed quote, while a good result without a word is a line that holds nothing.
  if (!*name) {
    return NoCommand{};
  }
  try {
    return parseCommand(**name, line);
  } catch (const Unreadable& unreadable) {
    return ParseError{unreadable.reason};
  }
}

}  // namespace fjordpost::journey
