/*
 * Flies pooled coin icons to a counter through tweens whose completion callbacks drive each next
 * step. AddCoins sends an icon through a burst, FlyHome and Arrive, while AddCoins2 uses a single
 * leg; both take icons from the front of the idle queue and put them at its back on arrival. Init
 * has to run before a request, since an unfilled queue shows no icons. Batches share
 * targetPosition and count.
 */
#include "progression/currency/CoinsManager.h"

#include <memory>
#include <utility>

#include "audio/AudioMananger.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"

CoinsManager* CoinsManager::Ins = nullptr;

namespace {
constexpr float kStraightFlight = 0.45f;
}


void CoinsManager::Init() {
  Ins = this;
  PrepareCoins();
}

void CoinsManager::PrepareCoins() {
  if (prepared_) return;
  // Set before the template check, so a missing template is reported once and later calls don't
  // try again.
  prepared_ = true;
  engine::GameObject* prefab = animatedCoinPrefab.get();
  if (!prefab) {
    engine::Debug::LogError("CoinsManager: no coin icon template; coins fly invisibly");
    return;
  }
  for (int i = 0; i < maxCoins; ++i) {
    engine::GameObject* icon = engine::Instantiate(*prefab, &transform());
    icon->SetActive(false);
    coinsQueue.emplace_back(icon);
  }
}

// Reads the counter's position live. The flights don't use it: they go to targetPosition, which
// each request sets.
glm::vec3 CoinsManager::TargetPosition() const {
  const engine::Transform* counter = target.get();
  return counter ? counter->position() : glm::vec3(0.0f);
}

// Hands out the icon that has been idle longest, or null when none is left. An icon in flight is
// absent from the queue, so it can't be taken twice: with 20 idle icons and an amount of 30, 20
// fly and 10 turns get null.
engine::GameObject* CoinsManager::TakeIcon(glm::vec3 start) {
  while (!coinsQueue.empty()) {
    engine::GameObject* icon = coinsQueue.front().get();
    coinsQueue.pop_front();
    if (!icon) continue;  // destroyed with its scene: the pool has shrunk
    icon->SetActive(true);
    icon->transform().SetPosition(start);
    icon->transform().SetLocalScale(glm::vec3(1.0f));
    return icon;
  }
  return nullptr;
}

void CoinsManager::AddCoins(int amount, int /*costPreAmount*/, glm::vec3 posTarget, glm::vec3 posInit,
                            std::function<void()> actionEnd) {
  if (actionEnd) actionEnd();
  targetPosition = posTarget;
  count = 0;
  // Shared by the callbacks of this request's icons, so that only the first arrival plays the
  // sound.
  auto batch = std::make_shared<Batch>();
  engine::RandomSource& random = world().random();
  for (int i = 0; i < amount; ++i) {
    engine::GameObject* icon = TakeIcon(posInit);
    if (!icon) continue;  // every icon is in flight: the rest of the amount shows none
    // With spread 120 and a start of (500, 300), x falls between 380 and 620 and y between 180 and
    // 420; z is kept.
    const glm::vec3 burst = posInit + glm::vec3(random.Range(-spread, spread), random.Range(-spread, spread), 0.0f);
    // The callback runs after this loop has ended, and the icon or the manager may be gone by
    // then, so both are held as Refs and checked before use.
    engine::Ref<engine::GameObject> held(icon);
    engine::Tweens::Move(icon->transform(), burst, random.Range(minMove, maxMove))
        .SetEase(easeTypeMove)
        .SetUpdate(true)
        .OnComplete([self = engine::Ref<CoinsManager>(this), held, batch] {
          if (CoinsManager* manager = self.get()) manager->FlyHome(held, batch);
        });
  }
}

void CoinsManager::FlyHome(engine::Ref<engine::GameObject> icon, std::shared_ptr<Batch> batch) {
  engine::GameObject* object = icon.get();
  if (!object) return;
  // The target is read now: icons still bursting head for the latest batch's target.
  engine::Tweens::Move(object->transform(), targetPosition, world().random().Range(minAnimDuration, maxAnimDuration))
      .SetEase(easeType)
      .SetUpdate(true)
      .OnComplete([self = engine::Ref<CoinsManager>(this), icon, batch] {
        if (CoinsManager* manager = self.get()) manager->Arrive(icon, batch);
      });
}

void CoinsManager::Arrive(const engine::Ref<engine::GameObject>& icon, const std::shared_ptr<Batch>& batch) {
  engine::GameObject* object = icon.get();
  if (!object) return;
  ++count;
  object->SetActive(false);
  if (batch && !batch->soundPlayed) {
    batch->soundPlayed = true;
    ++burstSounds_;
    if (AudioMananger::Ins) AudioMananger::Ins->PlaySound("GemUI");
    engine::Debug::Log("PlaySound");
  }
  coinsQueue.push_back(icon);
}

void CoinsManager::AddCoins2(int amount, int /*costPreAmount*/, glm::vec3 posTarget, glm::vec3 posInit,
                             std::function<void()> actionEnd) {
  if (actionEnd) actionEnd();
  targetPosition = posTarget;
  count = 0;
  for (int i = 0; i < amount; ++i) {
    engine::GameObject* icon = TakeIcon(posInit);
    if (!icon) break;
    engine::Ref<engine::GameObject> held(icon);
    engine::Tweens::Move(icon->transform(), targetPosition, kStraightFlight)
        .SetEase(easeType)
        .SetUpdate(true)
        .OnComplete([self = engine::Ref<CoinsManager>(this), held] {
          CoinsManager* manager = self.get();
          engine::GameObject* object = held.get();
          if (!manager || !object) return;
          ++manager->count;
          object->SetActive(false);
          manager->coinsQueue.push_back(held);
        });
  }
}

void CoinsManager::OnDestroy() {
  // Another instance may have taken over Ins in its own Init; its registration must survive this
  // one's end.
  if (Ins == this) Ins = nullptr;
}

