#pragma once
// The player's saved skin state and a few flags, all stored through SecurePrefs (encrypted,
// bound to this device). Every member is static; the singleton base is kept only for the class
// family it belongs to. Each read and write costs one SecurePrefs call (an AES pass and a
// Base64 encoding of the key, a hash lookup, and for writes one row written to the store).
// Main thread only.
#include <string>
#include <string_view>

#include "ui/singletons/Singleton.h"

class PrefData : public Singleton<PrefData> {
 public:
  // Storage keys. SKIN is declared for completeness; nothing reads or writes it.
  static constexpr std::string_view SKIN = "SKIN";
  static constexpr std::string_view UNLOCK_SKIN = "UNLOCK_";  // + skin number in decimal
  static constexpr std::string_view CUR_SKIN = "CUR_SKIN";
  static constexpr std::string_view COUNT_CUR_SKIN_TRIAL = "COUNT_CUR_SKIN_TRIAL";
  static constexpr std::string_view CUR_SKIN_DEF = "CUR_SKIN_DEF";

  // Skin the crowd wears now (-1: none, the default). Setting it always dispatches
  // UPDATE_UI_CHAR with no payload, even when the value is unchanged.
  static int CurSKin();
  static void CurSKin(int value);

  // Owned skin to fall back to when a trial ends (-1: none, the default). No event.
  static int CurSkinDef();
  static void CurSkinDef(int value);

  // Level ends left on a trial skin (default 5). Setting it to 0 or less while the current
  // skin is not unlocked ends the trial: CurSKin becomes CurSkinDef (with its event). An
  // unlocked current skin is never replaced.
  static int CountSkinTrial();
  static void CountSkinTrial(int value);

  // Whether skin `nameSkin` is unlocked (default false), stored under "UNLOCK_<nameSkin>".
  static bool CheckSkinUnlock(int nameSkin);
  static void SetUnlockSkin(int nameSkin, bool value);

  // Flags of the settings and dialogs. Each getter reads its key with the default noted; each
  // setter stores the value and raises no event.
  class Data {
   public:
    static constexpr std::string_view POLICY = "POLICY";
    static constexpr std::string_view RATE_APP = "RATE_APP";
    static constexpr std::string_view LAST_OPEN = "LAST_OPEN";
    static constexpr std::string_view COUNT_PLAY = "COUNT_PLAY";
    static constexpr std::string_view SHOW_POPUP = "SHOW_POPUP";
    static constexpr std::string_view TUTORIAL = "TUTORIAL";
    static constexpr std::string_view FIRST_OPEN_GAME = "FIRST_OPEN_GAME";
    static constexpr std::string_view UNLOCK_ALL_CHAR = "UNLOCK_ALL_CHAR";
    static constexpr std::string_view VIBRATE = "VIBRATE";

    static bool AcceptPolicy();  // false
    static void AcceptPolicy(bool value);
    static bool RateApp();  // false
    static void RateApp(bool value);
    static int LastOpen();  // -1
    static void LastOpen(int value);
    static int CountPlay();  // 0
    static void CountPlay(int value);
    static bool ShowPopup();  // false
    static void ShowPopup(bool value);
    static bool Tutorial();  // false
    static void Tutorial(bool value);
    static bool FirstOpenGame();  // false
    static void FirstOpenGame(bool value);
    static bool UnLockAllChar();  // false
    static void UnLockAllChar(bool value);
    static bool Vibrate();  // true
    static void Vibrate(bool value);
  };

 private:
  static std::string UnlockKey(int nameSkin);
};
