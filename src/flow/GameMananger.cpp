#include "flow/GameMananger.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "audio/AudioMananger.h"
#include "flow/DayOfMonth.h"
#include "flow/content/Tuning.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "progression/prefs/PrefData.h"
#include "seams/Seams.h"
#include "ui/events/EventDispatcher.h"
#include "ui/singletons/RetireObject.h"

using engine::Debug;
using engine::PlayerPrefs;
using engine::SaturatingAdd;

GameMananger* GameMananger::Ins = nullptr;
bool GameMananger::isOverGame = false;
bool GameMananger::isPauseGame = false;

namespace {

// The interstitial after a win is asked for with this tag, and only its completion counts.
constexpr int kWinAdsTag = 1;
// Day numbers of the reward calendar once it has rolled over; the last day repeats.
constexpr int kFirstCalendarDay = 1;
constexpr int kLastCalendarDay = 10;

Seams& Home() { return Seams::Get(); }

void ShowPopup(Popup popup) { Home().popups->Show(popup); }
void HidePopup(Popup popup) { Home().popups->Hide(popup); }

void ReportLevelStart(int level) { Home().device->LogFirEventLevelStart("Level " + std::to_string(level)); }
void ReportLevelEnd(int level, bool success) {
  Home().device->LogFirEventLevelEnd("Level " + std::to_string(level), success);
}

// Makes everything written so far durable on disk.
void Flush() { PlayerPrefs::Save(); }

int Today() { return GameMananger::todayOfMonth ? GameMananger::todayOfMonth() : LocalDayOfMonth(); }

int StoredLevel() { return PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0); }

void PauseFootSteps() {
  if (AudioMananger::Ins) AudioMananger::Ins->PauseFootStep();
}

// A trial skin counts down one level end (won or lost).
void CountDownSkinTrial() { PrefData::CountSkinTrial(SaturatingAdd(PrefData::CountSkinTrial(), -1)); }

}  // namespace

// --- Static operations ----------------------------------------------------------------------

void GameMananger::ReadyGame() { actionReadyStartGame.Raise(); }

void GameMananger::StartGame() {
  // An ended level stays ended until the player answers its end screen (restart or next level):
  // a drag after the last member died must not bring the run back.
  if (isOverGame) return;
  Home().crowd->RevealAmountLabel();
  Home().crowd->StartSteering();
  isPauseGame = false;
  isOverGame = false;
  Home().hud->HideUI();
  if (AudioMananger::Ins) AudioMananger::Ins->PlayFootStep(Tuning::Get().footsteps.crowd);
}

void GameMananger::CompleteLevel(int reward) {
  isOverGame = true;
  actionCompleteGame.Raise(reward);
}

void GameMananger::EndGame() {
  isOverGame = true;
  actionGameOver.Raise();
}

void GameMananger::NextLevel() {
  // The next level waits for its first drag, as a replayed one does.
  isOverGame = false;
  isPauseGame = true;
  actionNextLevel.Raise();
}

void GameMananger::ResetGame() {
  isOverGame = false;
  isPauseGame = true;
  actionResetLevel.Raise();
}

void GameMananger::AddCoins(int coins) {
  // Saturates instead of wrapping: a balance never flips sign through overflow.
  PlayerPrefs::SetInt(KEY_COINS, SaturatingAdd(GetCoins(), coins));
}

int GameMananger::GetCoins() { return PlayerPrefs::GetInt(KEY_COINS, 0); }

std::string GameMananger::LevelSceneName(int level) {
  // The modulo is taken upwards for levels below 1 too, so a damaged counter still names a scene.
  const int index = ((level - 1) % kLevelSceneCount + kLevelSceneCount) % kLevelSceneCount;
  return "Lv" + std::to_string(index + 1);
}

// --- Instance operations ----------------------------------------------------------------------

void GameMananger::LoadCurrLevel() {
  const int level = StoredLevel();
  Loading(LevelSceneName(level));
  ReportLevelStart(level);
  Home().ads->ShowBanner();
}

void GameMananger::Loading(const std::string& name) {
  // Without a loading popup the scene is loaded directly, so the game still reaches its level.
  Home().loading->LoadScence(name, {}, 1.0f);
}

void GameMananger::LoadLevelIn(int level) {
  PlayerPrefs::SetInt(KEY_LEVEL, level);
  ReadyGame();
}

