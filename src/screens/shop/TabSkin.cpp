/*
 * Lays copies of the cell template out as a centred grid, and empties the caller's list even when
 * there is no template.
 */
#include "screens/shop/TabSkin.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

void TabSkin::InitTab(std::vector<Item>& items) {
  ItemCharacter* cellTemplate = mItem.get();
  if (!cellTemplate) {
    items.clear();
    return;
  }
  const int perRow = columns > 0 ? columns : 1;
  // Rounds up, so four items at three per row need two rows.
  const int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
  int index = 0;
  for (const Item& item : items) {
    ItemCharacter* cell = engine::Instantiate(*cellTemplate, &transform());
    if (!cell) continue;
    const int column = index % perRow, row = index / perRow;
    ++index;
    // Counting at least two rows keeps a lone row in the upper place: at a step of 340 it sits at
    // 170, not at 0.
    if (auto* rect = cell->gameObject().GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({(static_cast<float>(column) - 0.5f * static_cast<float>(perRow - 1)) * cellStep.x,
                                 (0.5f * static_cast<float>(std::max(rows, 2) - 1) - static_cast<float>(row)) * cellStep.y});
    cell->gameObject().SetActive(true);
    cell->InitItem(item);
    mListItem.emplace_back(&cell->gameObject());
  }
  items.clear();
}
