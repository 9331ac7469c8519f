#include "app/GamePlayer.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "app/LevelInput.h"
#include "crowd/CrowedCtrl.h"
#include "app/WidgetTap.h"
#include "flow/GameMananger.h"
#include "flow/loading/Loading.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/shop/ItemCharacter.h"
#include "seams/Seams.h"
#include "ui/menus/Panel.h"

namespace throng::app {
namespace {

constexpr int kNewScreenFrames = 20;  // a popup that has just opened is let settle
constexpr int kTapGapFrames = 8;      // between two taps
constexpr double kArrowWait = 1.3;    // seconds the win screen's arrow swings before the tap

// The popups, topmost first: the dialog stack lies above the popup menu.
constexpr std::string_view kPopupOrder[] = {
    "PopupPolicy", "DialogATT",    "PopupRateUs",   "PopupSetting",  "PopUpGetSkin", "PopUpAdsReward",
    "PopupShop",   "PopUpContinue", "PopupGift",    "PopupTrial",    "PopupWinGame", "PopupGameOver",
};
// What the player taps on the simple popups: the first of these it can tap.
struct SimpleAnswer {
  std::string_view popup;
  std::string_view first, then;  // `first` once, then `then` (either may be empty)
};
constexpr SimpleAnswer kSimpleAnswers[] = {
    {"PopupPolicy", "btnAccept", ""},       {"DialogATT", "btnNoThanks", ""},
    {"PopupRateUs", "", "btnClose"},        {"PopupSetting", "", "btnClose"},
    {"PopUpGetSkin", "", "btnClose"},       {"PopUpAdsReward", "btnAdsReward", "btnCancel"},
    {"PopUpContinue", "", "btnYes"},        {"PopupTrial", "btnAds", "btnClose"},
    {"PopupGameOver", "", "btnRestart"},
};
constexpr std::string_view kEndScreens[] = {"PopupWinGame", "PopupGift", "PopupTrial", "PopupGameOver"};

bool IsEndScreen(std::string_view name) {
  for (std::string_view end : kEndScreens)
    if (name == end) return true;
  return false;
}

int Rank(std::string_view name) {
  int rank = 0;
  for (std::string_view popup : kPopupOrder) {
    if (popup == name) return rank;
    ++rank;
  }
  return rank;
}

// The topmost open popup, or nullptr.
Panel* TopPopup(engine::World& world) {
  Panel* top = nullptr;
  for (Panel* panel : world.FindObjectsOfType<Panel>())
    if (!top || Rank(panel->TypeName()) < Rank(top->TypeName())) top = panel;
  return top;
}

// The first active object of that name at or under `root` (the whole world without a root).
engine::RectTransform* Find(engine::World& world, std::string_view name, const engine::Transform* root = nullptr) {
  for (engine::RectTransform* rect : world.FindObjectsOfType<engine::RectTransform>())
    if (rect->gameObject().name() == name && (!root || rect->transform().IsChildOf(*root))) return rect;
  return nullptr;
}

// A whole number shown by a label, or nullopt when it shows none.
std::optional<int> Number(const engine::RectTransform* label) {
  const engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
  if (!text) return std::nullopt;
  int value = 0;
  const char* begin = text->text.data();
  const char* end = begin + text->text.size();
  const auto parsed = std::from_chars(begin, end, value);
  if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return value;
}

// The balance the coin counter shows.
int ShownCoins(engine::World& world) {
  const engine::RectTransform* counter = Find(world, "mUICoin");
  return Number(counter ? Find(world, "mTxtDiamond", &counter->transform()) : nullptr).value_or(0);
}

}  // namespace

GamePlayer::GamePlayer(int levels, bool steer) : levels_(levels), steer_(steer) {
  completeHandler_ = GameMananger::actionCompleteGame.Add([this](int) { OnLevelEnd("win"); });
  overHandler_ = GameMananger::actionGameOver.Add([this] { OnLevelEnd("lose"); });
}

GamePlayer::~GamePlayer() {
  GameMananger::actionCompleteGame.Remove(completeHandler_);
  GameMananger::actionGameOver.Remove(overHandler_);
}

bool GamePlayer::finished() const { return levelsPlayed_ >= levels_ && endScreenShown_; }

void GamePlayer::OnLevelEnd(const char* result) {
  if (phase_ != Phase::Playing) return;
  ++levelsPlayed_;
  endScreenShown_ = false;
  if (!played_.empty()) played_.back().result = result;
  phase_ = Phase::Ended;
  bot_.reset();
  releaseSteering_ = true;
}

void GamePlayer::OnSceneLoaded() {
  phase_ = Phase::Waiting;
  bot_.reset();
  errands_.clear();
}

void GamePlayer::Feed(engine::World& world) {
  // Every level scene brings its own crowd: a new one means a new (or replayed) level. (The
  // player may outlive the world, so it keeps no listener on it.)
  if (CrowedCtrl::Ins && seenCrowd_.get() != CrowedCtrl::Ins) {
    seenCrowd_ = CrowedCtrl::Ins;
    OnSceneLoaded();
  }
  engine::InputQueue& queue = world.inputQueue();
  if (releaseSteering_) {  // the finger that steered the ended level comes off the screen
    releaseSteering_ = false;
    queue.PointerUp(glm::vec2(world.screen().width, world.screen().height) * 0.5f);
    return;
  }
  if (pendingRelease_) {
    queue.PointerUp(*pendingRelease_);
    pendingRelease_.reset();
    return;
  }
  if (phase_ == Phase::Playing && bot_) {
    bot_->Feed(world);
    return;
  }
  if (settle_ > 0) {
    --settle_;
    return;
  }
  if (Seams::Get().loading->IsLoading() || !world.FindObjectsOfType<Loading>().empty()) return;
  if (Panel* popup = TopPopup(world)) {
    if (popup != shownPanel_) {  // a new screen: let it settle first
      shownPanel_ = popup;
      panelSince_ = world.time().unscaledTime;
      done_.clear();
      videoTries_ = 0;
      Settle(kNewScreenFrames);
      return;
    }
    if (phase_ == Phase::Ended && IsEndScreen(popup->TypeName())) endScreenShown_ = true;
    if (finished()) return;
    AnswerPopup(world, *popup);
    return;
  }
  shownPanel_ = nullptr;
  if (finished()) return;
  if (phase_ == Phase::Waiting && LevelTakesInput()) {
    phase_ = Phase::Home;
    if (!played_.empty() && !played_.back().coinsAfter) played_.back().coinsAfter = GameMananger::GetCoins();
    played_.push_back({engine::PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0), "running", GameMananger::GetCoins(), {}});
    errands_.clear();
  }
  if (phase_ == Phase::Home) AnswerHome(world);
}

