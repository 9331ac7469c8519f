/*
 * Runs the skin preview from pooled objects: activation spawns a camera that draws into the first
 * item's picture and a model parented to that camera, and deactivation returns both. The chosen
 * skin index outlives these cycles.
 */
#include "screens/shop/CharacterRawImg.h"

#include "crowd/Man.h"
#include "ui/pool/PoolManager.h"

void CharacterRawImg::Awake() {
  if (!RegisterInstance(true)) return;
  if (engine::Camera* camera = mCameraChar.get()) PoolManager::CreatePool(&camera->gameObject(), 1);
  if (const Item* first = FirstItem())
    if (engine::GameObject* model = first->prefabSkin.get()) PoolManager::CreatePool(model, 1);
}

void CharacterRawImg::OnEnable() {
  if (Instance() != this) return;
  const Item* first = FirstItem();
  engine::Camera* cameraTemplate = mCameraChar.get();
  if (!first || !cameraTemplate) return;
  engine::GameObject* camera = PoolManager::Spawn(&cameraTemplate->gameObject(), &transform(), kCameraPosition);
  if (!camera) return;
  camera->SetActive(true);
  camera_ = camera->GetComponent<engine::Camera>();
  if (engine::Camera* lens = camera_.get()) lens->targetTexture = first->rawImage;
  engine::GameObject* modelTemplate = first->prefabSkin.get();
  if (!modelTemplate) return;
  const engine::Transform* place = mPosPrefab.get();
  prefabChar = PoolManager::Spawn(modelTemplate, &camera->transform(), place ? place->localPosition() : glm::vec3(0.0f),
                                  place ? place->localRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (engine::GameObject* model = prefabChar.get()) model->SetActive(true);
  // Applies the stored index, which may come from a SetSkin call made while no model existed.
  SetSkin(skin_);
}

void CharacterRawImg::OnDisable() {
  if (gameObject().isDestroying()) return;
  // The model goes back first, because it is parented to the camera that is recycled next.
  PoolManager::Recycle(prefabChar.get());
  prefabChar = nullptr;
  if (engine::Camera* camera = camera_.get()) PoolManager::Recycle(&camera->gameObject());
  camera_ = nullptr;
}

// The index is stored even when no model is spawned; OnEnable then applies it.
void CharacterRawImg::SetSkin(int index) {
  skin_ = index;
  engine::GameObject* model = prefabChar.get();
  if (Man* man = model ? model->GetComponent<Man>() : nullptr) man->ShowSkin(index);
}
