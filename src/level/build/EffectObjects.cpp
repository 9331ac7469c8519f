/*
 * Makes an inactive burst template under the member pool, then a separate spawner object that
 * lists the template's timer. Pool and spawner refer to the same template, so a change to it
 * reaches both.
 */
#include "level/build/EffectObjects.h"

#include "crowd/PoolGame.h"
#include "level/effects/CtrlEff.h"
#include "level/effects/EffGame.h"
#include "level/effects/PopBurst.h"
#include "level/looks/LookParts.h"

CtrlEff* BuildLevelEffects(PoolGame& pool, const engine::MaterialRef& material, const EffectSettings& settings) {
  engine::GameObject* burst = engine::GameObject::Create("EffManDie", &pool.transform());
  // Stays off: nothing below switches the template on, unlike the level objects that are activated
  // once built.
  burst->SetActive(false);
  auto* timer = burst->AddComponent<EffGame>();
  timer->delay = settings.delay;
  timer->typeEff = TypeEff::ManDie;
  auto* pop = burst->AddComponent<PopBurst>();
  pop->lifetime = settings.lifetime;
  for (int i = 0; i < settings.pieces; ++i)
    AddPart(burst->transform(), "Piece", engine::BuiltinMesh::Sphere, glm::vec3(0.0f), glm::vec3(settings.pieceSize),
            material);
  pool.objPop = burst;

  engine::GameObject* object = engine::GameObject::Create("CtrlEff");
  auto* spawner = object->AddComponent<CtrlEff>();
  spawner->allEffGame.emplace_back(timer);
  return spawner;
}
