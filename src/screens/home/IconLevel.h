#pragma once
// One icon of the home screen's level strip: a plain and a highlighted look, each with a number.
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

class UILevel : public engine::Component {
  ENGINE_COMPONENT(UILevel)

 public:
  engine::Ref<engine::Text> txtLevel;

  UILevel() = default;
  void Fields(auto& v) {
    v(txtLevel);
  }
  void Load(int level);
};

class IconLevel : public engine::Component {
  ENGINE_COMPONENT(IconLevel)

 public:
  engine::Ref<UILevel> levelNormal, levelSpecial;

  IconLevel() = default;
  void Fields(auto& v) {
    v(levelNormal, levelSpecial);
  }
  // Shows the highlighted look exactly when `special`, the plain one otherwise; both read `level`.
  void Load(int level, bool special);
};
