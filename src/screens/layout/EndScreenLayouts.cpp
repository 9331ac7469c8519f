/*
 * Builds the panels shown around the end of a level and wires their buttons to the panel classes.
 * Each builder gets a panel, fills its root with a backdrop and either two bands or a card, and
 * stores in the panel's fields the parts that change later. The win screen is the involved one: it
 * draws a half-circle scale from a table of zones and puts a swinging arrow on it, with values
 * from the tuning. The other builders work from constants and the panel alone.
 */
#include "screens/layout/EndScreenLayouts.h"

#include <cmath>
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "screens/common/ScreensTuning.h"
#include "screens/ends/ArrowSwing.h"
#include "screens/ends/PopUpAdsReward.h"
#include "screens/ends/PopUpContinue.h"
#include "screens/ends/PopupGameOver.h"
#include "screens/ends/PopupWinGame.h"
#include "screens/layout/LayoutKit.h"
#include "ui/menus/PanelTemplate.h"

namespace {

using namespace layout;
namespace c = layout::colour;
using engine::RectTransform;

constexpr glm::vec2 kTop{0.5f, 1.0f}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.0f};
// The wedges, their labels, the rim and the arrow all take their size from this radius, so they
// stay together when it changes.
constexpr float kScaleRadius = 330.0f;

// One wedge of the scale. from must be below to, and in the table below each zone's from is the
// next one's to, so the wedges cover 90 down to -90 without gap or overlap. The label is only
// text: changing it changes no reward.
struct Zone {
  float from, to;  // degrees counter-clockwise from upright
  const char* label;
  glm::vec4 colour;
};
// The scale as the arrow reads it: x2 on the left, x3 upright, x4 on the right, x1 beyond.
constexpr Zone kZones[] = {
    {70.0f, 90.0f, "x1", {0.55f, 0.58f, 0.66f, 1.0f}},  {20.72f, 70.0f, "x2", {0.20f, 0.62f, 0.96f, 1.0f}},
    {-20.72f, 20.72f, "x3", {0.25f, 0.80f, 0.35f, 1.0f}}, {-45.443f, -20.72f, "x4", {1.0f, 0.62f, 0.12f, 1.0f}},
    {-90.0f, -45.443f, "x1", {0.55f, 0.58f, 0.66f, 1.0f}},
};

// A wedge of the scale: a disc turned so that its 12 o'clock points at the wedge's far edge and
// cut by a radial fill to the wedge's width.
void AddWedge(engine::Transform& parent, const Zone& zone) {
  engine::UiImage* wedge =
      Picture(std::string("Zone ") + zone.label, parent, "circle", zone.colour, {0.5f, 0.0f}, {0.0f, 0.0f},
              {2.0f * kScaleRadius, 2.0f * kScaleRadius});
  wedge->type = engine::UiImage::Type::Filled;
  wedge->fillMethod = engine::UiImage::FillMethod::Radial360;
  // The share of a full turn that the wedge covers: x2 spans 70 - 20.72 = 49.28 degrees, which
  // gives about 0.137.
  wedge->fillAmount = (zone.to - zone.from) / 360.0f;
  // Positive angles turn the disc to the left while the fill runs clockwise, so it has to start at
  // the zone's left edge, to. For x2 it starts at 70 degrees and ends 49.28 further on, at 20.72.
  wedge->transform().SetLocalEulerAngles({0.0f, 0.0f, zone.to});
  constexpr float kDegrees = 3.14159265f / 180.0f;
  const float middle = 0.5f * (zone.from + zone.to) * kDegrees;
  // The label sits at 72% of the radius along the wedge's middle line. The sine is negated because
  // angles grow to the left and x to the right. For x2 the middle is 45.36 degrees, which gives
  // about (-169, 167).
  const glm::vec2 at{-std::sin(middle) * 0.72f * kScaleRadius, std::cos(middle) * 0.72f * kScaleRadius};
  Caption(std::string("Label ") + zone.label, parent, zone.label, 56, c::kWhite, {0.5f, 0.0f}, at, {130, 80});
}