int GameMananger::GetRunnerInit() const {
  if (const RewardRunner* row = cfgLevel.GetRewardRunner(PlayerPrefs::GetInt(KEY_Reward_Runner, 1)))
    return row->amountRunner;
  if (cfgLevel.rewardRunner.empty()) {
    Debug::LogError("GameMananger: rewardRunner is empty; a level starts with 1 member");
    return 1;
  }
  return cfgLevel.rewardRunner.back().amountRunner;
}

bool GameMananger::IsFullSKin() const {
  for (const Item& item : mData.mItems) {
    int number = 0;
    const char* end = item.nameSkin.data() + item.nameSkin.size();
    const auto parsed = std::from_chars(item.nameSkin.data(), end, number);
    if (parsed.ec != std::errc() || parsed.ptr != end || item.nameSkin.empty()) {
      Debug::LogError("GameMananger: skin \"" + item.nameSkin + "\" is not a skin number; it is skipped");
      continue;
    }
    if (!PrefData::CheckSkinUnlock(number)) return false;
  }
  return true;
}

void GameMananger::OnShowAdsFull(int state, int /*type*/, int typeInGame) {
  if (state != IAds::ADS_S_DID_DIS_C || typeInGame != kWinAdsTag) return;
  // The reward, the gift/trial counter and the next level reach the file together: a process
  // killed in between never keeps the coins without the level (which would pay the win twice).
  std::optional<PlayerPrefs::Batch> levelEnd(std::in_place);
  const int level = StoredLevel();
  const int diamond = Home().crowd->LevelDiamonds();
  if (level % 5 != 0) {
    ShowPopup(Popup::PopupWinGame);
    const int reward = diamond + Tuning::Get().economy.levelReward;
    AddCoins(reward);
    Home().popups->LoadWinGame(reward);
  } else {
    // The gift box and the skin trial add the level reward themselves when they lead on.
    AddCoins(diamond);
    const int counter = PlayerPrefs::GetInt(KEY_SHOW_TRIAL_OR_PIG, 0);
    ShowPopup(counter % 2 != 0 ? Popup::PopupGift : Popup::PopupTrial);
    PlayerPrefs::SetInt(KEY_SHOW_TRIAL_OR_PIG, SaturatingAdd(counter, 1));
  }
  PlayerPrefs::SetInt(KEY_LEVEL, SaturatingAdd(level, 1));
  levelEnd.reset();
  Flush();
  ReportLevelEnd(level, true);
}

// --- Creation -----------------------------------------------------------------------------------

void GameMananger::Awake() {
  if (Ins != nullptr && Ins != this) {
    Debug::Log("GameMananger: an instance already exists; '" + gameObject().name() + "' destroys itself");
    RetireObject(gameObject());
    return;
  }
  Ins = this;
  engine::DontDestroyOnLoad(&gameObject());
  isOverGame = false;
  isPauseGame = true;

  StoreDefaults();
  RollOverDay();
  const TimeReward record = ReadRecord();
  time = storedElapsed_ = record.time;
  switch (record.indexReward) {
    case 0: timeClamp = Tuning::Get().timedReward.firstWait; break;
    case 1: timeClamp = Tuning::Get().timedReward.secondWait; break;
    case 2: timeClamp = Tuning::Get().timedReward.thirdWait; break;
    default: break;  // the day's rewards are claimed: the configured wait stays
  }
  AttachHandlers();
}

void GameMananger::StoreDefaults() {
  const std::pair<std::string_view, int> defaults[] = {
      {KEY_LEVEL, 1}, {KEY_COINS, 0}, {KEY_Reward_Income, 1}, {KEY_Reward_Runner, 1}, {KEY_SHOW_TRIAL_OR_PIG, 1},
  };
  for (const auto& [key, value] : defaults)
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);

  const bool hasRecord = PlayerPrefs::HasKey(KEY_Reward_Time);
  if (!hasRecord || !TimeReward::FromJson(PlayerPrefs::GetString(KEY_Reward_Time))) {
    if (hasRecord)
      Debug::LogError("GameMananger: the stored timed-reward record is unreadable; it starts again from template 0");
    if (const TimeReward* first = Template(0)) {
      WriteRecord(*first);
      Flush();
    }
  }
  if (!PlayerPrefs::HasKey(KEY_Day)) {
    PlayerPrefs::SetInt(KEY_Day, Today());
    Flush();
  }
}

