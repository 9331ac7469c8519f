// The home of the cross-layer services: one per world, empty slots answer with the game's
// fallbacks, and a provider only ever takes itself out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "seams/Seams.h"

namespace {

// An ad provider that finishes a video at once and counts the requests, which shows which of two
// providers was asked.
class CountingAds final : public IAds {
 public:
  // The callback runs before this returns, so a test can read its result straight after the call.
  bool ShowGift(DelegateShowAdsCb callback, int typeInGame) override {
    ++gifts;
    callback(ADS_S_COM_C, ADS_IRON_C, typeInGame);
    return true;
  }
  int GetStatusReward() override { return 1; }
  int gifts = 0;
};

// The world comes first, because Seams::Get() answers for the current one. An empty slot can still
// be called through its arrow, even though provider() is null; the refused ads return false and
// never run the callback.
TEST(Seams, EmptySlotsAnswerWithTheGamesFallbacks) {
  engine::World world;
  Seams& home = Seams::Get();
  bool called = false;
  EXPECT_FALSE(home.ads->ShowFull([&](int, int, int) { called = true; }, true, 1)) << "no interstitial: nothing shown";
  EXPECT_FALSE(home.ads->ShowGift([&](int, int, int) { called = true; }, -1)) << "no video starts";
  EXPECT_FALSE(called) << "the callback is dropped";
  EXPECT_EQ(home.ads->GetHeightBanner(), 0);
  EXPECT_EQ(home.crowd->LevelDiamonds(), 0);
  EXPECT_EQ(home.coins->DiamondLabelText(), std::nullopt);
  EXPECT_EQ(home.hud->RewardTimeButtonPosition(), glm::vec3(0.0f));
  EXPECT_FALSE(home.ads.plugged());
  EXPECT_EQ(home.ads.provider(), nullptr);
}

// The scene must be in the build list before it can be loaded by name. A step of zero length is
// enough to finish the load and run the action, so the fallback waits for no game time.
TEST(Seams, NoLoadingPopupLoadsTheSceneDirectlyAndRunsTheAction) {
  engine::World world;
  engine::SceneDefinition level;
  level.name = "Lv1";
  level.build = [](engine::Scene&, const std::shared_ptr<void>&) {};
  world.scenes().SetBuildList({level});
  bool ran = false;
  Seams::Get().loading->LoadScence("Lv1", [&] { ran = true; }, 1.0f);
  world.Step(0.0f);
  EXPECT_EQ(world.activeScene().name(), "Lv1");
  EXPECT_TRUE(ran);
}

// Unplugging compares the provider with the one in the slot. Once second has replaced first, first
// leaving changes nothing, and only second leaving empties the slot.
TEST(Seams, APluggedProviderAnswersAndOnlyItselfCanUnplug) {
  engine::World world;
  Seams& home = Seams::Get();
  CountingAds first, second;
  home.ads.Plug(first);
  home.ads.Plug(second);  // a later provider replaces the earlier one
  std::vector<int> states;
  EXPECT_TRUE(home.ads->ShowGift([&](int state, int, int) { states.push_back(state); }, 6));
  EXPECT_EQ(second.gifts, 1);
  EXPECT_EQ(first.gifts, 0);
  EXPECT_EQ(states, std::vector<int>{IAds::ADS_S_COM_C});
  EXPECT_TRUE(home.ads->isRewardAvailable());

  home.ads.Unplug(first);  // a duplicate leaving does not empty the live one's slot
  EXPECT_EQ(home.ads.provider(), &second);
  home.ads.Unplug(second);
  EXPECT_FALSE(home.ads.plugged());
}

// The slot points at the provider itself, so ads is declared outside the worlds and outlives them.
// While inner lives its empty home is the current one; when it ends, the outer home is back with
// ads still plugged. The last world starts empty although ads was never unplugged.
TEST(Seams, EachWorldHasItsOwnHomeAndANewWorldStartsEmpty) {
  CountingAds ads;
  {
    engine::World world;
    Seams::Get().ads.Plug(ads);
    {
      engine::World inner;  // the current world while it lives
      EXPECT_FALSE(Seams::Get().ads.plugged());
    }
    EXPECT_EQ(Seams::Get().ads.provider(), &ads);
  }
  engine::World next;
  EXPECT_FALSE(Seams::Get().ads.plugged());
}

}  // namespace