void BuildWinScreen(PopupWinGame& panel, const ScreensTuning& tuning) {
  panel.physicBackEnable = false;  // the way on is its own buttons
  engine::Transform& root = panel.transform();
  Backdrop(root);

  RectTransform* top = Band("Top", root, 1.0f, 420.0f);
  panel.mTop = top;
  engine::Transform& t = top->transform();
  Caption("Title", t, "LEVEL COMPLETE!", 92, c::kGold, kTop, {0, -60}, {1000, 120});
  engine::UiImage* gem = Picture("Diamond", t, "diamond", c::kWhite, kTop, {-150, -200}, {90, 90});
  panel.InitPos = &gem->transform();
  panel.txtDiamondCollect = Caption("Collected", t, "0", 72, c::kWhite, kTop, {40, -200}, {300, 100});
  panel.txtBonusCollect = Caption("Income Bonus", t, "+0% income", 52, {0.7f, 0.9f, 1.0f, 1.0f}, kTop, {0, -290}, {700, 80});
  panel.txtTotalCollect = Caption("Total", t, "0", 84, c::kGold, kTop, {0, -380}, {500, 110});
  // The panel's txtCollect needs a text to point to, but this one is not meant to be seen: it has
  // size 1 and zero alpha.
  panel.txtCollect = Caption("Level Coins", t, "0", 1, {0, 0, 0, 0}, kTop, {0, 0}, {10, 10});

  // The holder is half a disc high and its children hang on its bottom centre, so that point is
  // the centre of the discs. With the holder's middle at -380 it lies at -380 - 165 = -545 from
  // the middle of the screen.
  engine::GameObject* scale = PlaceCentred("Multiplier Scale", root, kCentre, {0.0f, -380.0f}, {2 * kScaleRadius, kScaleRadius});
  // The rim's disc is 36 wider than the wedges, so a border of 18 shows round them.
  engine::UiImage* rim = Picture("Scale Rim", scale->transform(), "circle", {1, 1, 1, 0.35f}, {0.5f, 0.0f}, {0, 0},
                                 {2 * kScaleRadius + 36, 2 * kScaleRadius + 36});
  rim->type = engine::UiImage::Type::Filled;
  rim->fillMethod = engine::UiImage::FillMethod::Radial360;
  rim->fillAmount = 0.5f;  // the upper half: from 9 o'clock clockwise to 3 o'clock
  rim->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  for (const Zone& zone : kZones) AddWedge(scale->transform(), zone);

  engine::GameObject* arrow = Place("Arrow", scale->transform(), {0.5f, 0.0f}, {0, 0}, {36, kScaleRadius * 0.95f});
  // With the pivot at its bottom centre the arrow turns about the centre of the discs; about its
  // own middle it would not point at the zones.
  arrow->GetComponent<RectTransform>()->SetPivot({0.5f, 0.0f});
  engine::UiBuilder::AddImage(*arrow, "panel", c::kWhite)->raycastTarget = false;
  Picture("Hub", scale->transform(), "circle", c::kWhite, {0.5f, 0.0f}, {0, 0}, {80, 80});
  auto* swing = arrow->AddComponent<ArrowSwing>();
  swing->amplitude = tuning.arrowAmplitude;
  swing->period = tuning.arrowPeriod;
  // The swing is handed over switched off; the panel holds it as anim and has to enable it.
  swing->SetEnabled(false);
  panel.arrowReward = &arrow->transform();
  panel.anim = swing;

  // The badge hangs on the root and not on the scale. Its centre is 75 above that of the discs
  // (-470 against -545), so it overlaps the foot of the scale.
  engine::GameObject* badge = PlaceCentred("Multiplied Reward", root, kCentre, {0.0f, -470.0f}, {420, 120});
  engine::UiBuilder::AddImage(*badge, "panel", c::kPill)->raycastTarget = false;
  Picture("Diamond", badge->transform(), "diamond", c::kWhite, {0, 0.5f}, {70, 0}, {80, 80});
  panel.txtRewardBonus = Caption("Amount", badge->transform(), "0", 72, c::kGold, kCentre, {40, 0}, {300, 110});
  panel.diamondReward = &badge->transform();

  RectTransform* bottom = Band("Bottom", root, 0.0f, 400.0f);
  panel.mBottom = bottom;
  engine::Button* ads = PushButton("OpenAds", bottom->transform(), "CLAIM WITH VIDEO", 52, c::kGreen, kCentre,
                                   {0, 100}, {760, 150}, {});
  ads->onClick.AddListener(&panel, &PopupWinGame::OnClickAdsReward);
  // A canvas group gives the button and its video picture one common alpha, so they can fade
  // together.
  ads->gameObject().AddComponent<engine::CanvasGroup>();
  Picture("Video", ads->transform(), "video", c::kWhite, {0, 0.5f}, {70, 0}, {80, 80});
  panel.OpenAds = &ads->transform();
  engine::Button* next = PushButton("nextLevel", bottom->transform(), "NEXT LEVEL", 56, c::kBlue, kCentre, {0, -90},
                                    {600, 140}, {});
  next->onClick.AddListener(&panel, &PopupWinGame::OnClickBtnNextLv);
  panel.nextLevel = &next->transform();
}

