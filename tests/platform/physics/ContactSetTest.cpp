/*
 * Exercises ContactSet, a hash table whose entries are found by a 64-bit key made from two ids.
 * One test pins how a key is built and split; the other runs the same random operations on the set
 * and on a standard map and compares answers, contents and iteration.
 */
#include "platform/physics/ContactSet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <unordered_map>

namespace {

using engine::ContactSet;

TEST(PhysicsContactSet, KeyIgnoresOrderAndSplitsBack) {
  EXPECT_EQ(ContactSet::Key(3, 9), ContactSet::Key(9, 3));
  EXPECT_NE(ContactSet::Key(3, 9), ContactSet::Key(3, 10));
  // 70000 does not fit in 16 bits, so this also shows that the larger id is not cut short.
  const uint64_t key = ContactSet::Key(70000, 12);
  EXPECT_EQ(ContactSet::Low(key), 12u);
  EXPECT_EQ(ContactSet::High(key), 70000u);
}

// Random inserts and erases over a small id range (long probe runs, wrap-around at the table's
// end, growth) checked against std::unordered_map after every operation batch.
TEST(PhysicsContactSet, MatchesAReferenceMapUnderChurn) {
  std::mt19937 rng(7);
  ContactSet set;
  std::unordered_map<uint64_t, uint32_t> reference;
  for (int op = 0; op < 60000; ++op) {
    const uint32_t a = rng() % 120, b = rng() % 120;
    // An id is not paired with itself. The remaining 7140 possible pairs are few enough that keys
    // are often inserted, erased and inserted again.
    if (a == b) continue;
    const uint64_t key = ContactSet::Key(a, b);
    if (rng() % 3 == 0) {
      EXPECT_EQ(set.Erase(key), reference.erase(key) == 1) << "op " << op;
    } else {
      bool inserted = false;
      ContactSet::Entry* entry = set.FindOrInsert(key, inserted);
      const bool referenceInserted = reference.emplace(key, 0).second;
      ASSERT_EQ(inserted, referenceInserted) << "op " << op;
      entry->stamp = static_cast<uint32_t>(op);
      reference[key] = static_cast<uint32_t>(op);
    }
    if (op % 997 == 0) {
      ASSERT_EQ(set.size(), reference.size());
      for (const auto& [k, stamp] : reference) {
        const ContactSet::Entry* found = set.Find(k);
        ASSERT_NE(found, nullptr) << "lost a pair at op " << op;
        EXPECT_EQ(found->stamp, stamp);
      }
      std::set<uint64_t> seen;
      // insert reports false for a key already seen, so a double visit fails here.
      set.ForEach([&](const ContactSet::Entry& e) { EXPECT_TRUE(seen.insert(e.key).second); });
      EXPECT_EQ(seen.size(), reference.size());
    }
  }
  // Everything erased: the set is empty again and finds nothing.
  for (const auto& [k, stamp] : reference) EXPECT_TRUE(set.Erase(k));
  EXPECT_EQ(set.size(), 0u);
  EXPECT_EQ(set.Find(ContactSet::Key(1, 2)), nullptr);
  EXPECT_FALSE(set.Erase(ContactSet::Key(1, 2)));
}

}  // namespace
