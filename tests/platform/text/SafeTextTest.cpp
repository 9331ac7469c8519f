#include "platform/text/SafeText.h"

#include <gtest/gtest.h>

#include <string>

using engine::OneLine;
using engine::Quoted;
using engine::SafeText;

TEST(SafeText, EscapesEveryControlCharacter) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"gate", "gate"},
      {"gate\nLv1.json: valid, win\x1b[2J", "gate\\nLv1.json: valid, win\\x1B[2J"},
      {"a\tb\rc", "a\\tb\\rc"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7F"},
      {"\xC2\x9B" "31m", "\\xC2\\x9B31m"},     // C1 control (CSI) in UTF-8
      {"caf\xC3\xA9", "caf\xC3\xA9"},          // ordinary UTF-8 stays
      {"bad\xFF\xFE", "bad\\xFF\\xFE"},        // not UTF-8 at all
      {"half\xE2\x80", "half\\xE2\\x80"},      // a cut-off sequence
  };
  for (const auto& c : cases) EXPECT_EQ(SafeText(c.in), c.out) << c.in;
}

TEST(SafeText, CutsLongValuesWithAnEllipsisWithoutSplittingACharacter) {
  const std::string huge(1'000'000, 'x');
  const std::string shown = SafeText(huge, 80);
  EXPECT_EQ(shown, std::string(80, 'x') + "\xE2\x80\xA6");
  EXPECT_EQ(SafeText(std::string(80, 'y'), 80), std::string(80, 'y'));  // exactly at the limit: no cut
  // "é" is two bytes: a limit that falls inside it keeps the whole character, then cuts.
  EXPECT_EQ(SafeText("a\xC3\xA9z", 2), "a\xC3\xA9\xE2\x80\xA6");
}

TEST(SafeText, QuotedAndOneLineStayOnOneLine) {
  EXPECT_EQ(Quoted("gate\n"), "\"gate\\n\"");
  const std::string message = OneLine("integrity check: row 1 missing\nrow 2 missing\n", 400);
  EXPECT_EQ(message.find('\n'), std::string::npos);
  EXPECT_NE(message.find("row 2 missing"), std::string::npos);
}
