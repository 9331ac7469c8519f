/*
 * Keeps the home controls in step with the stored level and upgrade steps, and sells the next
 * step. Awake subscribes to the level manager's events; those events redraw the texts, or start a
 * purchase in BuyIncome or BuyRunner. A purchase is paid in coins on the spot, or starts a
 * rewarded video whose result returns through OnCallbackAds. Either way the new step goes to
 * PlayerPrefs first and the matching Load method then reads it back, so the stored value is the
 * only copy of the step.
 */
#include "screens/home/PopUpHome.h"

#include <algorithm>
#include <string>

#include "crowd/CrowedCtrl.h"
#include "flow/GameMananger.h"
#include "flow/content/TimeReward.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "progression/rewards/CountdownText.h"
#include "screens/common/ScreenCalls.h"
#include "screens/common/UpgradeSteps.h"
#include "seams/Seams.h"

using engine::PlayerPrefs;

namespace {

// Equals the default rest scale of AttentionPulse, so a stopped pulse leaves its object at the
// size it swings from.
constexpr float kWaitingPulseScale = 1.5f;

// Points into the manager's own table and is null while there is no manager, so callers fetch it
// anew and check it each time.
const ItemLevel* Table() { return GameMananger::Ins ? &GameMananger::Ins->cfgLevel : nullptr; }
// A save without these keys reads as level 0 and upgrade step 1.
int StoredLevel() { return PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0); }
int IncomeLevel() { return PlayerPrefs::GetInt(GameMananger::KEY_Reward_Income, 1); }
int RunnerLevel() { return PlayerPrefs::GetInt(GameMananger::KEY_Reward_Runner, 1); }

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
void SetActive(const engine::Ref<engine::Transform>& transform, bool active) {
  if (engine::Transform* t = transform.get()) t->gameObject().SetActive(active);
}

}  // namespace


void PopUpHome::Awake() {
  Ins = this;
  const std::optional<TimeReward> record =
      TimeReward::FromJson(PlayerPrefs::GetString(GameMananger::KEY_Reward_Time));
  // A saved reward index outside 0..2 hides the claim button; without a record the button stays as
  // it is.
  if (record && (record->indexReward < 0 || record->indexReward > 2))
    if (engine::Button* button = btnRewardTime.get()) button->gameObject().SetActive(false);
  // Done before the handlers are added, so a redraw they trigger already reads the clamped steps.
  ClampStoredSteps();
  // Each handler captures a bare this, so its id is kept for OnDestroy; a handler left behind
  // would run on a destroyed object.
  handlers_.time = GameMananger::actionUpdateTimeReward.Add([this](float remaining, float) { ShowCountdown(remaining); });
  handlers_.ready = GameMananger::actionReadyStartGame.Add([this] {
    Load(StoredLevel());
    LoadIncome();
    LoadRunner();
  });
  handlers_.start = GameMananger::actionStartGame.Add([this] { Load(StoredLevel()); });
  handlers_.reset = GameMananger::actionResetLevel.Add([this] { Load(StoredLevel()); });
  handlers_.next = GameMananger::actionNextLevel.Add([this] {
    Load(StoredLevel());
    LoadRunner();  // the runner step went back to 1 with the won level
  });
  handlers_.income = GameMananger::actionLevelUpIncome.Add([this] { BuyIncome(); });
  handlers_.runner = GameMananger::actionLevelUpRunner.Add([this] { BuyRunner(); });
}

void PopUpHome::OnDestroy() {
  GameMananger::actionUpdateTimeReward.Remove(handlers_.time);
  GameMananger::actionReadyStartGame.Remove(handlers_.ready);
  GameMananger::actionStartGame.Remove(handlers_.start);
  GameMananger::actionResetLevel.Remove(handlers_.reset);
  GameMananger::actionNextLevel.Remove(handlers_.next);
  GameMananger::actionLevelUpIncome.Remove(handlers_.income);
  GameMananger::actionLevelUpRunner.Remove(handlers_.runner);
  handlers_ = {};
  // Cleared only while it still points here, so the entry of another instance survives.
  if (Ins.get() == this) Ins = nullptr;
}

