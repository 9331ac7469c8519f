#pragma once
// A group of colour gates of which only one can be taken: once a member has gone through one,
// the others stay visible but inert.
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class ItemChangeColor;

class ItemPairChangeColor : public engine::Component {
  ENGINE_COMPONENT(ItemPairChangeColor)

 public:
  std::vector<engine::Ref<ItemChangeColor>> changeColor;

  ItemPairChangeColor() = default;
  void Fields(auto& v) { v(changeColor); }

  // Collects every ItemChangeColor on this object and its descendants (inactive ones too), in
  // hierarchy order, and gives each the callback that turns all of them off.
  void Start() override;
};
