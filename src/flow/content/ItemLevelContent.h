#pragma once
// The upgrade tables of content/upgrades/item_level.json.
#include <filesystem>
#include <optional>
#include <string>

#include "flow/content/ItemLevel.h"

// Reads and checks the file: `rewardIncomes` and `rewardRunner` each non-empty, their rows'
// `level` running 1, 2, 3 ... in list order; costs -1 (by video) or >= 0; bonus >= 0;
// amountRunner >= 1. nullopt with `error` set to one line naming file and field
// ("rewardRunner.2.cost").
std::optional<ItemLevel> LoadItemLevel(const std::filesystem::path& file, std::string& error);