// Only the day of the month is compared, so a restart whole months later on the same day
// number does not roll over.
void GameMananger::RollOverDay() {
  const int today = Today();
  if (PlayerPrefs::GetInt(KEY_Day, 0) == today) return;
  PlayerPrefs::SetInt(KEY_Day, today);
  Flush();
  const int day = std::clamp(SaturatingAdd(ReadRecord().day, 1), kFirstCalendarDay, kLastCalendarDay);
  const TimeReward* next = Template(static_cast<std::size_t>(day));
  if (!next) {
    Debug::LogError("GameMananger: timeRewards holds " + std::to_string(timeRewards.size()) +
                    " entries; day " + std::to_string(day) + " needs entries 0..10. The record is kept");
    return;
  }
  TimeReward fresh = *next;
  fresh.time = 0.0f;
  WriteRecord(fresh);
  Flush();
}

const TimeReward* GameMananger::Template(std::size_t day) const {
  if (day < timeRewards.size()) return &timeRewards[day];
  if (day == 0) Debug::LogError("GameMananger: timeRewards is empty; entries 0..10 are required");
  return nullptr;
}

void GameMananger::AttachHandlers() {
  handlers_.updateTimeReward = actionUpdateTimeReward.Add([this](float, float elapsed) { SaveElapsedTime(elapsed); });
  handlers_.getReward = actionGetReward.Add([this] { ClaimTimeReward(); });
  handlers_.readyStartGame = actionReadyStartGame.Add([this] { OnReadyStartGame(); });
  handlers_.completeGame = actionCompleteGame.Add([this](int) { OnCompleteGame(); });
  handlers_.gameOver = actionGameOver.Add([this] { OnGameOver(); });
  handlers_.resetLevel = actionResetLevel.Add([this] { OnResetLevel(); });
  handlers_.nextLevel = actionNextLevel.Add([this] { OnNextLevel(); });
}

void GameMananger::DetachHandlers() {
  actionUpdateTimeReward.Remove(handlers_.updateTimeReward);
  actionGetReward.Remove(handlers_.getReward);
  actionReadyStartGame.Remove(handlers_.readyStartGame);
  actionCompleteGame.Remove(handlers_.completeGame);
  actionGameOver.Remove(handlers_.gameOver);
  actionResetLevel.Remove(handlers_.resetLevel);
  actionNextLevel.Remove(handlers_.nextLevel);
  handlers_ = {};
}

void GameMananger::Start() {
  if (isRegistered()) ReadyGame();
}

void GameMananger::OnDestroy() {
  if (policyListener_ >= 0) world().scenes().RemoveSceneLoadedListener(policyListener_);
  policyListener_ = -1;
  if (!isRegistered()) return;
  DetachHandlers();
  Ins = nullptr;
}

void GameMananger::OnApplicationQuit() {
  if (!isRegistered()) return;
  StoreElapsedTime(time);
  // A trial skin never outlives the app run.
  PrefData::CountSkinTrial(0);
}

// --- Level events ---------------------------------------------------------------------------------

void GameMananger::OnReadyStartGame() {
  LoadCurrLevel();
  if (PlayerPrefs::GetInt(KEY_POLICY, 0) == 0) ShowPolicyInLoadedScene();
}

// The dialogs belong to the scene: shown now, the policy would go with the scene the load
// replaces. It is asked for once the level scene is active (still unaccepted by then).
void GameMananger::ShowPolicyInLoadedScene() {
  engine::SceneManager& scenes = world().scenes();
  if (policyListener_ >= 0) return;  // already waiting for a scene
  policyListener_ = scenes.AddSceneLoadedListener([this, self = engine::Ref<GameMananger>(this)](engine::Scene&) {
    if (!self) return;
    engine::World::Current().scenes().RemoveSceneLoadedListener(policyListener_);
    policyListener_ = -1;
    if (PlayerPrefs::GetInt(KEY_POLICY, 0) == 0) ShowPopup(Popup::PopupPolicy);
  });
}

void GameMananger::OnCompleteGame() {
  std::optional<PlayerPrefs::Batch> levelEnd(std::in_place);
  PlayerPrefs::SetInt(KEY_Reward_Runner, 1);  // extra runners last for one level
  CountDownSkinTrial();
  levelEnd.reset();
  PauseFootSteps();
  // The ad closes later; by then the manager may be gone.
  DelegateShowAdsCb callback = [self = engine::Ref<GameMananger>(this)](int state, int type, int typeInGame) {
    if (GameMananger* manager = self.get()) manager->OnShowAdsFull(state, type, typeInGame);
  };
  // Nothing shown (or no ad manager): the win flow goes on at once.
  if (!Home().ads->ShowFull(std::move(callback), true, kWinAdsTag)) OnShowAdsFull(IAds::ADS_S_DID_DIS_C, 0, kWinAdsTag);
}

