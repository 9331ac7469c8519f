/*
 * Checks integer parsing: outer blanks and one sign pass, while 2147483648, one above INT32_MAX,
 * gives nullopt, as does text that isn't wholly a number.
 */
#include "platform/text/IntText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

TEST(IntText, AcceptsWholeNumbersThatFitAndNothingElse) {
  EXPECT_EQ(ParseInt32(" 42 "), 42);
  EXPECT_EQ(ParseInt32("+7"), 7);
  EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
  for (const char* bad : {"", " ", "2147483648", "1e3", "0x10", "4.0", "++1", "1 2", "--1"})
    EXPECT_EQ(ParseInt32(bad), std::nullopt) << bad;
  EXPECT_EQ(ParseInt64("1700000000123"), 1700000000123LL);
}
