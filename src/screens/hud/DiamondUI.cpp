/*
 * Keeps a text label in step with the coin count: one path rewrites it from GameMananger, the
 * other parses the number on the label and adds to it.
 */
#include "screens/hud/DiamondUI.h"

#include <charconv>
#include <string>

#include "flow/GameMananger.h"
#include "ui/events/EventDispatcher.h"

void DiamondUI::UpdateUIDia() {
  if (engine::Text* label = mTxtDiamond.get()) label->SetText(std::to_string(GameMananger::GetCoins()));
}

void DiamondUI::AddShown(int diamonds) {
  engine::Text* label = mTxtDiamond.get();
  if (!label) return;
  long long shown = 0;
  // If the label does not begin with a number, shown stays 0 and counting starts there.
  std::from_chars(label->text.data(), label->text.data() + label->text.size(), shown);
  label->SetText(std::to_string(shown + diamonds));
}

void DiamondUI::Start() {
  Ins = this;
  UpdateUIDia();
}

void DiamondUI::OnEnable() {
  EventDispatcher::Instance().AddListener(EventKey::GEM_CHANGED, PlainCallback{this, &DiamondUI::UpdateUIDia});
}

void DiamondUI::OnDisable() {
  EventDispatcher::Instance().RemoveListener(EventKey::GEM_CHANGED, PlainCallback{this, &DiamondUI::UpdateUIDia});
}
