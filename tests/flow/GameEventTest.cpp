/*
 * Checks two small pieces that need no world and no stored preferences: an event whose handlers
 * may add and remove handlers while it is raised, and a reward record that must come back
 * unchanged from its JSON text. In the event test the handlers share one call log and the
 * subscription ids, so the raises build on each other.
 */
#include "flow/GameEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/content/TimeReward.h"

namespace {

TEST(GameEvent, HandlersRunInOrderAndMayChangeTheListWhileRaised) {
  GameEvent<int> event;
  std::vector<std::string> calls;
  EXPECT_FALSE(event.HasSubscribers());
  event.Raise(0);  // nobody listens: nothing happens

  // Both ids are declared before the handlers that capture them by reference; second gets its
  // value after the first Add but before the first raise.
  int second = 0;
  int late = 0;
  event.Add([&](int value) {
    calls.push_back("first " + std::to_string(value));
    event.Remove(second);  // not called any more, even in this raise
    // A handler added during a raise waits for the next one, hence "late 2" without "late 1"; the
    // zero check keeps the second raise from adding another.
    if (late == 0) late = event.Add([&](int v) { calls.push_back("late " + std::to_string(v)); });
  });
  second = event.Add([&](int value) { calls.push_back("second " + std::to_string(value)); });
  EXPECT_TRUE(event.HasSubscribers());

  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));

  event.Clear();
  EXPECT_FALSE(event.HasSubscribers());
  event.Raise(3);
  EXPECT_EQ(calls.size(), 3u);
}

TEST(TimeReward, JsonKeepsFieldOrderAndReadsBack) {
  const TimeReward record{3, 150, -1, 300, 12.5f, 2};
  EXPECT_EQ(record.ToJson(), R"({"day":3,"reward1":150,"reward2":-1,"reward3":300,"time":12.5,"indexReward":2})");
  EXPECT_EQ(TimeReward::FromJson(record.ToJson()), record);
  // The exact comparison needs enough digits in the text to restore the same float; 1234.57 would
  // fail.
  const TimeReward odd{0, 0, 0, 0, 1234.5678f, 0};
  EXPECT_EQ(TimeReward::FromJson(odd.ToJson())->time, odd.time);
  // Members in another order, with extra ones, still read.
  EXPECT_EQ(TimeReward::FromJson(R"({"indexReward":1,"time":0,"reward3":3,"reward2":2,"reward1":1,"day":4,"x":0})"),
            (TimeReward{4, 1, 2, 3, 0.0f, 1}));
  // In turn: no text, no members, an array, a missing indexReward, a string for a number and a
  // fraction for an int.
  for (const char* broken : {"", "{}", "[1]", R"({"day":1,"reward1":1,"reward2":2,"reward3":3,"time":0})",
                             R"({"day":"1","reward1":1,"reward2":2,"reward3":3,"time":0,"indexReward":0})",
                             R"({"day":1.5,"reward1":1,"reward2":2,"reward3":3,"time":0,"indexReward":0})"})
    EXPECT_FALSE(TimeReward::FromJson(broken)) << broken;
}

}  // namespace
