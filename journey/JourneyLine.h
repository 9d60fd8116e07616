#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace fjordpost::journey {

// One journey line, read word by word, its comment removed.
//
// A word is a run of non-blanks, or a double-quoted text with \" and \\ (and
// \n) escapes, which may hold blanks or be empty. A `#` outside a quoted
// text starts a comment when it begins the line or follows a blank, so an
// address such as https://fp.no/a#b stays whole. A JSON argument or a
// check's line is taken as the rest of the line, unread.
class JourneyLine {
 public:
  explicit JourneyLine(std::string_view line);

  // The next word, absent at the end of the line; a failure when a quoted
  // text is not closed or is glued to what follows.
  platform::Result<std::optional<std::string>> next();
  bool atEnd();
  // The rest of the line, blanks around it dropped.
  std::string rest();

 private:
  void skipBlanks();

  std::string text_;
  std::size_t pos_ = 0;
};

// The line without its comment, by the rule above.
std::string_view withoutComment(std::string_view line);

}  // namespace fjordpost::journey