// A stored step outside its table (an old save, a damaged file) is brought back inside it, so
// the home screen and the win screen read a real row.
void PopUpHome::ClampStoredSteps() {
  const ItemLevel* table = Table();
  if (!table) return;
  const int income = upgrades::ClampStoredStep(IncomeLevel(), static_cast<int>(table->rewardIncomes.size()),
                                               GameMananger::KEY_Reward_Income);
  // Preferences are written only when the clamp changed the value.
  if (income != IncomeLevel()) PlayerPrefs::SetInt(GameMananger::KEY_Reward_Income, income);
  const int runner = upgrades::ClampStoredStep(RunnerLevel(), static_cast<int>(table->rewardRunner.size()),
                                               GameMananger::KEY_Reward_Runner);
  if (runner != RunnerLevel()) PlayerPrefs::SetInt(GameMananger::KEY_Reward_Runner, runner);
}

// A multiple of 5 closes its block and needs its own case: 10 gives 6, where the last line would
// give 11. For 7 the last line gives 5 * 1 + 1 = 6.
int PopUpHome::FirstIconOf(int level) {
  if (level % 5 == 0) return level - 4;
  return 5 * std::max(level / 5, 0) + 1;
}

void PopUpHome::Load(int level) {
  SetText(txtLevel, "Level " + std::to_string(level));
  int n = FirstIconOf(level);
  for (const auto& icon : allIconLevels) {
    if (IconLevel* live = icon.get()) live->Load(n, n == level);
    // Counts on past an empty slot too, so the icons after it keep their numbers. Level 7 numbers
    // the strip from 6 and highlights the second icon.
    ++n;
  }
}

void PopUpHome::LoadIncome() {
  const ItemLevel* table = Table();
  const RewardIncome* row = table ? table->GetRewardIncome(IncomeLevel()) : nullptr;
  // No row means the step is past the table or there is no table: both the price and the video
  // mark are hidden.
  if (!row) {
    SetText(txtBonusDiamond, "");
    SetText(txtLevelIncome, "Level max");
    SetActive(watchVideoIncome, false);
    SetActive(transCostIncome, false);
    return;
  }
  SetText(txtBonusDiamond, std::string("+").append(upgrades::CostText(row->bonus)).append("%"));
  SetText(txtLevelIncome, "Level " + std::to_string(row->level));
  // A cost of -1 marks a step sold for a video; the price and the video mark are never shown
  // together.
  const bool byVideo = row->cost == -1.0f;
  SetText(txtCostIncome, byVideo ? "" : upgrades::CostText(row->cost));
  SetActive(watchVideoIncome, byVideo);
  SetActive(transCostIncome, !byVideo);
}

void PopUpHome::LoadRunner() {
  const ItemLevel* table = Table();
  const RewardRunner* row = table ? table->GetRewardRunner(RunnerLevel()) : nullptr;
  if (!row) {
    SetText(txtBonusLevel, "");
    SetText(txtLevelRunner, "Level max");
    SetActive(watchVideoRunner, false);
    SetActive(transCostRunner, false);
    // At the maximum the last row's full count is shown, while a row still for sale shows its
    // count less one.
    if (table && !table->rewardRunner.empty()) SetText(txtRunner, std::to_string(table->rewardRunner.back().amountRunner));
    return;
  }
  SetText(txtBonusLevel, "bonus +1");
  SetText(txtLevelRunner, "Level " + std::to_string(row->level));
  const bool byVideo = row->cost == -1;
  SetText(txtCostRunner, byVideo ? "" : std::to_string(row->cost));
  SetActive(watchVideoRunner, byVideo);
  SetActive(transCostRunner, !byVideo);
  SetText(txtRunner, std::to_string(row->amountRunner - 1));
}

// Only coin purchases set lastPurchase_, and both upgrades share it: after an income purchase at
// 10.0 s, a runner press at 10.2 s is ignored and one at 10.4 s is taken. The starting value of
// -1e9 lets the first press through.
bool PopUpHome::AcceptBuyPress() {
  const double now = engine::Time::unscaledTimeAsDouble();
  return now - lastPurchase_ >= kBuyRepeatGuard;
}

void PopUpHome::ShowFreeCoinsOffer() {
  Seams::Get().popups->Show(Popup::PopUpAdsReward);
  screens::PlaySound("BuyFail");
}