void GameMananger::OnGameOver() {
  CountDownSkinTrial();
  PauseFootSteps();
  ShowPopup(Popup::PopupGameOver);
  ReportLevelEnd(StoredLevel(), false);
}

void GameMananger::OnResetLevel() {
  EventDispatcher::Instance().Dispatch(EventKey::GEM_CHANGED);
  Home().hud->AppearUI();
  Loading(world().activeScene().name());
  HidePopup(Popup::PopupGameOver);
  ReportLevelStart(StoredLevel());
  Home().ads->ShowBanner();
}

void GameMananger::OnNextLevel() {
  LoadCurrLevel();  // the counter was advanced when the level was won
  Home().hud->AppearUI();
  HidePopup(Popup::PopupWinGame);
  HidePopup(Popup::PopupGift);
  Home().app->ShowRateDialog(1);
  if (StoredLevel() == 3) Home().app->RequestDeviceNotify();
}

// --- Timed reward ---------------------------------------------------------------------------------

void GameMananger::Update() {
  time += engine::Time::deltaTime();
  actionUpdateTimeReward.Raise(std::max(timeClamp - time, 0.0f), time);
}

// Runs every frame. The stored copy of the clock follows it in steps of kStoredClockStep, each
// written to the database file at once, so a process killed abruptly loses less than one step of
// play time, without a database write every frame; quitting stores the clock exactly. The writes
// are made power-safe with the others at the next flush (a claim, a level end, pause or quit).
void GameMananger::SaveElapsedTime(float elapsed) {
  if (elapsed >= storedElapsed_ && elapsed - storedElapsed_ < kStoredClockStep) return;
  StoreElapsedTime(elapsed);
}

void GameMananger::StoreElapsedTime(float elapsed) {
  TimeReward record = ReadRecord();
  record.time = elapsed;
  WriteRecord(record);
  storedElapsed_ = elapsed;
}

void GameMananger::ClaimTimeReward() {
  TimeReward record = ReadRecord();
  switch (record.indexReward) {
    case 0:
      time = 0.0f;
      timeClamp = Tuning::Get().timedReward.secondWait;
      GiveSlotReward(record.reward1, 0);
      break;
    case 1:
      time = 0.0f;
      timeClamp = Tuning::Get().timedReward.thirdWait;
      GiveSlotReward(record.reward2, 1);
      break;
    case 2:
      time = 0.0f;
      timeClamp = Tuning::Get().timedReward.afterThirdWait;
      GiveSlotReward(record.reward3, 2);
      Home().hud->HideRewardTimeButton();
      break;
    case 3: Debug::Log("out day"); break;
    default: break;
  }
  // The stored time is not reset here: the next frame's clock update writes the new count.
  ++record.indexReward;
  WriteRecord(record);
  Flush();
}

// -1 is a skin: granted while some skin is still locked, otherwise nothing.
void GameMananger::GiveSlotReward(int reward, int slot) {
  if (reward == -1) {
    if (!IsFullSKin()) ShowPopup(Popup::PopUpGetSkin);
    return;
  }
  GiveCoins(reward, slot == 2);
}

void GameMananger::GiveCoins(int coins, bool lastOfDay) {
  AddCoins(coins);
  EventDispatcher::Instance().Dispatch(EventKey::GEM_CHANGED);
  ICoins* counter = Home().coins.provider();
  if (!counter) return;
  const glm::vec3 target = counter->TargetPosition();
  const glm::vec3 start = Home().hud->RewardTimeButtonPosition();
  std::function<void()> done = [] {};
  if (lastOfDay) done = [] { EventDispatcher::Instance().Dispatch(EventKey::GEM_CHANGED); };
  const Tuning::TimedReward& tuning = Tuning::Get().timedReward;
  counter->AddCoins(CoinFlight::Burst, tuning.coinIcons, tuning.coinCost, target, start, std::move(done));
}

// --- Stored record ----------------------------------------------------------------------------------

TimeReward GameMananger::ReadRecord() {
  std::string text = PlayerPrefs::GetString(KEY_Reward_Time);
  if (text == recordText_) return record_;
  if (std::optional<TimeReward> parsed = TimeReward::FromJson(text)) {
    record_ = *parsed;
    recordText_ = std::move(text);
    return record_;
  }
  if (text != unreadable_) {
    Debug::LogError("GameMananger: the stored timed-reward record is unreadable; the last good one is used");
    unreadable_ = std::move(text);
  }
  return record_;
}

void GameMananger::WriteRecord(const TimeReward& record) {
  record_ = record;
  record_.WriteJson(recordText_);
  PlayerPrefs::SetString(KEY_Reward_Time, recordText_);
}
