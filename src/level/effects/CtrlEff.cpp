/*
 * Registers itself as the crowd's death-burst provider at start, then answers each death by taking
 * an effect object from the pool and moving it to the spot.
 */
#include "level/effects/CtrlEff.h"

#include "crowd/CrowedCtrl.h"
#include "crowd/PoolGame.h"
#include "level/effects/EffGame.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "seams/Seams.h"

CtrlEff* CtrlEff::Ins = nullptr;

void CtrlEff::Start() {
  Ins = this;
  for (const auto& entry : allEffGame)
    if (EffGame* kind = entry.get()) kind->gameObject().SetActive(false);
  Seams::Get().effects.Plug(*this);
}

void CtrlEff::SpawnManDie(const glm::vec3& position) {
  if (Ins) Ins->SpawnEffGame(TypeEff::ManDie, position, nullptr);
}

void CtrlEff::OnDestroy() {
  // A newer spawner may have replaced this one as Ins; then neither Ins nor the plugged-in
  // provider is this object's to clear.
  if (Ins != this) return;
  Ins = nullptr;
  Seams::Get().effects.Unplug(*this);
}

void CtrlEff::SpawnEffGame(TypeEff, const glm::vec3& pos, engine::Transform*) {
  for (const auto& entry : allEffGame) {
    const EffGame* kind = entry.get();
    if (!kind || kind->typeEff != TypeEff::ManDie) continue;
    PoolGame* pool = PoolGame::Ins();
    // Without a pool or an effect object from it, the entry shows nothing.
    if (engine::GameObject* effect = pool ? pool->SpawnEff(nullptr) : nullptr) effect->transform().SetPosition(pos);
  }
}

