/*
 * Builds the gift panel: two bands with a row of piggy banks between them, as many as the tuning
 * asks for. Each bank is a component of its own that receives the presses of its two buttons,
 * while the panel keeps the list of banks and handles the button that leads on.
 */
#include "screens/layout/GiftLayout.h"

#include <string>

#include "screens/gift/PopupGift.h"
#include "screens/layout/LayoutKit.h"
#include "ui/menus/PanelTemplate.h"
#include "ui/notices/RippleButton.h"

namespace {

using namespace layout;
namespace c = layout::colour;
using engine::GameObject;
using engine::RectTransform;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr float kBankWidth = 300.0f;
constexpr float kBankGap = 30.0f;
constexpr glm::vec4 kPigPink{1.0f, 1.0f, 1.0f, 1.0f};

ItemPigGift* BuildBank(engine::Transform& row, int index, int banks) {
  const float step = kBankWidth + kBankGap;
  // Centres the row on x = 0 for any number of banks. With a step of 330, three banks stand at
  // -330, 0 and 330, and two at -165 and 165.
  const float x = (static_cast<float>(index) - 0.5f * static_cast<float>(banks - 1)) * step;
  GameObject* object = PlaceCentred("ItemPigGift " + std::to_string(index + 1), row, kCentre, {x, 0}, {kBankWidth, 420});
  auto* bank = object->AddComponent<ItemPigGift>();
  engine::Transform& t = object->transform();

  // The open button is the bank itself: a tap on the closed pig opens it.
  GameObject* open = PlaceCentred("btnPig", t, kCentre, {0, 40}, {280, 280});
  engine::UiImage* plate = engine::UiBuilder::AddImage(*open, "circle", {1, 1, 1, 0.10f});
  engine::Button* openButton = open->AddComponent<engine::Button>();
  // The nearly transparent plate is the button's graphic; the pig is a separate picture, so the
  // bank can change it by itself.
  openButton->targetGraphic = plate;
  open->AddComponent<RippleButton>();
  openButton->onClick.AddListener(bank, &ItemPigGift::OnClickPig);
  bank->btnPig = openButton;
  bank->mIconPig = Picture("mIconPig", open->transform(), "pig", kPigPink, kCentre, {0, 0}, {250, 250});

  GameObject* diamond = &Picture("mIconDia", t, "diamond", c::kWhite, kCentre, {0, 80}, {150, 150})->gameObject();
  bank->mIconDia = diamond;
  bank->mTxtDia = Caption("mTxtDia", t, "", 76, c::kGold, kCentre, {0, -40}, {280, 100});

  engine::Button* ads = PushButton("btnAdsPig", t, "OPEN", 46, c::kGreen, kCentre, {0, -160}, {260, 100}, {});
  Picture("Video", ads->transform(), "video", c::kWhite, {0.0f, 0.5f}, {44, 0}, {56, 56});
  ads->onClick.AddListener(bank, &ItemPigGift::OnClickAdsPig);
  bank->btnAdsPig = ads;
  // Comes last, so that the reset finds the buttons, the icons and the text already in the bank's
  // fields.
  bank->ResetItem();
  return bank;
}

void BuildGift(PopupGift& panel, const GiftTuning& tuning) {
  panel.tuning = tuning;
  panel.physicBackEnable = false;  // the back key does not skip the gift box: it leads on only by its button
  engine::Transform& root = panel.transform();
  Backdrop(root);

  RectTransform* top = Band("mTop", root, 1.0f, 300.0f);
  panel.mTop = top;
  Caption("Title", top->transform(), "GIFT BOX!", 104, c::kGold, kCentre, {0, 60}, {1000, 130});
  Caption("Hint", top->transform(), "Open a piggy bank", 56, c::kWhite, kCentre, {0, -60}, {1000, 80});

  // Counts one gap for each bank, so half a gap stays free at either end: three banks give 990.
  // The banks are placed from the row's centre, so the width does not shift them.
  const float rowWidth = static_cast<float>(tuning.banks) * (kBankWidth + kBankGap);
  GameObject* row = PlaceCentred("Banks", root, kCentre, {0, 40}, {rowWidth, 420});
  // The banks are listed from left to right, in the order of their index.
  for (int i = 0; i < tuning.banks; ++i) panel.mItempigs.emplace_back(BuildBank(row->transform(), i, tuning.banks));

  RectTransform* bottom = Band("mBot", root, 0.0f, 200.0f);
  panel.mBot = bottom;
  engine::Button* next = PushButton("btnNextLevel", bottom->transform(), "NEXT LEVEL", 56, c::kBlue, kCentre, {0, 0},
                                    {600, 140}, {});
  next->onClick.AddListener(&panel, &PopupGift::OnClickBtnNextLv);
  panel.btnNextLevel = &next->transform();
}

}  // namespace

void RegisterGiftTemplate(const GiftTuning& tuning) {
  // The tuning is captured by value, since the panel may be built long after this call has
  // returned.
  RegisterPanelTemplate<PopupGift>([tuning](PopupGift& panel) { BuildGift(panel, tuning); });
}
