/*
 * Links the colour gates below this object, so that taking one clears activeObs on every gate,
 * itself included.
 */
#include "level/gates/ItemPairChangeColor.h"

#include "level/gates/ItemChangeColor.h"
#include "platform/scene/GameObject.h"

void ItemPairChangeColor::Start() {
  std::vector<ItemChangeColor*> found;
  gameObject().GetComponentsInChildren<ItemChangeColor>(found, true);
  changeColor.assign(found.begin(), found.end());
  // A Ref instead of `this`, so the callback can check that the group still exists.
  engine::Ref<ItemPairChangeColor> self(this);
  for (ItemChangeColor* gate : found)
    gate->actionColor = [self] {
      if (ItemPairChangeColor* group = self.get())
        for (const auto& item : group->changeColor)
          if (ItemChangeColor* gate = item.get()) gate->activeObs = false;
    };
}

