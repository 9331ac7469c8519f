#pragma once
// The world's tweens: a pool of TweenRecords stepped once per frame in the Tweens phase (after
// timed routines, before animation). Records live in fixed chunks, so they never move; running
// tweens are a flat list of slots walked in creation order. A step allocates nothing: finished
// and killed tweens are swept back to the free list after it. Game code uses the Tweens facade
// (Tweens.h) and Tween handles; this class is the storage and the clock.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

namespace engine {

class TweenSystem final : public WorldSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Tweens;
  static constexpr uint32_t kChunkSize = 256;

  TweenSystem() = default;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  ~TweenSystem() override;

  // The world's tween system, created on first use.
  static TweenSystem& Of(World& world);

  // Advances every running tween by this frame's scaled or unscaled delta time. Tweens created
  // during the step (by callbacks) start on the next frame.
  void Step() override;
  // As Step, with explicit deltas (benchmarks, tools).
  void Advance(float scaledSeconds, float unscaledSeconds);

  // A fresh record with default settings, and its handle. Used by the Tweens facade, which
  // fills in the kind, target and values. Grows the pool by one chunk when it is full.
  Tween Create(TweenRecord*& record);

  // Kills every live tween grouped under `target` (see Tween::SetTarget; transform tweens are
  // grouped under their Transform). Returns how many. O(running tweens).
  int Kill(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  // Live tweens grouped under `target`. O(running tweens).
  int CountOf(const void* target) const;

  size_t runningCount() const { return running_; }
  size_t capacity() const { return chunks_.size() * kChunkSize; }
  // Grows the pool so that `count` tweens fit without growing during play.
  void Reserve(size_t count);

 private:
  friend class Tween;

  TweenRecord& Record(uint32_t slot) { return chunks_[slot / kChunkSize][slot % kChunkSize]; }
  const TweenRecord& Record(uint32_t slot) const { return chunks_[slot / kChunkSize][slot % kChunkSize]; }
  TweenRecord* Find(uint32_t slot, uint32_t generation);
  void AddChunk();

  void StepRecord(TweenRecord& r, float seconds);
  void KillRecord(TweenRecord& r, bool complete);
  void Finish(TweenRecord& r);
  void MarkDead(TweenRecord& r);
  void Sweep();

  World* world_ = nullptr;
  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  std::vector<uint32_t> active_;  // slots of live records, creation order
  std::vector<uint32_t> free_;
  std::vector<uint32_t> swept_;  // scratch of Sweep
  size_t running_ = 0;
  size_t dead_ = 0;  // dead records still in active_
  int busy_ = 0;  // > 0 while active_ is being walked: sweeping waits
  bool sweeping_ = false;
};

}  // namespace engine
