/*
 * Maps each saved value to a SecurePrefs key, with a getter that supplies the default and a setter
 * that stores. Only the skin values act on one another: setting the trial count can replace the
 * current skin, which in turn dispatches an event. Nothing is cached here, so each getter goes
 * back to storage.
 */
#include "progression/prefs/PrefData.h"

#include <string>

#include "progression/prefs/SecurePrefs.h"
#include "ui/events/EventDispatcher.h"

namespace {

constexpr int kNoSkin = -1;
constexpr int kTrialLevelsDefault = 5;

}  // namespace

// UnlockKey(3) gives "UNLOCK_3". The suffix is a decimal number, so no skin's key can equal
// "UNLOCK_ALL_CHAR".
std::string PrefData::UnlockKey(int nameSkin) { return std::string(UNLOCK_SKIN) + std::to_string(nameSkin); }

int PrefData::CurSKin() { return SecurePrefs::GetInt(CUR_SKIN, kNoSkin); }

void PrefData::CurSKin(int value) {
  // Stored before the dispatch, so a listener that calls CurSKin() reads the new skin.
  SecurePrefs::SetInt(CUR_SKIN, value);
  EventDispatcher::Instance().Dispatch(EventKey::UPDATE_UI_CHAR);
}

int PrefData::CurSkinDef() { return SecurePrefs::GetInt(CUR_SKIN_DEF, kNoSkin); }

void PrefData::CurSkinDef(int value) { SecurePrefs::SetInt(CUR_SKIN_DEF, value); }

int PrefData::CountSkinTrial() { return SecurePrefs::GetInt(COUNT_CUR_SKIN_TRIAL, kTrialLevelsDefault); }

// The count is read back from storage with a default of 0, so an entry that can't be read counts
// as a trial that has run out. With locked skin 7 current and a fallback of 2, CountSkinTrial(0)
// makes 2 current; with no fallback stored, the current skin becomes -1.
void PrefData::CountSkinTrial(int value) {
  SecurePrefs::SetInt(COUNT_CUR_SKIN_TRIAL, value);
  // A trial that has run out gives way to the owned fallback skin.
  if (SecurePrefs::GetInt(COUNT_CUR_SKIN_TRIAL, 0) <= 0 && !CheckSkinUnlock(CurSKin())) CurSKin(CurSkinDef());
}

bool PrefData::CheckSkinUnlock(int nameSkin) { return SecurePrefs::GetBool(UnlockKey(nameSkin), false); }

void PrefData::SetUnlockSkin(int nameSkin, bool value) { SecurePrefs::SetBool(UnlockKey(nameSkin), value); }

bool PrefData::Data::AcceptPolicy() { return SecurePrefs::GetBool(POLICY, false); }
void PrefData::Data::AcceptPolicy(bool value) { SecurePrefs::SetBool(POLICY, value); }
bool PrefData::Data::RateApp() { return SecurePrefs::GetBool(RATE_APP, false); }
void PrefData::Data::RateApp(bool value) { SecurePrefs::SetBool(RATE_APP, value); }
// The default of -1 tells a value never stored from a stored 0.
int PrefData::Data::LastOpen() { return SecurePrefs::GetInt(LAST_OPEN, -1); }
void PrefData::Data::LastOpen(int value) { SecurePrefs::SetInt(LAST_OPEN, value); }
int PrefData::Data::CountPlay() { return SecurePrefs::GetInt(COUNT_PLAY, 0); }
void PrefData::Data::CountPlay(int value) { SecurePrefs::SetInt(COUNT_PLAY, value); }
bool PrefData::Data::ShowPopup() { return SecurePrefs::GetBool(SHOW_POPUP, false); }
void PrefData::Data::ShowPopup(bool value) { SecurePrefs::SetBool(SHOW_POPUP, value); }
bool PrefData::Data::Tutorial() { return SecurePrefs::GetBool(TUTORIAL, false); }
void PrefData::Data::Tutorial(bool value) { SecurePrefs::SetBool(TUTORIAL, value); }
bool PrefData::Data::FirstOpenGame() { return SecurePrefs::GetBool(FIRST_OPEN_GAME, false); }
void PrefData::Data::FirstOpenGame(bool value) { SecurePrefs::SetBool(FIRST_OPEN_GAME, value); }
bool PrefData::Data::UnLockAllChar() { return SecurePrefs::GetBool(UNLOCK_ALL_CHAR, false); }
void PrefData::Data::UnLockAllChar(bool value) { SecurePrefs::SetBool(UNLOCK_ALL_CHAR, value); }
// The one flag here that is on until something else is stored.
bool PrefData::Data::Vibrate() { return SecurePrefs::GetBool(VIBRATE, true); }
void PrefData::Data::Vibrate(bool value) { SecurePrefs::SetBool(VIBRATE, value); }
