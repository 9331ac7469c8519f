#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenApply.h"

namespace engine {
namespace {

// Float clocks summed frame by frame land a hair short of round values (60 steps of 1/60 s can
// sum to 0.99999994): anything this close to the end counts as the end.
float EndTolerance(float seconds) { return 1e-5f * std::max(1.0f, seconds); }

bool Backwards(const TweenRecord& r) { return r.loopType == LoopType::Yoyo && (r.loopIndex & 1u) != 0; }

}  // namespace

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(World& world) {
  TweenSystem& system = world.System<TweenSystem>();
  system.world_ = &world;
  return system;
}

// --- Pool ------------------------------------------------------------------------------------

void TweenSystem::AddChunk() {
  const uint32_t first = static_cast<uint32_t>(capacity());
  chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
  // Reserved to the pool size, so stepping and sweeping never grow them.
  free_.reserve(capacity());
  active_.reserve(capacity());
  swept_.reserve(capacity());
  // Handed out lowest slot first.
  for (uint32_t slot = first + kChunkSize; slot-- > first;) free_.push_back(slot);
}

void TweenSystem::Reserve(size_t count) {
  while (capacity() < count) AddChunk();
}

Tween TweenSystem::Create(TweenRecord*& record) {
  if (free_.empty()) AddChunk();
  const uint32_t slot = free_.back();
  free_.pop_back();
  TweenRecord& r = Record(slot);
  const uint32_t generation = r.generation;
  r = TweenRecord{};
  r.generation = generation;
  r.flags = kTweenLive;
  active_.push_back(slot);
  ++running_;
  record = &r;
  return Tween(this, slot, generation);
}

TweenRecord* TweenSystem::Find(uint32_t slot, uint32_t generation) {
  if (slot >= capacity()) return nullptr;
  TweenRecord& r = Record(slot);
  return (r.Has(kTweenLive) && r.generation == generation) ? &r : nullptr;
}

void TweenSystem::MarkDead(TweenRecord& r) {
  if (r.Has(kTweenDead)) return;
  r.flags |= kTweenDead;
  --running_;
  ++dead_;
}

// Frees dead records: callbacks and handles are released and the slot's generation moves on,
// so old Tween handles stop matching. Never runs while active_ is being walked (a step, a kill
// by target, or callbacks inside them). Records are reset only after active_ is compacted and
// go back to the free list one by one, so destructors of captured state may safely start or
// kill tweens.
void TweenSystem::Sweep() {
  if (busy_ > 0 || sweeping_ || dead_ == 0) return;
  sweeping_ = true;
  swept_.clear();
  size_t out = 0;
  for (uint32_t slot : active_) {
    if (Record(slot).Has(kTweenDead))
      swept_.push_back(slot);
    else
      active_[out++] = slot;
  }
  active_.resize(out);
  dead_ -= swept_.size();
  for (size_t i = 0; i < swept_.size(); ++i) {
    const uint32_t slot = swept_[i];
    TweenRecord& r = Record(slot);
    const uint32_t next = r.generation + 1;
    r = TweenRecord{};
    r.generation = next;
    free_.push_back(slot);
  }
  sweeping_ = false;
}

// --- Clock -----------------------------------------------------------------------------------

void TweenSystem::Step() {
  if (!world_) return;
  const TimeState& time = world_->time();
  Advance(time.deltaTime, time.unscaledDeltaTime);
}

void TweenSystem::Advance(float scaledSeconds, float unscaledSeconds) {
  Sweep();
  ++busy_;
  // Tweens created by callbacks land past `count` and start next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = Record(active_[i]);
    StepRecord(r, r.Has(kTweenUnscaled) ? unscaledSeconds : scaledSeconds);
  }
  --busy_;
  Sweep();
}