void BuildLoseScreen(PopupGameOver& panel) {
  panel.physicBackEnable = false;  // the way on is its own buttons
  engine::Transform& root = panel.transform();
  Backdrop(root, {0.14f, 0.03f, 0.05f, 0.9f});
  RectTransform* top = Band("Top", root, 1.0f, 300.0f);
  panel.mTop = top;
  Caption("Title", top->transform(), "LEVEL FAILED", 100, c::kRed, kCentre, {0, 40}, {1000, 130});
  Caption("Hint", top->transform(), "The crowd was wiped out", 52, c::kWhite, kCentre, {0, -80}, {900, 80});
  RectTransform* bottom = Band("Bottom", root, 0.0f, 300.0f);
  panel.mBottom = bottom;
  PushButton("btnRestart", bottom->transform(), "RETRY", 64, c::kOrange, kCentre, {0, 0}, {560, 160}, {})
      ->onClick.AddListener(&panel, &PopupGameOver::OnClickBtnRestart);
}

void BuildContinue(PopUpContinue& panel) {
  panel.physicBackEnable = false;  // the way on is its own buttons
  engine::Transform& root = panel.transform();
  Backdrop(root);
  engine::GameObject* card = engine::UiBuilder::Panel("Card", &root, {860, 560}, c::kCard);
  card->GetComponent<engine::UiImage>()->raycastTarget = false;
  Caption("Title", card->transform(), "CONTINUE?", 88, c::kGold, kCentre, {0, 130}, {800, 120});
  // No listener is attached to either button here. The panel gets them in its fields, and the two
  // answers have to be connected through those.
  panel.btnYes = PushButton("btnYes", card->transform(), "YES", 60, c::kGreen, kCentre, {-190, -110}, {320, 140}, {});
  panel.btnNo = PushButton("btnNo", card->transform(), "NO", 60, c::kRed, kCentre, {190, -110}, {320, 140}, {});
}

void BuildFreeCoins(PopUpAdsReward& panel) {
  engine::Transform& root = panel.transform();
  Backdrop(root);
  engine::GameObject* card = engine::UiBuilder::Panel("Card", &root, {880, 760}, c::kCard);
  card->GetComponent<engine::UiImage>()->raycastTarget = false;
  Caption("Title", card->transform(), "FREE DIAMONDS", 80, c::kGold, kCentre, {0, 260}, {840, 110});
  Picture("Diamond", card->transform(), "diamond", c::kWhite, kCentre, {-80, 90}, {140, 140});
  // The amount is read from the panel once, while the tree is built. The caption is kept in no
  // field, so a later change of reward does not show here.
  Caption("Amount", card->transform(), std::string("+").append(std::to_string(panel.reward)), 84, c::kWhite, kCentre, {90, 90}, {300, 120});
  engine::Button* watch = PushButton("btnAdsReward", card->transform(), "WATCH VIDEO", 54, c::kGreen, kCentre,
                                     {0, -100}, {620, 140}, {});
  watch->onClick.AddListener(&panel, &PopUpAdsReward::OnClick);
  panel.btnAdsReward = watch;
  engine::Button* cancel = PushButton("btnCancel", card->transform(), "CLOSE", 48, c::kPill, kCentre, {0, -270},
                                      {360, 110}, {});
  cancel->onClick.AddListener(&panel, &PopUpAdsReward::Close);
  panel.btnCancel = cancel;
}

}  // namespace

void RegisterEndScreenTemplates(const ScreensTuning& tuning) {
  // The lambda holds its own copy of the tuning, because the builder can run after the caller's
  // object is gone. Changes made to that object after this call do not reach the win screen.
  RegisterPanelTemplate<PopupWinGame>([tuning](PopupWinGame& panel) { BuildWinScreen(panel, tuning); });
  RegisterPanelTemplate<PopupGameOver>(BuildLoseScreen);
  RegisterPanelTemplate<PopUpContinue>(BuildContinue);
  RegisterPanelTemplate<PopUpAdsReward>(BuildFreeCoins);
}
