/*
 * Runs a two-step question: an answer swaps the yes and no buttons for one offer and a close
 * button, and the next press ends in a single delayed hide. The presses of the second step share
 * closing_, so the first one counts until OnEnable clears it for the next showing.
 */
#include "screens/dialogs/PopupRateUs.h"

#include <string>

#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Routine.h"
#include "progression/prefs/PrefData.h"
#include "screens/common/ScreenCalls.h"
#include "services/config/Config.h"
#include "services/device/GameHelper.h"
#include "ui/menus/PopupUI.h"

namespace {

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}

// Unscaled: the dialog closes on time even while the game's clock stands still.
engine::Routine HideAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  screens::Popups()->Hide<PopupRateUs>(nullptr);
}

}  // namespace

void PopupRateUs::OnEnable() {
  closing_ = false;
  if (engine::Text* message = text.get()) message->SetText(std::string(kQuestion));
}

// A null offer is skipped, and the message and close button still change, so the player keeps a
// way out.
void PopupRateUs::Answer(engine::Button* offer, std::string_view message) {
  if (PopBounce* bounce = animation.get()) bounce->Play();
  SetShown(btnYes, false);
  SetShown(btnNo, false);
  if (offer) offer->gameObject().SetActive(true);
  SetShown(btnClose, true);
  if (engine::Text* label = text.get()) label->SetText(std::string(message));
}

void PopupRateUs::DoYes() { Answer(btnRate.get(), kRateOffer); }

void PopupRateUs::DoNo() { Answer(btnOpenUrl.get(), kLinkOffer); }

void PopupRateUs::Rate() {
  // Checked before the store call, so a second press during the hide delay does not start the
  // rating flow again.
  if (closing_) return;
  GameHelper::RateApp();
  // This preference sets Rate apart from OpenUrl, which stores only the player-data flag.
  engine::PlayerPrefs::SetInt(Config::KEY_CHECK_RATE, 1);
  PrefData::Data::RateApp(true);
  HideSoon();
}

void PopupRateUs::OpenUrl() {
  if (closing_) return;
  GameHelper::OpenUrl(Config::LINK_APP);
  PrefData::Data::RateApp(true);
  HideSoon();
}

void PopupRateUs::Close() { HideSoon(); }

void PopupRateUs::HideSoon() {
  // Close relies on this check alone: pressing it twice starts one coroutine.
  if (closing_) return;
  closing_ = true;
  StartCoroutine(HideAfter(kHideDelay));
}
