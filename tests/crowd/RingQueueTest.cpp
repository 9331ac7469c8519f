// The pool's queue against std::deque: pushes and pops interleaved so the front wraps round
// the array before, while and after it grows, and indexing from the front.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "crowd/RingQueue.h"

namespace {

TEST(RingQueue, KeepsFirstInFirstOutAcrossWrapsAndGrowth) {
  RingQueue<int> queue;
  std::deque<int> expected;
  std::mt19937 random(7);
  int next = 0;
  for (int step = 0; step < 5000; ++step) {
    // Mostly pushes early on, mostly pops later, so the queue grows past several sizes with
    // its front part-way round, then drains.
    const bool push = expected.empty() || std::uniform_int_distribution<int>(0, 99)(random) < (step < 3000 ? 60 : 35);
    if (push) {
      queue.push(next);
      expected.push_back(next++);
    } else {
      ASSERT_EQ(queue.pop(), expected.front()) << "step " << step;
      expected.pop_front();
    }
    ASSERT_EQ(queue.size(), expected.size());
    if (!expected.empty()) {
      ASSERT_EQ(queue[0], expected.front());
      ASSERT_EQ(queue[expected.size() - 1], expected.back());
      ASSERT_EQ(queue[expected.size() / 2], expected[expected.size() / 2]);
    }
  }
  EXPECT_GT(next, 2500);
  queue.clear();
  EXPECT_TRUE(queue.empty());
}

}  // namespace
