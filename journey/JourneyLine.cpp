/*
 * Cuts the comment off a line once, then reads what is left from left to right. next, atEnd and
 * rest share one position that only moves forward, so rest gives whatever the earlier next calls
 * have not taken.
 */
#include "journey/JourneyLine.h"

#include <utility>

namespace fjordpost::journey {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string_view withoutComment(std::string_view line) {
  bool inQuote = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inQuote) {
      if (c == '\\') {
        // Passes over the escaped character, so in "a\" #b" the inner quote does not end the text
        // and the # stays part of it.
        ++i;
      } else if (c == '"') {
        inQuote = false;
      }
      continue;
    }
    if (c == '"') {
      inQuote = true;
    } else if (c == '#' && (i == 0 || isBlank(line[i - 1]))) {
      return line.substr(0, i);
    }
  }
  return line;
}

// text_ holds its own copy, so the caller's line need not outlive this object.
JourneyLine::JourneyLine(std::string_view line) : text_(withoutComment(line)) {}

void JourneyLine::skipBlanks() {
  while (pos_ < text_.size() && isBlank(text_[pos_])) {
    ++pos_;
  }
}

bool JourneyLine::atEnd() {
  skipBlanks();
  return pos_ == text_.size();
}

platform::Result<std::optional<std::string>> JourneyLine::next() {
  using Word = std::optional<std::string>;
  if (atEnd()) {
    return Word();
  }
  std::string word;
  if (text_[pos_] != '"') {
    while (pos_ < text_.size() && !isBlank(text_[pos_])) {
      word.push_back(text_[pos_++]);
    }
    return Word(std::move(word));
  }
  ++pos_;
  while (pos_ < text_.size()) {
    char c = text_[pos_++];
    if (c == '"') {
      if (pos_ < text_.size() && !isBlank(text_[pos_])) {
        return platform::Failure{"a quoted text must be followed by a blank"};
      }
      return Word(std::move(word));
    }
    // A backslash at the very end escapes nothing; the loop then runs out and the text counts as
    // not closed.
    if (c == '\\' && pos_ < text_.size()) {
      c = text_[pos_++];
      if (c == 'n') {
        c = '\n';
      }
    }
    word.push_back(c);
  }
  return platform::Failure{"the quoted text is not closed"};
}

std::string JourneyLine::rest() {
  skipBlanks();
  std::size_t end = text_.size();
  while (end > pos_ && isBlank(text_[end - 1])) {
    --end;
  }
  std::string out = text_.substr(pos_, end - pos_);
  pos_ = text_.size();
  return out;
}

}  // namespace fjordpost::journey
