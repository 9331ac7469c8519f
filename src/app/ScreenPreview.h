#pragma once
// Opens a named screen through the game's own flow once the level scene is up, so a picture of
// it can be taken: "win" starts and wins the level, "lose" starts and loses it, "shop" presses
// the shop button, "settings" the settings button, "rate" and "att" open the rating popup and
// the tracking explanation as the app services do, "policy" shows the policy consent, "home"
// leaves the home screen as it is. Every screen but "policy" is opened past a policy dialog a
// first launch shows (accepted as its button does).
#include <string>

#include "platform/scene/World.h"

namespace throng::app {

class ScreenPreview {
 public:
  explicit ScreenPreview(std::string screen) : screen_(std::move(screen)) {}
  // Call after each frame; acts once, on the first frame the level's crowd and the HUD exist.
  void Step(engine::World& world);

 private:
  std::string screen_;
  bool done_ = false;
};

}  // namespace throng::app
