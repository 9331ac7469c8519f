#pragma once
// The game's event keys. A key is registered and dispatched under its integer value, so
// EventKey::GEM_CHANGED and the integer 12 name the same listeners.
#include <cstdint>

enum class EventKey : int32_t {
  OnApplicationPause = 0,
  OnApplicationResume = 1,
  OnCoinChanged = 2,
  OnGemChanged = 3,
  MANAGER_INIT = 4,
  MANAGER_LOSE = 5,
  MANAGER_REPLAY = 6,
  MANAGER_NEXT = 7,
  MANAGER_STARTGAME = 8,
  MANAGER_WIN = 9,
  MANAGER_REVIVE = 10,
  ADD_COIN_IN_GAME = 11,
  GEM_CHANGED = 12,  // after every change of the diamond balance
  OPEN_GEM_INGAME = 13,
  OPEN_GEM_HOME = 14,
  UPDATE_THEME = 15,
  UPDATEUI_COIN = 16,
  UPDATEUI_ITEM_ICE = 17,
  UPDATEUI_ITEM_ROPE = 18,
  POSTION_EGG = 19,
  EGG_SCORE = 20,
  SET_POS_BOX_TOP = 21,
  UPDATE_UI_ROWS = 22,
  LOAD_EGG_SHOOT = 23,
  OPEN_BGR_TAB = 24,
  DESTROY_EFFECT = 25,
  SHOW_HAND_ICON = 26,
  UPDATEUI_THEMES = 27,
  SETSTATUSCHAR = 28,
  SETSTATUSBGR = 29,
  UPDATE_POS_CHAR = 30,
  UPDATE_ITEM_SKIN = 31,  // a skin was bought, chosen or won by trial
  // 32 is not used.
  UPDATE_UI_CHAR = 33,  // the worn skin was stored
  LOAD_VIEW = 34,
  ON_REWARDED_ADS_LOADED = 35,
  ON_BANNER_ADS_SHOWED = 36,
};

constexpr int32_t EventKeyValue(EventKey key) { return static_cast<int32_t>(key); }
