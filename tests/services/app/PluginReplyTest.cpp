/*
 * Checks how the plugin's reply text becomes numbers and a consent choice. Each row is parsed by
 * ParsePluginReply, and an accepted reply goes on to ChooseConsent together with this build's
 * version. A row stops at the first stage that is expected to yield nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/app/PluginReply.h"
#include "services/config/Config.h"

namespace {

struct ReplyCase {
  const char* name;
  const char* text;
  bool accepted;          // seven parts or more
  // Compared only for accepted rows; the zeros in refused rows are fillers.
  int maxVer, time;
  bool consent;           // both pairs have two values
  // Compared only when consent is true.
  int open, cf;
};

class PluginReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(PluginReplyTest, FieldsAndConsentChoice) {
  const ReplyCase& c = GetParam();
  const auto reply = ParsePluginReply(c.text);
  // An assertion rather than an expectation, since the lines below dereference the optional.
  ASSERT_EQ(reply.has_value(), c.accepted);
  if (!reply) return;
  EXPECT_EQ(reply->maxVer, c.maxVer);
  EXPECT_EQ(reply->time, c.time);
  const auto choice = ChooseConsent(*reply, Config::VS_CURR);
  ASSERT_EQ(choice.has_value(), c.consent);
  if (!choice) return;
  EXPECT_EQ(choice->open, c.open);
  EXPECT_EQ(choice->cf, c.cf);
}

// Versions are judged against 103: 103 and 105 take the second value of each pair, 100 and 0 the
// first. A minus sign acts as a separator: in 4-4-4--1-45-0,1-1,0 the fourth part is empty
// (version 0), the fifth is 1 (time) and the sixth is 45, which is no pair.
INSTANTIATE_TEST_SUITE_P(
    Replies, PluginReplyTest,
    ::testing::Values(
        ReplyCase{"ReleasedTakesSecondValues", "4,4-4,4-4,4-105-45-0,1-1,0", true, 105, 45, true, 1, 0},
        ReplyCase{"SameVersionTakesSecondValues", "4,4-4,4-4,4-103-45-0,1-1,0", true, 103, 45, true, 1, 0},
        ReplyCase{"OlderReleaseTakesFirstValues", "4,4-4,4-4,4-100-45-0,1-1,0", true, 100, 45, true, 0, 1},
        ReplyCase{"Empty", "", false, 0, 0, false, 0, 0},
        ReplyCase{"SixParts", "4,4-4,4-4,4-105-45-0,1", false, 0, 0, false, 0, 0},
        ReplyCase{"EightPartsReadsTheFirstSeven", "1-2-3-105-30-0,1-1,0-extra", true, 105, 30, true, 1, 0},
        ReplyCase{"NumbersThatDoNotParseAreZero", "4,4-4,4-4,4-abc-4.5-0,1-1,0", true, 0, 0, true, 0, 1},
        ReplyCase{"HugeNumbersAreZero", "4-4-4-99999999999-123456789012345-0,1-1,0", true, 0, 0, true, 0, 1},
        ReplyCase{"PairWithOneValueEndsTheHandling", "4,4-4,4-4,4-105-45-1-1,0", true, 105, 45, false, 0, 0},
        ReplyCase{"BadPairValuesFallBack", "4,4-4,4-4,4-105-45-x,y-x,y", true, 105, 45, true, 0, 1},
        ReplyCase{"NegativeVersionCannotBeWrittenAndSplits", "4-4-4--1-45-0,1-1,0", true, 0, 1, false, 0, 0},
        ReplyCase{"AllEmptyParts", "------", true, 0, 0, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
