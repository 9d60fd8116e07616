#pragma once

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "journey/JourneyLine.h"
#include "platform/BoundedJson.h"
#include "platform/Payload.h"
#include "platform/Url.h"

// The parser's reading of one command's arguments, word by word; only
// JourneyParser.cpp includes it.
namespace fjordpost::journey::parsing {

// Thrown inside the parser only, and turned into a ParseError at its edge.
struct Unreadable {
  std::string reason;
};

class Arguments {
 public:
  Arguments(JourneyLine& line, std::string command) : line_(line), command_(std::move(command)) {}

  std::string word(const char* what) {
    auto w = optionalWord();
    if (!w) {
      throw Unreadable{command_ + ": " + what + " is missing"};
    }
    return *w;
  }
  std::optional<std::string> optionalWord() {
    auto w = line_.next();
    if (!w) {
      throw Unreadable{w.error()};
    }
    return std::move(w).value();
  }
  double number(const char* what) { return toNumber(word(what), what); }
  double toNumber(const std::string& text, const char* what) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
      throw Unreadable{command_ + ": " + what + " \"" + text + "\" is not a number"};
    }
    return value;
  }
  template <typename T>
  T choice(const char* what, const std::map<std::string, T>& choices) {
    return pick(word(what), what, choices);
  }
  template <typename T>
  T pick(const std::string& w, const char* what, const std::map<std::string, T>& choices) {
    auto it = choices.find(w);
    if (it == choices.end()) {
      std::string known;
      for (const auto& [name, value] : choices) {
        known += (known.empty() ? "" : "|") + name;
      }
      throw Unreadable{command_ + ": " + what + " \"" + w + "\" is not " + known};
    }
    return it->second;
  }
  std::string address(const char* what) {
    std::string text = word(what);
    if (!platform::Url::fromString(text)) {
      throw Unreadable{command_ + ": \"" + text + "\" is not an address"};
    }
    return text;
  }
  // An address the system hands to the app, read as a browser reads what
  // was written down (the paper's letters and spaces escaped).
  std::string writtenAddress(const char* what) {
    std::string text = word(what);
    if (!platform::Url::fromWrittenText(text)) {
      throw Unreadable{command_ + ": \"" + text + "\" is not an address"};
    }
    return text;
  }
  platform::Payload json() { return std::move(*parsedJson(line_.rest()).value); }
  // A payload that goes out as written (to a push backend): it must parse,
  // and is kept as its text.
  std::string jsonText() {
    const std::string text = line_.rest();
    checkJson(text);
    return text;
  }
  void checkJson(const std::string& text) { parsedJson(text); }
  // The payload read within the push payload's bounds, or why it cannot be.
  platform::BoundedJson parsedJson(const std::string& text) {
    if (text.empty()) {
      throw Unreadable{command_ + ": the JSON is missing"};
    }
    platform::BoundedJson parsed = platform::parseBoundedJson(text, platform::kPushPayloadLimits);
    if (parsed.refusal == platform::JsonRefusal::TooDeep) {
      throw Unreadable{command_ + ": the JSON is nested too deeply"};
    }
    if (parsed.refusal == platform::JsonRefusal::TooLarge) {
      throw Unreadable{command_ + ": the JSON is too large"};
    }
    if (!parsed) {
      throw Unreadable{command_ + ": the JSON does not parse"};
    }
    return parsed;
  }
  std::string rest(const char* what) {
    std::string text = line_.rest();
    if (text.empty()) {
      throw Unreadable{command_ + ": " + what + " is missing"};
    }
    return text;
  }
  void end() {
    auto extra = line_.next();
    if (!extra) {
      throw Unreadable{extra.error()};
    }
    if (*extra) {
      throw Unreadable{command_ + ": unexpected \"" + **extra + "\""};
    }
  }

 private:
  JourneyLine& line_;
  std::string command_;
};

}  // namespace fjordpost::journey::parsing