void PopUpHome::BuyIncome() {
  const ItemLevel* table = Table();
  const RewardIncome* row = table ? table->GetRewardIncome(IncomeLevel()) : nullptr;
  if (!row) {
    screens::Toast("You was maximum bonus income!");
    return;
  }
  if (!AcceptBuyPress()) return;
  // The -1 test must stay beside the price test: -1 is below any balance of zero or more, so a
  // video step would pass as affordable and AddCoins would add a coin.
  if (row->cost != -1.0f && row->cost <= static_cast<float>(GameMananger::GetCoins())) {
    lastPurchase_ = engine::Time::unscaledTimeAsDouble();
    screens::PlaySound("BuySuc");
    GameMananger::AddCoins(-static_cast<int>(row->cost));
    screens::GemChanged();
    // Stored before LoadIncome, which reads the step back to draw the next row.
    PlayerPrefs::SetInt(GameMananger::KEY_Reward_Income, IncomeLevel() + 1);
    PlayerPrefs::Save();
    LoadIncome();
  } else if (row->cost != -1.0f) {
    ShowFreeCoinsOffer();
  } else {
    // The result may arrive after this screen is gone, so the callback holds a Ref and checks it.
    // The tag tells OnCallbackAds which upgrade to raise.
    const bool shown = screens::ShowGift(
        [self = engine::Ref<PopUpHome>(this)](int state, int type, int tag) {
          if (PopUpHome* home = self.get()) home->OnCallbackAds(state, type, tag);
        },
        kIncomeVideoTag);
    if (!shown) screens::Toast(screens::kNoVideo);
  }
}

void PopUpHome::BuyRunner() {
  const ItemLevel* table = Table();
  const RewardRunner* row = table ? table->GetRewardRunner(RunnerLevel()) : nullptr;
  if (!row) {
    screens::Toast("You was maximum runner!");
    return;
  }
  if (!AcceptBuyPress()) return;
  if (row->cost != -1 && GameMananger::GetCoins() < row->cost) {
    ShowFreeCoinsOffer();
  } else if (row->cost != -1) {
    lastPurchase_ = engine::Time::unscaledTimeAsDouble();
    screens::PlaySound("BuySuc");
    // Without a CrowedCtrl this call is skipped, but the step is still paid for and stored.
    if (CrowedCtrl::Ins) CrowedCtrl::Ins->IncreCrowed(1);
    GameMananger::AddCoins(-row->cost);
    screens::GemChanged();
    PlayerPrefs::SetInt(GameMananger::KEY_Reward_Runner, RunnerLevel() + 1);
    PlayerPrefs::Save();
    LoadRunner();
  } else {
    const bool shown = screens::ShowGift(
        [self = engine::Ref<PopUpHome>(this)](int state, int type, int tag) {
          if (PopUpHome* home = self.get()) home->OnCallbackAds(state, type, tag);
        },
        kRunnerVideoTag);
    if (!shown) screens::Toast(screens::kNoVideo);
  }
}

// Finishes a step sold for a video: no coins are taken, and the tag picks the upgrade. The runner
// branch repeats the IncreCrowed call of the coin purchase, so a change to one belongs in the
// other.
void PopUpHome::OnCallbackAds(int state, int /*type*/, int typeInGame) {
  if (state == screens::ADS_S_COM_C && typeInGame == kIncomeVideoTag) {
    PlayerPrefs::SetInt(GameMananger::KEY_Reward_Income, IncomeLevel() + 1);
    PlayerPrefs::Save();
    LoadIncome();
  } else if (state == screens::ADS_S_COM_C && typeInGame == kRunnerVideoTag) {
    if (CrowedCtrl::Ins) CrowedCtrl::Ins->IncreCrowed(1);
    PlayerPrefs::SetInt(GameMananger::KEY_Reward_Runner, RunnerLevel() + 1);
    PlayerPrefs::Save();
    LoadRunner();
  } else if (state == screens::ADS_S_NOT_COM_C) {
    screens::Toast(screens::kNotWatched);
  }
}

void PopUpHome::OnClickReward() {
  // Only raises the request; the reward itself is up to the subscribers.
  if (GameMananger::actionGetReward.HasSubscribers()) GameMananger::actionGetReward.Raise();
}

void PopUpHome::ShowCountdown(float remaining) {
  engine::Button* button = btnRewardTime.get();
  engine::Component* pulse = anim.get();
  engine::Text* time = txtTime.get();
  // At zero or below the reward can be claimed: the button goes live and the pulse runs in place
  // of the time text.
  if (remaining <= 0.0f) {
    if (time) time->gameObject().SetActive(false);
    if (button) button->interactable = true;
    if (pulse) pulse->SetEnabled(true);
  } else {
    if (pulse) {
      pulse->SetEnabled(false);
      // The pulse may stop in mid-swing, for example at 1.68, so the scale is put back by hand.
      pulse->transform().SetLocalScale(glm::vec3(kWaitingPulseScale));
    }
    if (button) button->interactable = false;
    if (time) time->gameObject().SetActive(true);
  }
  if (time) time->SetText(CountdownText(remaining));
}

