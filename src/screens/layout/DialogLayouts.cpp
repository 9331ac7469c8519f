/*
 * Builds the object trees of four dialogs in code. Registration gives the template registry one
 * builder for each panel class; the builder receives the panel, puts a card over a dim backdrop
 * and adds captions and buttons to the card. Button presses are wired to methods of the same
 * panel, and parts the panel has to change later are stored in its fields. Positions are offsets
 * from the middle of the card, with y growing upwards.
 */
#include "screens/layout/DialogLayouts.h"

#include <string>

#include "screens/dialogs/DialogATT.h"
#include "screens/dialogs/PopBounce.h"
#include "screens/dialogs/PopupPolicy.h"
#include "screens/dialogs/PopupRateUs.h"
#include "screens/dialogs/PopupSetting.h"
#include "screens/layout/LayoutKit.h"
#include "ui/menus/PanelTemplate.h"

namespace {

using namespace layout;
namespace c = layout::colour;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kLink{0.55f, 0.78f, 1.0f, 1.0f};
constexpr glm::vec4 kSwitchOff{0.42f, 0.44f, 0.52f, 1.0f};

// A card in the middle of a dim backdrop that takes every press.
engine::Transform& Card(engine::Transform& root, glm::vec2 size) {
  Backdrop(root);
  engine::GameObject* card = engine::UiBuilder::Panel("Card", &root, size, c::kCard);
  // The card's image is no press target, so a press beside the buttons goes through to the
  // backdrop and ends there.
  card->GetComponent<engine::UiImage>()->raycastTarget = false;
  return card->transform();
}

// A sliding switch drawn in one state: a pill with its knob at the right (on, green) or at the
// left (off, grey).
engine::GameObject* SwitchIcon(std::string name, engine::Transform& row, bool on) {
  engine::GameObject* pill = PlaceCentred(std::move(name), row, {1.0f, 0.5f}, {-150, 0}, {190, 100});
  engine::UiBuilder::AddImage(*pill, "panel", on ? c::kGreen : kSwitchOff)->raycastTarget = false;
  // The knob is 80 wide with its centre 50 in from the end of the pill, so 10 stays free beside
  // it; the pill is 100 high, which leaves the same 10 above and below.
  Picture("Knob", pill->transform(), "circle", c::kWhite, {on ? 1.0f : 0.0f, 0.5f}, {on ? -50.0f : 50.0f, 0.0f},
          {80, 80});
  return pill;
}

// The parts of one row, as raw pointers into the tree just built. BuildSetting copies them into
// the panel's fields and the struct itself is then dropped.
struct SwitchRow {
  engine::Button* button;
  engine::GameObject *iconOn, *textOn, *iconOff, *textOff;
};

// One switch of the settings: the whole row takes the press; the caption and the icon of the
// state it is in show.
SwitchRow BuildSwitchRow(std::string name, engine::Transform& card, float y, const char* on, const char* off) {
  SwitchRow row{};
  // The button's own caption is empty because the wording depends on the state; the two captions
  // below carry it.
  row.button = PushButton(std::move(name), card, "", 10, c::kPill, kCentre, {0, y}, {760, 170}, {});
  engine::Transform& t = row.button->transform();
  // The on and off parts lie on the same spot and both are left active here. Which pair shows is
  // up to the panel, through the fields that BuildSetting fills.
  row.iconOn = SwitchIcon("IconOn", t, true);
  row.iconOff = SwitchIcon("IconOff", t, false);
  row.textOn = &Caption("TextOn", t, on, 56, c::kWhite, {0.0f, 0.5f}, {240, 0}, {420, 90})->gameObject();
  row.textOff = &Caption("TextOff", t, off, 56, {1, 1, 1, 0.6f}, {0.0f, 0.5f}, {240, 0}, {420, 90})->gameObject();
  return row;
}

void BuildSetting(PopupSetting& panel) {
  engine::Transform& card = Card(panel.transform(), {880, 900});
  Caption("Title", card, "SETTINGS", 88, c::kGold, kCentre, {0, 340}, {800, 120});
  // The rows are 170 high with centres at 130 and -80, so 210 - 170 = 40 stays free between them.
  SwitchRow audio = BuildSwitchRow("btnAudio", card, 130, "SOUND ON", "SOUND OFF");
  audio.button->onClick.AddListener(&panel, &PopupSetting::OnClickBtnAudio);
  panel.mIconAudioOn = audio.iconOn;
  panel.mTxtAudioOn = audio.textOn;
  panel.mIconAudioOff = audio.iconOff;
  panel.mTxtAudioOff = audio.textOff;
  SwitchRow vibration = BuildSwitchRow("btnVibration", card, -80, "VIBRATION ON", "VIBRATION OFF");
  vibration.button->onClick.AddListener(&panel, &PopupSetting::OnClickVibration);
  panel.mIconVibrationOn = vibration.iconOn;
  panel.mTxtVibrationOn = vibration.textOn;
  panel.mIconVibrationOff = vibration.iconOff;
  panel.mTxtVibrationOff = vibration.textOff;
  PushButton("btnClose", card, "CLOSE", 60, c::kBlue, kCentre, {0, -320}, {480, 140}, {})
      ->onClick.AddListener(&panel, &PopupSetting::OnClickCLose);
}

void BuildRateUs(PopupRateUs& panel) {
  engine::Transform& card = Card(panel.transform(), {900, 820});
  // The component sits on the card, not on the panel, so the object it belongs to does not include
  // the backdrop.
  panel.animation = card.gameObject().AddComponent<PopBounce>();
  // Five stars 130 apart and centred on the card: k = 0 gives -260, k = 2 gives 0 and k = 4 gives
  // 260.
  for (int k = 0; k < 5; ++k)
    Picture("Star " + std::to_string(k + 1), card, "star", c::kGold, kCentre, {-260.0f + 130.0f * k, 280}, {110, 110});
  panel.text = Caption("text", card, std::string(PopupRateUs::kQuestion), 50, c::kWhite, kCentre, {0, 80}, {800, 220});
  panel.text->wrap = true;
  // btnYes, btnRate and btnOpenUrl share the place on the left, btnNo and btnClose the one on the
  // right. At most one button of each side may be active at a time, or they cover each other.
  panel.btnYes = PushButton("btnYes", card, "YES", 60, c::kGreen, kCentre, {-190, -200}, {320, 140}, {});
  panel.btnYes->onClick.AddListener(&panel, &PopupRateUs::DoYes);
  panel.btnNo = PushButton("btnNo", card, "NO", 60, c::kRed, kCentre, {190, -200}, {320, 140}, {});
  panel.btnNo->onClick.AddListener(&panel, &PopupRateUs::DoNo);
  panel.btnRate = PushButton("btnRate", card, "RATE", 60, c::kGreen, kCentre, {-190, -200}, {320, 140}, {});
  panel.btnRate->onClick.AddListener(&panel, &PopupRateUs::Rate);
  panel.btnOpenUrl = PushButton("btnOpenUrl", card, "FEEDBACK", 54, c::kBlue, kCentre, {-190, -200}, {320, 140}, {});
  panel.btnOpenUrl->onClick.AddListener(&panel, &PopupRateUs::OpenUrl);
  panel.btnClose = PushButton("btnClose", card, "LATER", 54, c::kPill, kCentre, {190, -200}, {320, 140}, {});
  panel.btnClose->onClick.AddListener(&panel, &PopupRateUs::Close);
  // The first showing asks the question: yes and no, the offers hidden.
  for (engine::Button* offer : {panel.btnRate.get(), panel.btnOpenUrl.get(), panel.btnClose.get()})
    offer->gameObject().SetActive(false);
}

// No button is stored in the panel: the answer reaches it through the two listeners, so a new
// button here needs a listener of its own.
void BuildTracking(DialogATT& panel) {
  panel.physicBackEnable = false;  // the app's start-up waits for an answer
  engine::Transform& card = Card(panel.transform(), {920, 900});
  Caption("Title", card, "ADS JUST FOR YOU", 76, c::kGold, kCentre, {0, 330}, {860, 110});
  Caption("Message", card,
          "Allow tracking on the next screen\nand the ads you see will match\nwhat you like. You keep playing\n"
          "for free either way.",
          46, c::kWhite, kCentre, {0, 90}, {860, 300});
  PushButton("btnAllowTracking", card, "CONTINUE", 60, c::kGreen, kCentre, {0, -170}, {560, 150}, {})
      ->onClick.AddListener(&panel, &DialogATT::OnYesClick);
  PushButton("btnNoThanks", card, "No thanks", 48, c::kPill, kCentre, {0, -340}, {420, 110}, {})
      ->onClick.AddListener(&panel, &DialogATT::OnNoThankClick);
}

void BuildPolicy(PopupPolicy& panel) {
  panel.physicBackEnable = false;  // no way round the consent
  engine::Transform& card = Card(panel.transform(), {920, 1100});
  Caption("Title", card, "PRIVACY & TERMS", 78, c::kGold, kCentre, {0, 440}, {860, 110});
  Caption("Message", card,
          "Welcome! Before you play, please\nread our Privacy Policy and our\nTerms of Service. By tapping\n"
          "ACCEPT you agree to both.",
          46, c::kWhite, kCentre, {0, 200}, {860, 300});
  engine::Button* privacy = PushButton("btnPrivacy", card, "Privacy Policy", 46, c::kPill, kCentre, {0, -20},
                                       {620, 110}, {});
  privacy->onClick.AddListener(&panel, &PopupPolicy::OpenUrlPrivacy);
  // PushButton returns the button and not its text, so the caption is looked up among the children
  // to give it the link colour. The result is used without a check, so the button must have a
  // caption.
  privacy->gameObject().GetComponentInChildren<engine::Text>(true)->color = kLink;
  engine::Button* terms = PushButton("btnTerms", card, "Terms of Service", 46, c::kPill, kCentre, {0, -160},
                                     {620, 110}, {});
  terms->onClick.AddListener(&panel, &PopupPolicy::OpenUrlTerms);
  terms->gameObject().GetComponentInChildren<engine::Text>(true)->color = kLink;
  PushButton("btnAccept", card, "ACCEPT", 64, c::kGreen, kCentre, {0, -380}, {560, 160}, {})
      ->onClick.AddListener(&panel, &PopupPolicy::Accept);
}

}  // namespace

// The builders get what they need from the panel they are handed, so plain functions are enough. A
// new dialog needs a builder above and a line here.
void RegisterDialogTemplates() {
  RegisterPanelTemplate<PopupSetting>(BuildSetting);
  RegisterPanelTemplate<PopupRateUs>(BuildRateUs);
  RegisterPanelTemplate<PopupPolicy>(BuildPolicy);
  RegisterPanelTemplate<DialogATT>(BuildTracking);
}