void GamePlayer::AnswerPopup(engine::World& world, Panel& panel) {
  const std::string_view name = panel.TypeName();
  if (name == "PopupWinGame") return AnswerWin(world);
  if (name == "PopupGift") return AnswerGift(world);
  if (name == "PopupShop") return AnswerShop(world, panel);
  for (const SimpleAnswer& answer : kSimpleAnswers) {
    if (answer.popup != name) continue;
    if (!answer.first.empty() && !done_.contains("first")) {
      if (Tap(world, std::string(answer.first))) {
        done_.insert("first");
        return;
      }
    }
    if (!answer.then.empty()) Tap(world, std::string(answer.then));
    return;
  }
}

void GamePlayer::AnswerWin(engine::World& world) {
  if (!done_.contains("arrow")) {
    if (world.time().unscaledTime - panelSince_ < kArrowWait) return;
    if (Tap(world, "Multiplier Scale")) done_.insert("arrow");
    return;
  }
  if (!done_.contains("video") && Tap(world, "OpenAds")) {
    done_.insert("video");
    return;
  }
  Tap(world, "nextLevel");
}

void GamePlayer::AnswerGift(engine::World& world) {
  if (!done_.contains("free")) {
    if (Tap(world, "btnPig")) done_.insert("free");
    return;
  }
  // Each closed bank is tried once by video; what the video answers decides.
  if (videoTries_ < kMostVideoTries && Tap(world, "btnAdsPig")) {
    ++videoTries_;
    return;
  }
  Tap(world, "btnNextLevel");
}

