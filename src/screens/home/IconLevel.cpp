/*
 * Writes a level number into both looks of an icon and shows one of them, so the hidden look does
 * not keep an old number.
 */
#include "screens/home/IconLevel.h"

#include <string>

#include "platform/scene/GameObject.h"

void UILevel::Load(int level) {
  if (engine::Text* text = txtLevel.get()) text->SetText(std::to_string(level));
}

void IconLevel::Load(int level, bool special) {
  if (UILevel* normal = levelNormal.get()) {
    normal->gameObject().SetActive(!special);
    normal->Load(level);
  }
  if (UILevel* highlighted = levelSpecial.get()) {
    highlighted->gameObject().SetActive(special);
    highlighted->Load(level);
  }
}
