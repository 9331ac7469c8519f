#pragma once
// The few services every screen calls: the toast, named sounds, rewarded videos and
// interstitials, the coin flight to the counter, and the screen measures the layouts use. Each
// call is harmless when its service is absent (no toast object, no sound player, no ad manager:
// no video can be shown).
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "seams/Ads.h"

class DialogStack;
class PopupUI;

namespace screens {

// The popup menu of the loaded scene, laid out in design units of the 1080 x 1920 reference
// (made on first use in each scene).
PopupUI* Popups();
// The popup menu when the loaded scene has one, without making it.
PopupUI* PopupsIfAny();
// The consent dialogs' menu of the loaded scene, drawn above the popups and the coin counter, in
// the same design units (made on first use in each scene).
DialogStack* Dialogs();
// The dialogs' menu when the loaded scene has one, without making it.
DialogStack* DialogsIfAny();

inline constexpr int ADS_S_NOT_COM_C = IAds::ADS_S_NOT_COM_C;
inline constexpr int ADS_S_COM_C = IAds::ADS_S_COM_C;
using DelegateShowAdsCb = ::DelegateShowAdsCb;

inline constexpr std::string_view kNoVideo = "No reward videos, try again later!";
inline constexpr std::string_view kNotWatched = "You must watch full video to receive this reward.";

void Toast(std::string_view text);
void PlaySound(std::string_view name);
// Starts a rewarded video; false when none can be shown (the caller shows kNoVideo).
bool ShowGift(DelegateShowAdsCb callback, int typeInGame);
// Asks for an interstitial; false when none is shown.
bool ShowFull(DelegateShowAdsCb callback, bool isRequest, int typeInGame);
// Flies `icons` coin icons from `from` (screen-canvas position) to the counter, running `done`
// at once; without a coin effect only `done` runs.
void FlyCoins(int icons, glm::vec3 from, std::function<void()> done = {});
// Dispatches GEM_CHANGED.
void GemChanged();

// Screen width / 1080 and height / 1920.
float ScaleX();
float ScaleY();
// A screen length in pixels as design units of the 1080 x 1920 reference.
float Convert(float pixels);
// Safe-area insets at the top and the bottom of the screen, pixels.
float TopInset();
float BottomInset();
// Height of the banner ad, pixels (0 while no banner service is present).
float BannerHeight();

}  // namespace screens
