#pragma once
// The level manager: which level scene is loaded, the two game flags every per-frame routine
// reads, the static game events through which the crowd, the bosses, the HUD and the popups
// tell each other that a level is ready, started, won, lost, replayed or left, the coin
// balance, and the timed reward offered three times a day.
//
// One live instance, `Ins`, created with its scene and kept across scene loads; a later copy
// destroys itself. Its events, flags, keys and most operations are static so that level
// objects can use them without a reference. Everything it saves lives in the plain preference
// storage. Calls into the HUD, popups, ads and other services go through the Seams home.
// Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/GameEvent.h"
#include "flow/content/ItemLevel.h"
#include "flow/content/TimeReward.h"
#include "platform/scene/Component.h"
#include "progression/skins/DataShopSkin.h"

class GameMananger final : public engine::Component {
  ENGINE_COMPONENT(GameMananger)

 public:
  // --- Preference keys (plain storage) --------------------------------------------------------
  static constexpr std::string_view KEY_SHOW_TRIAL_OR_PIG = "TRIAL_OR_PIG";  // int, gift/trial alternation
  static constexpr std::string_view KEY_LEVEL = "KEY_LEVEL";                 // int, 1-based level
  static constexpr std::string_view KEY_COINS = "KEY_COINS";                 // int, coin balance
  static constexpr std::string_view KEY_Reward_Income = "KEY_Reward_In_Come";    // int, income step
  static constexpr std::string_view KEY_Reward_Runner = "KEY_Reward_In_Runner";  // int, runner step
  static constexpr std::string_view KEY_Reward_Time = "KEY_Reward_Time";  // string, TimeReward JSON
  static constexpr std::string_view KEY_Day = "KEY_Reward_Day";           // int, day of the last rollover
  // Consent key of the privacy dialog (1 once accepted); the ready handler opens the dialog
  // while it is 0 or absent.
  static constexpr std::string_view KEY_POLICY = "key_policy_x";

  // Number of distinct level scenes, "Lv1" .. "Lv57"; later levels cycle through them.
  static constexpr int kLevelSceneCount = 57;

  // --- Static state ---------------------------------------------------------------------------
  static GameMananger* Ins;  // the live instance, or nullptr
  static bool isOverGame;    // the level has ended (won or lost)
  static bool isPauseGame;   // a level is loaded but not started
  // Both answer true while the level runs: neither flag is set.
  static bool isPlayGame() { return !isOverGame && !isPauseGame; }
  static bool isAvailGame() { return isPlayGame(); }

  // --- Static game events -----------------------------------------------------------------------
  static inline GameEvent<> actionReadyStartGame;
  static inline GameEvent<> actionStartGame;  // nothing raises it
  static inline GameEvent<int> actionCompleteGame;
  static inline GameEvent<> actionGameOver;
  static inline GameEvent<> actionResetLevel;
  static inline GameEvent<> actionNextLevel;
  static inline GameEvent<> actionLevelUpIncome;
  static inline GameEvent<> actionLevelUpRunner;
  static inline GameEvent<> actionGetReward;
  // Every frame: remaining seconds before the next claim (0 at the least), elapsed seconds.
  static inline GameEvent<float, float> actionUpdateTimeReward;

  // --- Editor data (set before the object is first activated) --------------------------------
  std::vector<TimeReward> timeRewards;  // templates for day 0 .. 10; at least 11 entries
  ItemLevel cfgLevel;                   // upgrade tables
  float time = 0.0f;                    // play seconds since the last timed-reward claim
  float timeClamp = 5.0f;               // play seconds needed before the next claim
  DataShopSkin mData;                   // skin catalogue; only nameSkin is read here

  // Today's day of the month (1..31). The local clock by default; tools and tests may replace it.
  static inline std::function<int()> todayOfMonth;

  // --- Static operations ----------------------------------------------------------------------
  // Raises actionReadyStartGame.
  static void ReadyGame();
  // Starts the loaded level: shows the crowd label, starts the player, clears both flags,
  // slides the home HUD away and starts the footsteps. Does nothing while the level is over:
  // only ResetGame or NextLevel (the end screens' answers) open the way to a new run.
  static void StartGame();
  // Sets isOverGame, then raises actionCompleteGame with `reward`.
  static void CompleteLevel(int reward);
  // Sets isOverGame, then raises actionGameOver.
  static void EndGame();
  // Clears isOverGame, sets isPauseGame, raises actionNextLevel.
  static void NextLevel();
  // Clears isOverGame, sets isPauseGame, raises actionResetLevel.
  static void ResetGame();
  // Adds `coins` (may be negative) to the stored balance. No flush and no event: callers
  // dispatch GEM_CHANGED when the display must follow.
  static void AddCoins(int coins);
  // The stored balance, 0 when absent.
  static int GetCoins();

  // --- Instance operations --------------------------------------------------------------------
  // Loads the scene of the stored level ("Lv" + ((level - 1) mod 57 + 1)), reports the level
  // start and shows the banner.
  void LoadCurrLevel();
  // Loads scene `name` through the loading popup (delay 1 s), or directly without one.
  void Loading(const std::string& name);
  // Stores `level` as the current level and raises actionReadyStartGame.
  void LoadLevelIn(int level);
  // Crowd members a level starts with: amountRunner of the row of the stored runner level,
  // else of the last row. O(rows).
  int GetRunnerInit() const;
  // True when every catalogue skin is unlocked. One encrypted read per skin up to the first
  // locked one.
  bool IsFullSKin() const;
  // Completion of the interstitial asked for after a win; goes on only for the "closed" state
  // and tag 1.
  void OnShowAdsFull(int state, int type, int typeInGame);

  // The scene name of level `level`: "Lv1" .. "Lv57", cycling.
  static std::string LevelSceneName(int level);

  GameMananger() = default;
  // Copies keep the content and the clock; the handler registrations start afresh.
  void Fields(auto& v) { v(timeRewards, cfgLevel, time, timeClamp, mData); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  struct HandlerIds {
    int updateTimeReward = 0, getReward = 0, readyStartGame = 0, completeGame = 0, gameOver = 0,
        resetLevel = 0, nextLevel = 0;
  };

  bool isRegistered() const { return Ins == this; }
  void StoreDefaults();
  void RollOverDay();
  void AttachHandlers();
  void DetachHandlers();

  void OnReadyStartGame();
  void ShowPolicyInLoadedScene();
  void OnCompleteGame();
  void OnGameOver();
  void OnResetLevel();
  void OnNextLevel();
  void SaveElapsedTime(float elapsed);
  void StoreElapsedTime(float elapsed);
  void ClaimTimeReward();
  void GiveSlotReward(int reward, int slot);
  void GiveCoins(int coins, bool lastOfDay);

  // The stored record; when it is missing or unreadable, the last good one this manager knew.
  TimeReward ReadRecord();
  void WriteRecord(const TimeReward& record);
  const TimeReward* Template(std::size_t day) const;

  HandlerIds handlers_;
  int policyListener_ = -1;  // scene-loaded listener that asks for the policy, or -1
  static constexpr float kStoredClockStep = 0.25f;  // play seconds between writes of the clock
  float storedElapsed_ = 0.0f;  // the clock's value in the stored record
  TimeReward record_;       // last record read or written
  std::string recordText_;  // its JSON text as stored
  std::string unreadable_;  // last stored text that would not parse (logged once)
};
