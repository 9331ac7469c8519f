#pragma once
// The shop's picture of the chosen skin: a camera of its own draws a member model into the
// catalogue's picture (the first item's rawImage), which the shop shows. The first instance
// registers itself and survives scene loads; a later one removes itself. The camera and the
// model are taken from the object pool when it becomes active and go back when it stops, so
// nothing is drawn for it while the shop is closed (the shop switches it on and off).
#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"
#include "progression/skins/DataShopSkin.h"
#include "ui/singletons/SingletonX.h"

class CharacterRawImg : public SingletonX<CharacterRawImg> {
  ENGINE_COMPONENT(CharacterRawImg)

 public:
  static constexpr glm::vec3 kCameraPosition{-1.0f, 0.0f, 0.0f};  // local, under this object

  DataShopSkin mDataShopSkin;                 // the catalogue; its first item gives model and picture
  engine::Ref<engine::Transform> mPosPrefab;  // the model's local position and rotation under the camera
  engine::Ref<engine::Camera> mCameraChar;    // the camera template
  engine::Ref<engine::GameObject> prefabChar;  // the model shown now (none while inactive)

  CharacterRawImg() = default;
  void Fields(auto& v) { v(mDataShopSkin, mPosPrefab, mCameraChar, prefabChar); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows exactly the skin at catalogue position `index` on the model (none for a position
  // outside the catalogue); kept for the next time the preview becomes active.
  void SetSkin(int index);
  int skin() const { return skin_; }
  // The camera drawing the picture now (none while inactive).
  engine::Camera* camera() const { return camera_.get(); }

 private:
  const Item* FirstItem() const { return mDataShopSkin.mItems.empty() ? nullptr : &mDataShopSkin.mItems.front(); }

  engine::Ref<engine::Camera> camera_;
  int skin_ = -1;
};
