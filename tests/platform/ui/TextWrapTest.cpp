// Wrapping of a label's text at spaces to its rect's width, measured with the fixed-advance
// measurer (0.55 em a code point: at size 10, 5.5 units a character).
#include <gtest/gtest.h>

#include "platform/ui/Text.h"

namespace {

using engine::Text;

struct WrapCase {
  const char* name;
  const char* text;
  float width;
  const char* wrapped;
};
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksAtSpacesToTheWidth) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(Text::Wrapped(c.text, 10, c.width), c.wrapped);
}

// 11 characters = 60.5 units.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(WrapCase{"FitsOnOneLine", "aaaaa bbbbb", 61.0f, "aaaaa bbbbb"},
                      WrapCase{"BreaksBeforeTheWordThatOverflows", "aaaaa bbbbb ccccc", 61.0f, "aaaaa bbbbb\nccccc"},
                      WrapCase{"ALongWordKeepsALineOfItsOwn", "a bbbbbbbbbbbbbbbb c", 30.0f, "a\nbbbbbbbbbbbbbbbb\nc"},
                      WrapCase{"OwnLineBreaksStay", "aa\nbb cc", 20.0f, "aa\nbb\ncc"},
                      WrapCase{"EmptyStaysEmpty", "", 10.0f, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
