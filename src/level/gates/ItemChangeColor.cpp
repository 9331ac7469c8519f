/*
 * Passes this gate's colour to the crowd on contact, then hides the gate. ResetItem paints the
 * gate itself in the same `colorChange`, so what the player sees matches what the crowd gets.
 */
#include "level/gates/ItemChangeColor.h"

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "seams/Seams.h"
#include "platform/graphics/Renderers.h"
#include "platform/scene/GameObject.h"

void ItemChangeColor::ResetItem() {
  if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>())
    if (mesh->material) mesh->material->SetColor(colorChange);
}

void ItemChangeColor::OnCollisionWithMan(Man&) {
  ChangeColor();
  // Runs after the gate is already inactive, and only on contact: a direct call to ChangeColor
  // does not reach it.
  if (actionColor) actionColor();
}

void ItemChangeColor::ChangeColor() {
  Seams::Get().device->Vibration(false);
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySound("ChangeColor");
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) crowd->OnChangeColor(colorChange);
  // Deactivated rather than destroyed, so `actionColor` can still be read afterwards.
  gameObject().SetActive(false);
}
