/*
 * Works out what the skin shop shows by combining the catalogue with the saved state in PrefData.
 * Skins are looked up by their number as text, through PositionOfSkin, while unlock checks use the
 * number parsed by SkinNumber. ClampStoredSkin may also write the saved state.
 */
#include "progression/skins/SkinShopRules.h"

#include <charconv>

#include "platform/core/Log.h"
#include "progression/prefs/PrefData.h"

namespace skins {

// Rounds up by adding 5 before dividing: 13 items give 18 / 6 = 3 pages, and 0 items give 0.
int PageCount(std::size_t items) { return static_cast<int>((items + kCellsPerPage - 1) / kCellsPerPage); }

std::optional<std::size_t> PositionOfSkin(const DataShopSkin& catalogue, int skin) {
  const std::string name = std::to_string(skin);
  for (std::size_t i = 0; i < catalogue.mItems.size(); ++i)
    if (catalogue.mItems[i].nameSkin == name) return i;
  return std::nullopt;
}

int OpeningPage(const DataShopSkin& catalogue, int skin) {
  const std::optional<std::size_t> position = PositionOfSkin(catalogue, skin);
  return position ? static_cast<int>(*position / kCellsPerPage) : 0;
}

CellState StateOf(const Item& item, int wornSkin, bool unlocked) {
  // Worn wins over the unlock state, so a worn skin that is still locked shows as Worn.
  if (item.nameSkin == std::to_string(wornSkin)) return CellState::Worn;
  return unlocked ? CellState::Owned : CellState::Locked;
}

std::optional<int> SkinNumber(const Item& item) {
  int number = 0;
  const char* begin = item.nameSkin.data();
  const char* end = begin + item.nameSkin.size();
  const auto parsed = std::from_chars(begin, end, number);
  // Text left over after the digits is refused, so "12a" does not count as 12.
  if (item.nameSkin.empty() || parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return number;
}

std::vector<std::size_t> LockedPositions(const DataShopSkin& catalogue) {
  std::vector<std::size_t> locked;
  for (std::size_t i = 0; i < catalogue.mItems.size(); ++i) {
    const std::optional<int> number = SkinNumber(catalogue.mItems[i]);
    if (number && !PrefData::CheckSkinUnlock(*number)) locked.push_back(i);
  }
  return locked;
}

bool FreeCoinsOffered(const DataShopSkin& catalogue) {
  // Counted as int so that no locked skins during a trial gives -1; an unsigned count would wrap
  // to a huge value and pass the test below.
  const int locked = static_cast<int>(LockedPositions(catalogue).size());
  const int trial = PrefData::CountSkinTrial() > 0 ? 1 : 0;
  return locked - trial > 0;
}

int ClampStoredSkin(const DataShopSkin& catalogue) {
  const int stored = PrefData::CurSKin();
  if (stored == -1 || PositionOfSkin(catalogue, stored)) return stored;
  engine::Debug::LogWarning("CUR_SKIN: stored skin " + std::to_string(stored) +
                            " is not in the catalogue; no skin is worn");
  PrefData::CurSKin(-1);
  return -1;
}

}  // namespace skins
