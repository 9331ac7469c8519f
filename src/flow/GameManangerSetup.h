#pragma once
// Makes the game's one level manager from the content files.
class GameMananger;

// Builds a root object "GameMananger" in the active scene of the current world, fills its
// editor data from content/rewards/time_rewards.json, content/upgrades/item_level.json and
// content/skins/skins.json, then activates it (it registers itself, survives scene loads and
// loads the stored level at its first frame). A file that fails its checks is reported with one
// error line naming file and field, and its data stays empty; the game runs on without it.
// Returns the live manager when one exists (and builds nothing). Reads three small files.
GameMananger* CreateGameMananger();
