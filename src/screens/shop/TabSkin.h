#pragma once
// One page of the skin shop: up to six cells made from the cell template.
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "screens/shop/ItemCharacter.h"

class TabSkin : public engine::Component {
  ENGINE_COMPONENT(TabSkin)

 public:
  engine::Ref<ItemCharacter> mItem;  // the cell template
  int columns = 3;                    // cells per row, rows fill from the top
  glm::vec2 cellStep{320.0f, 340.0f};  // distance between cell centres, design units
  std::vector<engine::Ref<engine::GameObject>> mListItem;

  TabSkin() = default;
  void Fields(auto& v) {
    v(mItem, columns, cellStep);
  }

  // A cell per item, in order, under this page; empties `items`.
  void InitTab(std::vector<Item>& items);
};
