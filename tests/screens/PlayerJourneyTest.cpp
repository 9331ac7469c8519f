// One player's way through the real game: the level manager and the screens made as the boot
// scene makes them, from the shipped editor data, on level scenes built from two level files of
// this folder (JourneyWin: a gate, a diamond and a weak final boss on the centre line, won
// without steering; JourneyLose for level 3: an enemy crowd that wipes the crowd out). From a
// fresh data folder: win, the win screen's coins and income bonus, the arrow stopped at a known
// moment paying its multiplier through a watched video, both upgrades bought on the home screen,
// a skin bought and worn, the timed reward claimed at zero, a loss whose lose screen holds the
// pointer and whose restart replays the level. Videos come from a test provider.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "crowd/CrowedCtrl.h"
#include "crowd/LevelScene.h"
#include "crowd/Man.h"
#include "flow/GameManangerSetup.h"
#include "flow/content/TimeReward.h"
#include "level/entries/LevelKinds.h"
#include "platform/core/ContentPath.h"
#include "screens/ends/ArrowSwing.h"
#include "screens/ends/PopupGameOver.h"
#include "screens/ends/PopupWinGame.h"
#include "screens/home/PopUpHome.h"
#include "screens/shop/PopupShop.h"
#include "ScreensFixture.h"

namespace {

using engine::PlayerPrefs;
using screens_test::ScreensTest;

std::shared_ptr<LevelDefinition> LoadJourneyLevel(const char* name) {
  std::string error;
  const nlohmann::json levelTemplate = LoadLevelTemplate(engine::ContentPath("levels/template.json"), error);
  LevelLoadResult loaded =
      LoadLevelFile(std::filesystem::path(THRONG_SOURCE_DIR) / "tests/screens" / name, levelTemplate);
  EXPECT_EQ(loaded.error, "");
  return std::const_pointer_cast<LevelDefinition>(loaded.level);
}

class PlayerJourneyTest : public ScreensTest {
 protected:
  PlayerJourneyTest() {
    RegisterAllLevelKinds();
    win_ = LoadJourneyLevel("JourneyWin.json");
    lose_ = LoadJourneyLevel("JourneyLose.json");
    std::vector<engine::SceneDefinition> scenes;
    for (int number = 1; number <= GameMananger::kLevelSceneCount; ++number) {
      engine::SceneDefinition scene = LevelSceneDefinition(number);
      std::shared_ptr<LevelDefinition> level = number == 3 ? lose_ : win_;
      scene.prepare = [level](const std::function<void(float)>&) {
        engine::PreparedScene prepared;
        prepared.data = level;
        return prepared;
      };
      scene.build = [this, build = scene.build, name = scene.name](engine::Scene& built, const std::shared_ptr<void>& data) {
        ++builds[name];
        build(built, data);
      };
      scenes.push_back(std::move(scene));
    }
    world.scenes().SetBuildList(std::move(scenes));
  }

  // The boot scene's work: the manager from the shipped editor data, then the screens.
  void Boot() {
    engine::DontDestroyOnLoad(&engine::EventSystem::EnsureExists().gameObject());
    CreateGameMananger();
    hud = CreateScreens();
    Frames(3);
  }
  // A drag on the play area, held straight ahead for a moment.
  void DragToPlay() {
    const glm::vec2 at{540, 700};
    world.inputQueue().PointerDown(at);
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
      world.inputQueue().PointerMove(at + glm::vec2(0, 6.0f * static_cast<float>(i)));
      Frames(1);
    }
    world.inputQueue().PointerUp(at + glm::vec2(0, 24));
    Frames(1);
  }
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  int Members() const { return CrowedCtrl::Ins ? CrowedCtrl::Ins->GetAmountmanCurr() : -1; }
  // Members still alive (a member is dead exactly when inactive).
  int AliveMembers() const {
    int alive = 0;
    if (CrowedCtrl::Ins)
      for (const auto& member : CrowedCtrl::Ins->allMan) alive += member && member->gameObject().activeSelf() ? 1 : 0;
    return alive;
  }
  static int StoredCoins() {
    PlayerPrefs::Save();
    return PlayerPrefs::GetInt(GameMananger::KEY_COINS, -1);
  }
  bool EveryMemberWears(int skin) const {
    if (!CrowedCtrl::Ins || CrowedCtrl::Ins->allMan.empty()) return false;
    for (const auto& member : CrowedCtrl::Ins->allMan)
      if (!member || member->shownSkin() != skin) return false;
    return true;
  }
  engine::Button* ButtonNamed(engine::Component& root, std::string_view path) {
    engine::Transform* found = root.transform().Find(path);
    return found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
  }
  // Wins the loaded level and reaches the arrow's tap wait.
  void WinLevel() {
    DragToPlay();
    ASSERT_TRUE(RunUntil(60.0f, [&] { return Showing<PopupWinGame>(); })) << "the level is won";
  }
  void NextLevel() {
    PopupWinGame* win = Panel<PopupWinGame>();
    ASSERT_TRUE(RunUntil(5.0f, [&] { return win->nextLevel->gameObject().activeSelf(); }));
    Seconds(1.1f);  // grown in
    Tap(*win->nextLevel->gameObject().GetComponent<engine::Button>());
    Seconds(0.3f);  // the home controls slide back in 0.2 s
  }

