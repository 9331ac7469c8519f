/*
 * Builds the in-game display and the two canvases that go with it, one for flying coins and one
 * for short notices. BuildHud is the way in: it returns a display that already exists, or else
 * makes the coins, the notices and then the HUD canvas. Two controllers share that canvas; the top
 * and bottom builders create the bars, connect the buttons and divide the parts between the
 * controllers' fields. The canvas stays inactive meanwhile, so neither controller starts with half
 * its fields set.
 */
#include "screens/layout/HudLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "progression/currency/CoinsManager.h"
#include "screens/common/ScreenCalls.h"
#include "screens/common/ScreensTuning.h"
#include "screens/home/AttentionPulse.h"
#include "screens/home/PopUpHome.h"
#include "screens/hud/CanvasController.h"
#include "screens/hud/DiamondUI.h"
#include "screens/hud/LevelProgress.h"
#include "screens/layout/LayoutKit.h"
#include "ui/notices/TxtNotification.h"

namespace {

using namespace layout;
namespace c = layout::colour;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

// A higher order is drawn on top: coins fly over the HUD, and notices cover both. The negative
// value also keeps the HUD below canvases with order 0.
constexpr int kHudSortOrder = -10;
constexpr int kCoinsSortOrder = 50;
constexpr int kToastSortOrder = 60;
constexpr glm::vec2 kReference{1080.0f, 1920.0f};

// Picks the axis with the smaller scale, 0 for the width and 1 for the height, so that the whole
// reference area fits on the screen. With scales of 0.8 and 1.0 the width decides; equal scales
// give 1.
float MatchFor() { return screens::ScaleX() < screens::ScaleY() ? 0.0f : 1.0f; }

GameObject* LongLivedCanvas(const char* name, int sortOrder) {
  GameObject* canvas = engine::UiBuilder::Canvas(name, sortOrder, kReference, MatchFor());
  // Keeps the canvas when a scene is unloaded, together with the manager component that its
  // builder puts on or under it.
  engine::DontDestroyOnLoad(canvas);
  return canvas;
}

// An upgrade button of the bottom bar: title, step label, bonus, and a coin price badge or a
// video badge.
struct UpgradeParts {
  // Raw pointers to the parts of one upgrade button. BuildBottom hands them on to the fields of
  // the two controllers.
  engine::Button* button;
  engine::Text *level, *bonus, *cost, *count;
  Transform *priceBadge, *videoBadge;
};
// Makes one upgrade button with both of its badges in the same place. The price badge starts
// visible and the video badge hidden, so a switch between them has to change both. The level, the
// bonus and the cost are only first texts, and their captions are returned for later updates.
UpgradeParts BuildUpgrade(const char* name, const char* title, Transform& bottom, float x, glm::vec4 colour) {
  UpgradeParts parts{};
  // The slide moves the y of this holder; the button sits inside it.
  GameObject* holder = PlaceCentred(name, bottom, {0.5f, 0.5f}, {x, 0.0f}, {420, 330});
  parts.button = PushButton("Button", holder->transform(), "", 10, colour, {0.5f, 0.5f}, {0, 0}, {420, 330}, {});
  Transform& b = parts.button->transform();
  Caption("Title", b, title, 54, c::kWhite, {0.5f, 1.0f}, {0, -50}, {400, 70});
  parts.level = Caption("Level", b, "Level 1", 40, {1, 1, 1, 0.85f}, {0.5f, 1.0f}, {0, -110}, {400, 56});
  parts.bonus = Caption("Bonus", b, "", 46, c::kGold, {0.5f, 0.5f}, {0, -10}, {400, 64});
  // An unseen text, with size 1 and zero alpha, that exists only to be handed on as count.
  parts.count = Caption("Count", b, "", 1, {0, 0, 0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  GameObject* price = PlaceCentred("Price", b, {0.5f, 0.0f}, {0, 62}, {340, 92});
  engine::UiBuilder::AddImage(*price, "panel", c::kPill)->raycastTarget = false;
  Picture("Diamond", price->transform(), "diamond", c::kWhite, {0.0f, 0.5f}, {50, 0}, {64, 64});
  parts.cost = Caption("Cost", price->transform(), "0", 48, c::kWhite, {0.5f, 0.5f}, {30, 0}, {240, 80});
  parts.priceBadge = &price->transform();
  GameObject* video = PlaceCentred("Video", b, {0.5f, 0.0f}, {0, 62}, {340, 92});
  engine::UiBuilder::AddImage(*video, "panel", c::kGreen)->raycastTarget = false;
  Picture("Play", video->transform(), "video", c::kWhite, {0.0f, 0.5f}, {50, 0}, {64, 64});
  Caption("Free", video->transform(), "FREE", 46, c::kWhite, {0.5f, 0.5f}, {30, 0}, {240, 80});
  parts.videoBadge = &video->transform();
  video->SetActive(false);
  return parts;
}

void BuildTop(CanvasController& hud, PopUpHome& home, Transform& root) {
  RectTransform* top = Band("mTop", root, 1.0f, 190.0f);
  hud.mTop = top;
  Transform& t = top->transform();
  engine::Button* setting = PushButton("mBtnSetting", t, "", 10, c::kPill, {0.0f, 0.5f}, {94, 0}, {140, 140}, {});
  Picture("Gear", setting->transform(), "circle", {1, 1, 1, 0.9f}, {0.5f, 0.5f}, {0, 0}, {70, 70});
  setting->onClick.AddListener(&hud, &CanvasController::OnClickBtnSetting);
  hud.mBtnSetting = setting->gameObject().GetComponent<RectTransform>();
  // The shop button sits under the counter, which slides along the top edge.
  engine::Button* shop = PushButton("mBtnShop", t, "SHOP", 40, c::kPurple, {1.0f, 0.5f}, {-100, -150}, {150, 140}, {});
  shop->onClick.AddListener(&hud, &CanvasController::OnClickBtnShop);
  hud.mBtnShop = shop->gameObject().GetComponent<RectTransform>();

  // The counter is 300 wide, so its right end is 178.8 - 150 = 28.8 from the edge. Its lower side
  // is at -50 and the top of the shop button at -150 + 70 = -80, which leaves 30 between them.
  GameObject* coin = PlaceCentred("mUICoin", t, {1.0f, 0.5f}, {-178.8f, 0}, {300, 100});
  engine::UiBuilder::AddImage(*coin, "panel", c::kPill)->raycastTarget = false;
  engine::UiImage* gem = Picture("Diamond", coin->transform(), "diamond", c::kWhite, {0.0f, 0.5f}, {50, 0}, {76, 76});
  auto* counter = coin->AddComponent<DiamondUI>();
  counter->mTxtDiamond = Caption("mTxtDiamond", coin->transform(), "0", 52, c::kWhite, {0.5f, 0.5f}, {35, 0}, {220, 80});
  hud.mUICoin = coin->GetComponent<RectTransform>();
  // Gives the coin manager the counter's gem as its target. BuildCoins has to run before this, or
  // there is no manager to tell; without one the counter is still built.
  if (CoinsManager* coins = CoinsManager::Ins) coins->target = &gem->transform();

  // Second top band, below the buttons: the level label and progress, which stay while playing
  // (small, so they hide little of the distant track), and the home screen's own parts.
  RectTransform* second = Band("mTop2", root, 1.0f, 190.0f);
  hud.mTop2 = second;
  Transform& s = second->transform();
  GameObject* label = PlaceCentred("mUILevel", s, {0.5f, 0.5f}, {0, -105}, {300, 72});
  engine::UiBuilder::AddImage(*label, "panel", {0.0f, 0.0f, 0.0f, 0.45f})->raycastTarget = false;
  home.txtLevel = Caption("txtLevel", label->transform(), "Level 1", 46, c::kWhite, {0.5f, 0.5f}, {0, 0}, {300, 68});
  hud.mUILevel = label->GetComponent<RectTransform>();
  // This band is a child of mTop2 and moves with it, but it can also be moved or hidden alone.
  // What hangs on h belongs to the home screen; what hangs on s stays during play.
  RectTransform* homeOnly = Band("mHomeOnly", s, 0.5f, 190.0f);
  hud.mHomeOnly = homeOnly;
  Transform& h = homeOnly->transform();
  GameObject* strip = PlaceCentred("Level Strip", h, {0.5f, 0.5f}, {0, -300}, {620, 110});
  // Five icons 120 apart, centred on the strip: -240, -120, 0, 120 and 240.
  for (int i = 0; i < 5; ++i) {
    GameObject* icon = PlaceCentred("Icon " + std::to_string(i + 1), strip->transform(), {0.5f, 0.5f},
                                    {-240.0f + 120.0f * static_cast<float>(i), 0}, {100, 100});
    auto* entry = icon->AddComponent<IconLevel>();
    // Makes one face of an icon, a disc with an empty number. Both faces are centred on the same
    // spot and left active, so the choice between them is still to be made through entry. The
    // lambda refers to this pass's icon and must not outlive it.
    auto look = [&](const char* name, glm::vec4 colour, glm::vec2 size) {
      GameObject* face = PlaceCentred(name, icon->transform(), {0.5f, 0.5f}, {0, 0}, size);
      engine::UiBuilder::AddImage(*face, "circle", colour)->raycastTarget = false;
      auto* ui = face->AddComponent<UILevel>();
      ui->txtLevel = Caption("Number", face->transform(), "", 40, c::kWhite, {0.5f, 0.5f}, {0, 0}, {100, 60});
      return ui;
    };
    entry->levelNormal = look("levelNormal", {0.2f, 0.22f, 0.35f, 0.85f}, {84, 84});
    entry->levelSpecial = look("levelSpecial", c::kOrange, {104, 104});
    // The entries are added from left to right, so the position in the list is the position on the
    // strip.
    home.allIconLevels.emplace_back(entry);
  }

  GameObject* progress = PlaceCentred("LevelProcess", s, {0.5f, 0.5f}, {0, -185}, {640, 60});
  auto* bar = progress->AddComponent<LevelProgress>();
  Picture("Track", progress->transform(), "panel", c::kPill, {0.5f, 0.5f}, {0, 0}, {500, 30});
  // The fill has the same place and size as the track, so a full bar covers it exactly. It starts
  // empty and LevelProgress moves it.
  engine::UiImage* fill = Picture("Fill", progress->transform(), "panel", c::kGreen, {0.5f, 0.5f}, {0, 0}, {500, 30});
  fill->type = engine::UiImage::Type::Filled;
  fill->fillMethod = engine::UiImage::FillMethod::Horizontal;
  fill->fillAmount = 0.0f;
  bar->fill = fill;
  // Each disc is 60 wide and sits 30 in, flush with the end of the 640 wide holder. The track
  // begins at (640 - 500) / 2 = 70, so 10 stays free between disc and bar.
  Picture("Current", progress->transform(), "circle", c::kOrange, {0.0f, 0.5f}, {30, 0}, {60, 60});
  bar->txtCurrent = Caption("Current Number", progress->transform(), "1", 34, c::kWhite, {0.0f, 0.5f}, {30, 0}, {60, 50});
  Picture("Next", progress->transform(), "circle", {0.2f, 0.22f, 0.35f, 1.0f}, {1.0f, 0.5f}, {-30, 0}, {60, 60});
  bar->txtNext = Caption("Next Number", progress->transform(), "2", 34, c::kWhite, {1.0f, 0.5f}, {-30, 0}, {60, 50});
  hud.LevelProcess = &progress->transform();

  engine::Button* reward = PushButton("btnRewardTime", h, "", 10, c::kPill, {0.0f, 0.5f}, {100, -560}, {160, 200}, {});
  reward->onClick.AddListener(&home, &PopUpHome::OnClickReward);
  home.btnRewardTime = reward;
  hud.btnRewardTime = reward->gameObject().GetComponent<RectTransform>();
  engine::UiImage* gift = Picture("Gift", reward->transform(), "star", c::kGold, {0.5f, 0.5f}, {0, 25}, {80, 80});
  auto* pulse = gift->gameObject().AddComponent<AttentionPulse>();
  // The pulse starts switched off; the home controller keeps it as anim and has to enable it.
  pulse->SetEnabled(false);
  home.anim = pulse;
  home.txtTime = Caption("txtTime", reward->transform(), "05:00", 36, c::kWhite, {0.5f, 0.0f}, {0, 32}, {150, 50});
}

void BuildBottom(CanvasController& hud, PopUpHome& home, Transform& root) {
  RectTransform* bottom = Band("mBottom", root, 0.0f, 340.0f);
  hud.mBottom = bottom;
  // The buttons are 420 wide with centres at -230 and 230, so their inner edges are at -20 and 20.
  UpgradeParts income = BuildUpgrade("mBtnInCome", "INCOME", bottom->transform(), -230.0f, c::kBlue);
  income.button->onClick.AddListener(&hud, &CanvasController::OnClickBtnInCome);
  // The field takes the holder, which is the button's parent, because the slide moves that object.
  // Storing the button's own rectangle would slide it out of its holder.
  hud.mBtnInCome = income.button->transform().parent()->gameObject().GetComponent<RectTransform>();
  home.txtLevelIncome = income.level;
  home.txtBonusDiamond = income.bonus;
  home.txtCostIncome = income.cost;
  home.transCostIncome = income.priceBadge;
  home.watchVideoIncome = income.videoBadge;
  home.textIncome = income.count;

  UpgradeParts runner = BuildUpgrade("mBtnRunner", "RUNNER", bottom->transform(), 230.0f, c::kOrange);
  runner.button->onClick.AddListener(&hud, &CanvasController::OnClickBtnRunner);
  hud.mBtnRunner = runner.button->transform().parent()->gameObject().GetComponent<RectTransform>();
  home.txtLevelRunner = runner.level;
  home.txtBonusLevel = runner.bonus;
  home.txtCostRunner = runner.cost;
  home.transCostRunner = runner.priceBadge;
  home.watchVideoRunner = runner.videoBadge;
  home.txtRunner = runner.count;

  // The hint rides just above the bottom bar, its arrows either side, so it stays clear of the
  // buttons and of the runner wherever the bar is placed.
  GameObject* drag = Place("mUIDrag", bottom->transform(), {0.5f, 1.0f}, {0, 70}, {1040, 110});
  // With the pivot in the middle, the offset of 70 is that of the hint's centre. The hint is 110
  // high, so its lower edge is 70 - 55 = 15 above the bar.
  drag->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  Picture("Pill", drag->transform(), "panel", c::kPill, {0.5f, 0.5f}, {0, 0}, {820, 110});
  Caption("Hint", drag->transform(), "HOLD & DRAG TO PLAY", 60, c::kWhite, {0.5f, 0.5f}, {0, 0}, {800, 90});
  const glm::vec4 arrows{0.15f, 0.2f, 0.35f, 0.9f};
  // The picture is drawn pointing right, so the left arrow is turned by half a circle. Each arrow
  // reaches from 420 to 520 off the centre: 10 clear of the pill, whose half width is 410, and
  // level with the end of the holder.
  Picture("Left", drag->transform(), "arrow", arrows, {0.5f, 0.5f}, {-470, 0}, {100, 70})
      ->transform()
      .SetLocalEulerAngles({0, 0, 180});
  Picture("Right", drag->transform(), "arrow", arrows, {0.5f, 0.5f}, {470, 0}, {100, 70});
  hud.mUIDrag = drag->GetComponent<RectTransform>();
}

void BuildCoins(const ScreensTuning& tuning) {
  GameObject* canvas = LongLivedCanvas("Coins", kCoinsSortOrder);
  GameObject* icon = engine::UiBuilder::Object("Coin Icon", &canvas->transform(), {70, 70});
  engine::UiBuilder::AddImage(*icon, "diamond")->raycastTarget = false;
  // The icon is the pattern for the flying coins, so it stays hidden itself.
  icon->SetActive(false);
  auto* coins = canvas->AddComponent<CoinsManager>();
  coins->animatedCoinPrefab = icon;
  coins->maxCoins = tuning.maxCoins;
  coins->minAnimDuration = tuning.minAnimDuration;
  coins->maxAnimDuration = tuning.maxAnimDuration;
  coins->minMove = tuning.minMove;
  coins->maxMove = tuning.maxMove;
  coins->spread = tuning.spread;
  // Init has to follow the assignments, so that it finds the icon and the limits in place. This
  // canvas is not switched off while it is filled, unlike the HUD's.
  coins->Init();
}

void BuildToast() {
  GameObject* canvas = LongLivedCanvas("Toast", kToastSortOrder);
  GameObject* holder = engine::UiBuilder::Object("TxtNotification", &canvas->transform(), {1000, 120});
  engine::Text* text = Caption("Toast Text", holder->transform(), "", 54, c::kWhite, {0.5f, 0.5f}, {0, 0}, {1000, 100});
  // Only the text is hidden. The holder stays active, and with it the component that is to show
  // the text.
  text->gameObject().SetActive(false);
  auto* toast = holder->AddComponent<TxtNotification>();
  toast->txt = text;
}

}  // namespace

CanvasController* BuildHud(const ScreensTuning& tuning) {
  // While a display exists, a further call builds nothing and ignores its tuning, so the coin and
  // notice canvases are not made a second time.
  if (CanvasController* existing = CanvasController::Instance()) return existing;
  BuildCoins(tuning);
  BuildToast();
  GameObject* canvas = engine::UiBuilder::Canvas("HUD", kHudSortOrder, kReference, MatchFor());
  canvas->SetActive(false);  // the fields are filled before the controllers wake
  auto* hud = canvas->AddComponent<CanvasController>();
  hud->scaler = canvas->GetComponent<engine::CanvasScaler>();
  // Both controllers sit on the canvas object itself, so switching that one object off and on
  // holds back and then wakes the two together.
  auto* home = canvas->AddComponent<PopUpHome>();
  BuildTop(*hud, *home, canvas->transform());
  BuildBottom(*hud, *home, canvas->transform());
  canvas->SetActive(true);
  return hud;
}
