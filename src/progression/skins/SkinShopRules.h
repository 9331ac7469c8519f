#pragma once
// The rules of the skin shop over the catalogue and the saved skin state (PrefData): how the
// cells are paged, what a cell shows, which skins are locked, and the stored worn skin brought
// back inside the catalogue.
#include <optional>
#include <string>
#include <vector>

#include "progression/skins/DataShopSkin.h"

namespace skins {

inline constexpr int kCellsPerPage = 6;

// Pages for `items` cells: ceil(items / 6).
int PageCount(std::size_t items);
// Catalogue position of the first item whose nameSkin is the decimal text of `skin`; nullopt
// for none (-1, for instance).
std::optional<std::size_t> PositionOfSkin(const DataShopSkin& catalogue, int skin);
// The page the shop opens on for worn skin `skin`: the page of its item, else 0.
int OpeningPage(const DataShopSkin& catalogue, int skin);

// What a cell shows.
enum class CellState { Worn, Locked, Owned };
CellState StateOf(const Item& item, int wornSkin, bool unlocked);

// The skin number of an item (its nameSkin), or nullopt when the text is not a whole number.
std::optional<int> SkinNumber(const Item& item);
// Catalogue positions of the items whose skin is locked, in catalogue order. One encrypted read
// per item.
std::vector<std::size_t> LockedPositions(const DataShopSkin& catalogue);
// Whether the shop's free-coins button takes presses: locked skins minus one while a trial runs
// (CountSkinTrial > 0) is above 0.
bool FreeCoinsOffered(const DataShopSkin& catalogue);

// The stored worn skin when it names an item or is -1; otherwise -1 is stored with a log line
// (nothing else is touched) and returned.
int ClampStoredSkin(const DataShopSkin& catalogue);

}  // namespace skins
