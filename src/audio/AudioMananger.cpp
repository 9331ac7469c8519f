/*
 * Plays the game's sounds in three ways: sources found by name, pools of copies for sounds that
 * overlap, and footstep loops of which one is chosen by crowd size. Every start first asks the
 * saved switch in PlayerPrefs. Awake must have filled the pools before pooled sounds can be heard;
 * PlayPooled then takes a copy out and leaves a watcher, and Update returns the copy once it
 * stops.
 */
#include "audio/AudioMananger.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

using engine::AudioSourceComponent;
using engine::Debug;
using engine::PlayerPrefs;

// Null until Awake has registered an instance, and again after that instance is destroyed.
AudioMananger* AudioMananger::Ins = nullptr;
const std::string AudioMananger::Key_Sound = "KeySound";

namespace {
// The one named sound that continues where it is when asked for again.
constexpr std::string_view kUnrewoundSound = "CollectGem";
constexpr size_t kFootStepCount = 3;
}  // namespace

// --- Creation ------------------------------------------------------------------------------

void AudioMananger::Awake() {
  if (!RegisterInstance(true)) {
    Debug::Log("AudioMananger: an instance already exists; '" + gameObject().name() +
               "' removes itself");
    return;
  }
  Ins = this;

  FillPool(soundDie, soundTrapDie, initSoundDie, "soundTrapDie");
  FillPool(allSoundPopGem, soundGem, initSoundPopGem, "soundGem");
  FillPool(soundPop, sound, initSoundPop, "sound");
  if (!PlayerPrefs::HasKey(Key_Sound)) PlayerPrefs::SetInt(Key_Sound, 1);
  FillPool(allSoundJump, soundJump, initSoundJump, "soundJump");
  // A copy must return to its pool before it can be taken again, so it has at most one watcher,
  // and the pools' total capacity is enough for the list.
  actionUpdate.reserve(soundDie.Capacity() + soundPop.Capacity() + allSoundJump.Capacity() +
                       allSoundPopGem.Capacity());

  if (soundFootStep.size() != kFootStepCount)
    Debug::LogError("AudioMananger: soundFootStep holds " + std::to_string(soundFootStep.size()) +
                    " sources instead of 3; footsteps stay silent");
  if (transSound)
    transSound->SetActive(isSound());
  else
    Debug::LogError("AudioMananger: transSound is not set; the switch cannot silence the sources");
}

// The pool is reset before the source is checked, so a missing source leaves it empty, and
// PlayPooled then stays silent. A negative count is treated as 0.
void AudioMananger::FillPool(SoundQueue& pool, const Source& original, int count,
                             const char* field) {
  const int size = std::max(count, 0);
  pool.Reset(static_cast<size_t>(size));
  if (size == 0) return;
  const AudioSourceComponent* source = original.get();
  if (source == nullptr) {
    Debug::LogWarning(std::string("AudioMananger: ") + field + " is not set; its pool stays empty");
    return;
  }
  // Copies become children of transSound, so switching that object reaches them as well.
  engine::Transform* parent = transSound ? &transSound->transform() : &transform();
  for (int i = 0; i < size; ++i)
    if (AudioSourceComponent* copy = engine::Instantiate(*source, parent)) pool.Enqueue(copy);
}

void AudioMananger::OnDestroy() {
  // A duplicate that removed itself must not clear the pointer to the instance still in use.
  if (Ins == this) Ins = nullptr;
}

// --- The switch ----------------------------------------------------------------------------

bool AudioMananger::isSound() { return PlayerPrefs::GetInt(Key_Sound, 0) == 1; }

// Only the saved setting changes here; ActiveSound is what switches the sources' object. Any
// stored value other than 1 counts as off and becomes 1.
void AudioMananger::ChangeSound() { PlayerPrefs::SetInt(Key_Sound, isSound() ? 0 : 1); }

void AudioMananger::ActiveSound(bool active) {
  if (transSound)
    transSound->SetActive(active);
  else
    Debug::LogWarning("AudioMananger: ActiveSound without transSound");
}

// --- Named sounds --------------------------------------------------------------------------

void AudioMananger::PlaySound(std::string_view name) {
  if (!isSound()) return;
  const bool rewind = name != kUnrewoundSound;
  // The search does not stop at a match, so all sources sharing the name are started.
  for (const Source& entry : SoundGame) {
    AudioSourceComponent* source = entry.get();
    if (source == nullptr || source->gameObject().name() != name) continue;
    if (rewind) source->SetTime(0.0);
    source->Play();
    LogStarted(name);
  }
}

// One debug line per sound started, with where it begins in the output's stream when a device
// is open: what lets a recording of the game be checked against its moments.
void AudioMananger::LogStarted(std::string_view name) const {
  std::string line = "sound '" + std::string(name) + "'";
  if (const engine::AudioOutput* output = engine::AudioSystem::Of(world()).output(); output && output->IsOpen())
    line += " at output frame " + std::to_string(output->FramesWritten());
  Debug::Log(line);
}