void TweenSystem::StepRecord(TweenRecord& r, float seconds) {
  if (r.Has(kTweenDead)) return;
  if ((r.Has(kTweenHasTransform) && !r.transform) || (r.Has(kTweenHasLink) && !r.link)) return MarkDead(r);
  if (!(seconds > 0.0f)) seconds = 0.0f;

  if (r.delayLeft > 0.0f) {
    r.delayLeft -= seconds;
    if (r.delayLeft > EndTolerance(r.delayLeft + seconds)) return;
    seconds = std::max(0.0f, -r.delayLeft);
    r.delayLeft = 0.0f;
  }
  if (!r.Has(kTweenStarted)) {
    r.flags |= kTweenStarted;
    BeginTween(r);  // a value tween's getter may kill it
    if (r.Has(kTweenDead)) return;
  }

  r.elapsed += seconds;
  const float d = r.duration;
  if (d > 0.0f && r.elapsed < d - EndTolerance(d)) {
    const float t = r.elapsed / d;
    return ApplyTween(r, Backwards(r) ? 1.0f - t : t);
  }

  // One or more loops ended during this step.
  const float loopsEnded = d > 0.0f ? std::max(1.0f, std::floor((r.elapsed + EndTolerance(d)) / d)) : 1.0f;
  if (r.loopsLeft > 0 && loopsEnded >= static_cast<float>(r.loopsLeft)) {
    r.loopIndex += static_cast<uint32_t>(r.loopsLeft - 1);
    ApplyTween(r, Backwards(r) ? 0.0f : 1.0f);
    return Finish(r);
  }
  const auto ended = static_cast<uint32_t>(std::min(loopsEnded, 1e6f));
  if (r.loopsLeft > 0) r.loopsLeft -= static_cast<int>(ended);
  r.loopIndex += ended;
  r.elapsed = d > 0.0f ? std::max(0.0f, r.elapsed - loopsEnded * d) : 0.0f;
  const float t = d > 0.0f ? std::min(1.0f, r.elapsed / d) : 0.0f;
  ApplyTween(r, Backwards(r) ? 1.0f - t : t);
}

void TweenSystem::Finish(TweenRecord& r) {
  MarkDead(r);
  if (!r.onComplete) return;
  // Moved out first: the callback may kill or complete this tween again, and must run once.
  std::function<void()> callback = std::move(r.onComplete);
  r.onComplete = nullptr;
  callback();
}

void TweenSystem::KillRecord(TweenRecord& r, bool complete) {
  if (r.Has(kTweenDead)) return;
  if (!complete) return MarkDead(r);
  const bool targetAlive = (!r.Has(kTweenHasTransform) || r.transform) && (!r.Has(kTweenHasLink) || r.link);
  if (!targetAlive) return MarkDead(r);
  if (!r.Has(kTweenStarted)) {
    r.flags |= kTweenStarted;
    BeginTween(r);
    if (r.Has(kTweenDead)) return;
  }
  if (r.loopsLeft > 0) r.loopIndex += static_cast<uint32_t>(r.loopsLeft - 1);
  ApplyTween(r, Backwards(r) ? 0.0f : 1.0f);
  Finish(r);
}

// --- Kill by target --------------------------------------------------------------------------

int TweenSystem::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  ++busy_;
  // Completion callbacks may add tweens; those are not part of this kill.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = Record(active_[i]);
    if (r.target != target || r.Has(kTweenDead)) continue;
    KillRecord(r, complete);
    ++killed;
  }
  --busy_;
  Sweep();
  return killed;
}

int TweenSystem::KillAll(bool complete) {
  int killed = 0;
  ++busy_;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = Record(active_[i]);
    if (r.Has(kTweenDead)) continue;
    KillRecord(r, complete);
    ++killed;
  }
  --busy_;
  Sweep();
  return killed;
}

int TweenSystem::CountOf(const void* target) const {
  int count = 0;
  for (uint32_t slot : active_) {
    const TweenRecord& r = Record(slot);
    if (r.target == target && target && !r.Has(kTweenDead)) ++count;
  }
  return count;
}

// --- Handle ----------------------------------------------------------------------------------

TweenRecord* Tween::Live() const { return system_ ? system_->Find(slot_, generation_) : nullptr; }

bool Tween::IsActive() const {
  const TweenRecord* r = Live();
  return r && !r->Has(kTweenDead);
}

Tween& Tween::SetDelay(float seconds) {
  TweenRecord* r = Live();
  if (r && !r->Has(kTweenDead) && !r->Has(kTweenStarted))
    r->delayLeft = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Live()) r->ease = ease;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (TweenRecord* r = Live()) {
    if (unscaledTime)
      r->flags |= kTweenUnscaled;
    else
      r->flags &= static_cast<uint8_t>(~kTweenUnscaled);
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRecord* r = Live()) {
    r->loopsLeft = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* r = Live(); r && !r->Has(kTweenDead)) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenRecord* r = Live()) r->target = target;
  return *this;
}

Tween& Tween::SetLink(const Object& owner) {
  if (TweenRecord* r = Live()) {
    r->link = Ref<const Object>(&owner);
    r->flags |= kTweenHasLink;
  }
  return *this;
}

void Tween::Kill(bool complete) {
  TweenRecord* r = Live();
  if (!r) return;
  ++system_->busy_;
  system_->KillRecord(*r, complete);
  --system_->busy_;
  system_->Sweep();
}

}  // namespace engine
