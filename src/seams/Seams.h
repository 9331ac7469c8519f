#pragma once
// The one home for what the game's layers ask of one another. Level objects, the crowd and the
// level lifecycle call the HUD, the popups, the coin counter, the ad manager, the device and
// analytics facade, the app services, the loading popup and the crowd only through the
// interfaces gathered here, one slot per interface:
//
//   ads         IAds         (seams/Ads.h)      rewarded videos, interstitials, banner
//   device      IDevice      (seams/Device.h)   vibration, analytics events
//   app         IApp         (seams/Device.h)   rating dialog, local notifications
//   hud         IHud         (seams/Hud.h)      HUD bars, timed-reward button
//   coins       ICoins       (seams/Hud.h)      coin flights, coin counter label
//   popups      IPopups      (seams/Hud.h)      popups opened and closed by class, win screen
//   crowd       ICrowd       (seams/Crowd.h)    what the level asks of the player's crowd
//   effects     ICrowdEffects(seams/Crowd.h)    the member-death burst the crowd asks for
//   finalFight  IFinalFight  (seams/Crowd.h)    the merge into the giant (development key)
//   loading     ILoading     (seams/Loading.h)  scene loads through the loading popup
//
// The home belongs to the current engine::World, like its clocks and input: it is made on first
// use and goes with the world, so a new world starts with every slot empty.
//
// Plugging in a provider: derive from the interface, override what you offer, and plug the
// object into its slot when it comes to life; unplug it when it goes:
//
//   class AdsManager : public engine::Component, public IAds {
//     void Awake() override { Seams::Get().ads.Plug(*this); }
//     void OnDestroy() override { Seams::Get().ads.Unplug(*this); }
//     bool ShowGift(DelegateShowAdsCb callback, int typeInGame) override;
//     ...
//   };
//
// One object may plug into several slots. Unplug only takes out the object that is plugged, so a
// duplicate that destroys itself does not empty the slot of the live one. Every method of every
// interface has a body that says what the game does while nobody offers it (mostly nothing;
// no interstitial counts as "nothing shown"; no loading popup loads the scene directly); callers
// go through the slot's -> and get that behaviour when the slot is empty. Main thread only.
#include "platform/scene/World.h"
#include "seams/Ads.h"
#include "seams/Crowd.h"
#include "seams/Device.h"
#include "seams/Hud.h"
#include "seams/Loading.h"

// One provider of interface I, or none.
template <class I>
class SeamSlot {
 public:
  // The plugged provider, or the interface's own "nobody there" behaviour.
  I* operator->() const { return provider_ ? provider_ : &Absent(); }
  I& operator*() const { return *operator->(); }
  // The plugged provider, or nullptr: for callers whose fallback lies outside the interface.
  I* provider() const { return provider_; }
  bool plugged() const { return provider_ != nullptr; }

  // Plugs `provider` in, replacing any earlier one.
  void Plug(I& provider) { provider_ = &provider; }
  // Takes `provider` out if it is the one plugged.
  void Unplug(I& provider) {
    if (provider_ == &provider) provider_ = nullptr;
  }

 private:
  static I& Absent() {
    static I none;
    return none;
  }
  I* provider_ = nullptr;
};

class Seams final : public engine::WorldAttachment {
 public:
  // The home of the current world.
  static Seams& Get() { return engine::World::Current().Attachment<Seams>(); }

  SeamSlot<IAds> ads;
  SeamSlot<IDevice> device;
  SeamSlot<IApp> app;
  SeamSlot<IHud> hud;
  SeamSlot<ICoins> coins;
  SeamSlot<IPopups> popups;
  SeamSlot<ICrowd> crowd;
  SeamSlot<ICrowdEffects> effects;
  SeamSlot<IFinalFight> finalFight;
  SeamSlot<ILoading> loading;
};