void GamePlayer::AnswerShop(engine::World& world, Panel& shop) {
  if (!done_.contains("bought")) {
    done_.insert("bought");
    const int coins = ShownCoins(world);
    engine::RectTransform* best = nullptr;
    int bestPrice = std::numeric_limits<int>::max();
    cheapestLockedSkin_ = 0;
    // The skin cells of the page on screen (copies of the cell template, under the shop).
    for (ItemCharacter* item : world.FindObjectsOfType<ItemCharacter>()) {
      engine::RectTransform* cell = item->gameObject().GetComponent<engine::RectTransform>();
      if (!cell || !cell->transform().IsChildOf(shop.transform())) continue;
      engine::RectTransform* badge = Find(world, "mPrice", &cell->transform());
      const std::optional<int> price = badge ? Number(Find(world, "mTxtPrice", &badge->transform())) : std::nullopt;
      if (!price) continue;  // owned
      if (cheapestLockedSkin_ == 0 || *price < cheapestLockedSkin_) cheapestLockedSkin_ = *price;
      if (*price <= coins && *price < bestPrice && TapPointOf(world, *badge)) {
        best = cell;
        bestPrice = *price;
      }
    }
    if (best && TapAt(world, TapPointOf(world, *Find(world, "mPrice", &best->transform())))) {
      wear_ = best;
      return;
    }
  }
  if (engine::RectTransform* cell = wear_.get()) {
    wear_ = nullptr;
    if (TapAt(world, TapPointOf(world, *cell))) return;
  }
  Tap(world, "Close");
}

// The home visit's errands, in order, each tried once: the timed reward, a skin (the dearest
// thing, so it is not forever put off), the income step, the runner step (it lasts one level,
// so it comes last); then the level is played.
void GamePlayer::AnswerHome(engine::World& world) {
  for (const char* errand : {"btnRewardTime", "mBtnShop", "mBtnInCome", "mBtnRunner"}) {
    if (errands_.contains(errand)) continue;
    errands_.insert(errand);
    if (RunErrand(world, errand)) return;
  }
  phase_ = Phase::Playing;
  bot_.emplace(steer_);
  bot_->Feed(world);
}

bool GamePlayer::RunErrand(engine::World& world, std::string_view errand) {
  const int coins = ShownCoins(world);
  if (errand == "btnRewardTime") return Tap(world, "btnRewardTime");
  if (errand == "mBtnShop") return (cheapestLockedSkin_ == 0 || cheapestLockedSkin_ <= coins) && Tap(world, "mBtnShop");
  // An upgrade: its price badge shows a cost the counter covers, or its video badge shows.
  engine::RectTransform* holder = Find(world, errand);
  engine::RectTransform* button = holder ? Find(world, "Button", &holder->transform()) : nullptr;
  if (!button) return false;
  const bool byVideo = Find(world, "Video", &holder->transform()) != nullptr;
  engine::RectTransform* price = Find(world, "Price", &holder->transform());
  const std::optional<int> cost = price ? Number(Find(world, "Cost", &price->transform())) : std::nullopt;
  return (byVideo || (cost && *cost <= coins)) && TapAt(world, TapPointOf(world, *button));
}

std::string GamePlayer::Situation(engine::World& world) const {
  if (Panel* popup = TopPopup(world)) return std::string("on ") + popup->TypeName();
  const std::string level = std::to_string(engine::PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0));
  switch (phase_) {
    case Phase::Home: return "on the home screen of level " + level;
    case Phase::Playing: return "playing level " + level;
    case Phase::Ended: return "after level " + level + " ended, with no end screen";
    case Phase::Waiting: break;
  }
  return "waiting for level " + level + " to take input";
}

bool GamePlayer::Tap(engine::World& world, const std::string& name) { return TapAt(world, LocateTapTarget(world, name)); }

bool GamePlayer::TapAt(engine::World& world, std::optional<glm::vec2> point) {
  if (!point) return false;
  world.inputQueue().PointerDown(*point);
  pendingRelease_ = *point;
  Settle(kTapGapFrames);
  return true;
}

}  // namespace throng::app