void AudioMananger::PauseSound(std::string_view name) {
  if (!isSound()) return;
  for (const Source& entry : SoundGame) {
    AudioSourceComponent* source = entry.get();
    if (source == nullptr || source->gameObject().name() != name) continue;
    // Going back to the start before pausing means that even the sound PlaySound does not rewind
    // begins afresh next time.
    source->SetTime(0.0);
    source->Pause();
  }
}

// The name is taken by value because the routine outlives this call. The switch is asked when the
// delay is over, not now.
void AudioMananger::IPlaySound(float delay, std::string sound) {
  StartCoroutine(PlayAfter(delay, std::move(sound)));
}

// Counts game time from 0, one frame's delta per frame (the calling frame's included).
engine::Routine AudioMananger::PlayAfter(float delay, std::string sound) {
  float elapsed = 0.0f;
  // With a delay of 0.05 and frames of 0.02 the sum goes 0.02, 0.04, 0.06, so the sound starts
  // after two waits. A delay of 0 or less skips the loop.
  while (elapsed < delay) {
    elapsed += engine::Time::deltaTime();
    if (elapsed >= delay) break;
    co_await engine::NextFrame();
  }
  PlaySound(sound);
}

// --- Pooled sounds -------------------------------------------------------------------------

void AudioMananger::PlaySoundDie() { PlayPooled(soundPop, "member death"); }

// Draws on soundDie, filled from soundTrapDie, whereas PlaySoundDie takes its copies from
// soundPop.
void AudioMananger::PlaySoundDieTrap() {
  Debug::Log("Die Trap");
  PlayPooled(soundDie, "trap death");
}

void AudioMananger::PlaySoundDiamond() { PlayPooled(allSoundPopGem, "diamond"); }

void AudioMananger::PlaySoundJump() { PlayPooled(allSoundJump, "jump copy"); }

void AudioMananger::PlayPooled(SoundQueue& pool, std::string_view what) {
  // When all copies are out the request is dropped, so the pool's size limits how many can sound
  // together.
  if (!isSound() || pool.IsEmpty()) return;
  Source copy = pool.Dequeue();
  AudioSourceComponent* source = copy.get();
  if (source == nullptr) return;  // destroyed while pooled: it leaves the pool
  // A copy that is somehow still playing is not restarted; its watcher brings it back to the
  // pool when it ends instead of losing it.
  if (!source->isPlaying()) {
    source->Play();
    LogStarted(what);
  }
  // The watcher now owns the copy's way back; without it the copy would never return to the pool.
  actionUpdate.push_back(PoolWatcher{std::move(copy), &pool});
}

void AudioMananger::Update() {
  if (isRegistered()) RunWatchers();
}

// Keeps the watchers in order, so copies that stop in the same frame return in request order.
void AudioMananger::RunWatchers() {
  // Packs the list in place: with A playing, B stopped and C playing, B goes back to its pool, C
  // moves to slot 1 and the list shrinks to 2.
  size_t kept = 0;
  for (size_t i = 0; i < actionUpdate.size(); ++i) {
    PoolWatcher& watcher = actionUpdate[i];
    AudioSourceComponent* copy = watcher.copy.get();
    if (copy == nullptr) continue;  // destroyed: nothing to return
    if (!copy->isPlaying()) {
      watcher.pool->Enqueue(std::move(watcher.copy));
      continue;
    }
    if (kept != i) actionUpdate[kept] = std::move(watcher);
    ++kept;
  }
  actionUpdate.resize(kept);
}

// --- Footsteps -----------------------------------------------------------------------------

void AudioMananger::PlayFootStep(int countMan) {
  if (!isSound() || soundFootStep.size() != kFootStepCount) return;
  // A count of 1 or less takes the first loop, 2 or 3 the second, 4 or more the third.
  const size_t chosen = countMan <= 1 ? 0 : countMan <= 3 ? 1 : 2;
  AudioSourceComponent* loop = soundFootStep[chosen].get();
  // Leaving when the right loop already plays lets this be called repeatedly without restarting
  // it.
  if (loop == nullptr || loop->isPlaying()) return;
  for (size_t i = 0; i < kFootStepCount; ++i)
    if (AudioSourceComponent* other = soundFootStep[i].get(); other != nullptr && i != chosen)
      other->Stop();
  loop->Play();
}

void AudioMananger::PauseFootStep() {
  if (!isSound()) return;
  // Stops all the loops, since the one running depends on the count last given.
  for (const Source& entry : soundFootStep)
    if (AudioSourceComponent* loop = entry.get()) loop->Stop();
}
