/*
 * Checks that any text can be written as a single line, with control characters turned into
 * visible escapes and other letters left as they are. Backslashes are doubled, so an escape can be
 * told from the same characters in the original text.
 */
#include "platform/OneLine.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct OneLineCase {
  const char* name;
  std::string text;
  std::string line;
};

class OneLineTest : public testing::TestWithParam<OneLineCase> {};

TEST_P(OneLineTest, ControlCharactersAreWrittenAsEscapes) {
  const OneLineCase& c = GetParam();
  EXPECT_EQ(oneLine(c.text), c.line);
  // The length of 3 keeps the NUL in the set; without it the string would end after "\n\r".
  EXPECT_EQ(oneLine(c.text).find_first_of(std::string("\n\r\0", 3)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OneLineTest,
    testing::Values(OneLineCase{"Plain", "no.fp.fpnosnarvei://https://fp.no/a",
                                "no.fp.fpnosnarvei://https://fp.no/a"},
                    OneLineCase{"LineBreaks", "javascript:a\r\nfjordpost: opened",
                                "javascript:a\\r\\nfjordpost: opened"},
                    OneLineCase{"TabAndNul", std::string("a\tb\0c", 5), "a\\tb\\x00c"},
                    OneLineCase{"TerminalEscapeAndDel", "\x1b[2J\x7f", "\\x1b[2J\\x7f"},
                    OneLineCase{"BackslashIsEscapedToo", "a\\nb", "a\\\\nb"},
                    OneLineCase{"LettersOutsideAsciiStay", "blåbær", "blåbær"}),
    [](const testing::TestParamInfo<OneLineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
