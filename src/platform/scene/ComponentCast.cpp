/*
 * Grows the storage behind ComponentCast: a per-thread table of memos indexed by target number,
 * and the hash slots inside each memo.
 */
#include "platform/scene/ComponentCast.h"

#include <algorithm>
#include <atomic>

namespace engine::detail {

int NewCastTarget() {
  static std::atomic<int> next{0};
  return next++;
}

namespace {
// Frees the thread's table when the thread ends.
struct ThreadCastMemosOwner {
  ~ThreadCastMemosOwner() {
    delete[] threadCastMemos.table;
    threadCastMemos = {};
  }
};
}  // namespace

CastMemo& GrowThreadCastMemos(int target) {
  thread_local ThreadCastMemosOwner owner;
  // Taking the address makes this thread construct its owner, whose destructor then frees the
  // table.
  static_cast<void>(&owner);
  ThreadCastMemos& memos = threadCastMemos;
  const size_t count = std::max({static_cast<size_t>(target) + 1, 2 * memos.count, size_t{32}});
  auto* grown = new CastMemo[count];
  std::move(memos.table, memos.table + memos.count, grown);
  // The memos now live in the new array, so references handed out earlier dangle.
  delete[] memos.table;
  memos = {grown, count};
  return grown[target];
}

void CastMemo::Remember(const std::type_info* type, bool converts) {
  // Sizes stay powers of two for the mask, and the free half ends every probe: 32 slots take 16
  // types, and the 17th doubles them.
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 32 : 2 * old.size(), Slot{});
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.type != nullptr) Insert(slot.type, slot.answer);
  }
  Insert(type, converts ? Answer::Converts : Answer::DoesNot);
}

void CastMemo::Insert(const std::type_info* type, Answer answer) {
  const size_t mask = slots_.size() - 1;
  size_t i = SlotOf(type, mask);
  while (slots_[i].type != nullptr && slots_[i].type != type) i = (i + 1) & mask;
  if (slots_[i].type == nullptr) ++used_;
  slots_[i] = {type, answer};
}

}  // namespace engine::detail