  std::shared_ptr<LevelDefinition> win_, lose_;
  std::map<std::string, int> builds;
};

TEST_F(PlayerJourneyTest, FromAFreshDataFolderThroughWinsUpgradesTheShopTheTimedRewardAndALoss) {
  Boot();
  ASSERT_EQ(world.activeScene().name(), "Lv1");
  ASSERT_TRUE(hud->isHome());
  EXPECT_EQ(StoredCoins(), 0);
  Seconds(1.0f);  // the starting members join over the first frames
  const int firstStart = Members();
  EXPECT_EQ(firstStart, GameMananger::Ins->cfgLevel.rewardRunner[0].amountRunner);

  // Level 1 won: the level's coins plus the income bonus (none yet at income level 1).
  WinLevel();
  PopupWinGame* win = Panel<PopupWinGame>();
  const int reward = CrowedCtrl::Ins->diamond + 150;
  EXPECT_GT(CrowedCtrl::Ins->diamond, 0) << "the diamond on the centre line";
  EXPECT_EQ(win->txtDiamondCollect->text, std::to_string(reward));
  EXPECT_EQ(win->txtBonusCollect->text, "+0% income");
  EXPECT_EQ(win->txtTotalCollect->text, std::to_string(reward));
  EXPECT_EQ(StoredCoins(), reward);

  // The arrow swings from upright; one full swing later it is upright again, in the x3 zone.
  ArrowSwing* swing = win->anim.get();
  ASSERT_TRUE(RunUntil(5.0f, [&] { return swing->elapsed() >= swing->period; }));
  const float expectedAngle = swing->AngleAt(swing->elapsed() + 1.0f / 60.0f);
  Tap(glm::vec2(540, 1000));
  ASSERT_FALSE(swing->enabled());
  EXPECT_EQ(win->lastZone(), ZoneOfAngle(std::fmod(expectedAngle + 360.0f, 360.0f)));
  EXPECT_EQ(win->lastZone(), TypeReward::X3);
  EXPECT_EQ(win->_reward, reward * 3);
  Tap(*win->OpenAds->gameObject().GetComponent<engine::Button>());
  videos.Finish(screens::ADS_S_COM_C);
  EXPECT_EQ(StoredCoins(), reward + reward * 3) << "the video paid the multiplied amount";

  // Level 2's home screen: the income step costs its table price, the runner step adds a member.
  NextLevel();
  ASSERT_EQ(world.activeScene().name(), "Lv2");
  ASSERT_TRUE(hud->isHome());
  Seconds(1.0f);
  const ItemLevel& table = GameMananger::Ins->cfgLevel;
  int coins = StoredCoins();
  Tap(*hud->mBtnInCome->gameObject().GetComponentInChildren<engine::Button>());
  EXPECT_EQ(StoredCoins(), coins - static_cast<int>(table.rewardIncomes[0].cost));
  EXPECT_EQ(PlayerPrefs::GetInt(GameMananger::KEY_Reward_Income, 0), 2);
  coins = StoredCoins();
  const int waiting = Members();
  Seconds(0.5f);
  Tap(*hud->mBtnRunner->gameObject().GetComponentInChildren<engine::Button>());
  EXPECT_EQ(StoredCoins(), coins - table.rewardRunner[0].cost);
  EXPECT_EQ(Members(), waiting + 1);

  // The shop: free coins by video, skin 0 bought, then worn.
  Tap(*hud->mBtnShop->gameObject().GetComponent<engine::Button>());
  PopupShop* shop = Panel<PopupShop>();
  ASSERT_TRUE(Showing<PopupShop>());
  Tap(*shop->mBtnAds);
  videos.Finish(screens::ADS_S_COM_C);
  coins = StoredCoins();
  ItemCharacter* first = shop->mListTab[0]->GetComponent<TabSkin>()->mListItem[0]->GetComponent<ItemCharacter>();
  const int price = first->mItem.cost;
  ASSERT_GE(coins, price);
  Tap(*first->mPrice->gameObject().GetComponent<engine::Button>());
  EXPECT_EQ(StoredCoins(), coins - price);
  Tap(*first);
  EXPECT_EQ(PrefData::CurSKin(), 0);
  Tap(*ButtonNamed(*shop, "mTop/Close"));
  Frames(2);
  EXPECT_TRUE(hud->isHome());
  EXPECT_TRUE(EveryMemberWears(0));

  // The timed reward, claimed when its countdown reaches zero.
  PopUpHome* home = PopUpHome::Ins.get();
  EXPECT_FALSE(home->btnRewardTime->interactable);
  GameMananger::Ins->time = GameMananger::Ins->timeClamp - 0.05f;
  Frames(6);
  ASSERT_TRUE(home->btnRewardTime->interactable);
  EXPECT_EQ(home->txtTime->text, "00:00");
  const TimeReward record = *TimeReward::FromJson(PlayerPrefs::GetString(GameMananger::KEY_Reward_Time));
  coins = StoredCoins();
  Tap(*home->btnRewardTime);
  EXPECT_EQ(StoredCoins(), coins + record.reward1);

  // Level 2: one more member at the start, the next win's bonus raised to the step bought.
  const int secondStart = Members();
  EXPECT_EQ(secondStart, firstStart + 1);
  WinLevel();
  win = Panel<PopupWinGame>();  // the popups of the level before went with its scene
  const int reward2 = CrowedCtrl::Ins->diamond + 150;
  const int bonus = static_cast<int>(table.rewardIncomes[0].bonus);
  EXPECT_EQ(win->txtBonusCollect->text, "+" + std::to_string(bonus) + "% income");
  EXPECT_EQ(win->txtTotalCollect->text, std::to_string(reward2 + reward2 * bonus / 100));
  Seconds(1.2f);
  Tap(glm::vec2(540, 1000));

  // Level 3: the skin is worn by every member; lost; the finger dragging on revives nothing.
  NextLevel();
  ASSERT_EQ(world.activeScene().name(), "Lv3");
  Seconds(1.0f);
  EXPECT_TRUE(EveryMemberWears(0));
  EXPECT_EQ(Members(), firstStart) << "runner upgrades last one level";
  DragToPlay();
  ASSERT_TRUE(RunUntil(60.0f, [&] { return Showing<PopupGameOver>(); })) << "the level is lost";
  int completions = 0;
  const int watch = GameMananger::actionCompleteGame.Add([&](int) { ++completions; });
  world.inputQueue().PointerDown({540, 700});
  for (int i = 0; i < 30; ++i) {
    world.inputQueue().PointerMove({540.0f + 4.0f * static_cast<float>(i), 700});
    Frames(1);
  }
  world.inputQueue().PointerUp({660, 700});
  Seconds(3.0f);
  GameMananger::actionCompleteGame.Remove(watch);
  EXPECT_FALSE(GameMananger::isAvailGame());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(AliveMembers(), 0);
  EXPECT_TRUE(Showing<PopupGameOver>());

  // Restart replays the same level.
  const int lv3Builds = builds["Lv3"];
  Tap(*ButtonNamed(*Panel<PopupGameOver>(), "Bottom/btnRestart"));
  Frames(3);
  EXPECT_EQ(world.activeScene().name(), "Lv3");
  EXPECT_EQ(builds["Lv3"], lv3Builds + 1);
  EXPECT_EQ(PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0), 3);
  EXPECT_TRUE(hud->isHome());
  EXPECT_GT(Members(), 0);
}

}  // namespace
