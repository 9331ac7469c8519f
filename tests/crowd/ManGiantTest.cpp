// The giant: its animations, its blows from the fight animation, and the final blow decision
// against a final boss (a test double of the boss's interface).
#include <glm/geometric.hpp>

#include "platform/graphics/Camera.h"
#include "CrowdFixture.h"
#include "audio/AudioMananger.h"
#include "audio/AudioManangerSetup.h"
#include "flow/content/SoundSetup.h"
#include "crowd/IObsBossFinal.h"
#include "crowd/ManGiant.h"
#include "platform/tween/Tweens.h"
#include "support/CaseNames.h"
#include "support/FinalBossDouble.h"

namespace crowd_test {
namespace {

using test_support::FinalBossDouble;

// Sets up a level with sound, an active giant and a boss double at z = 100, then lands blows
// through DealDamage or the fight animation. Results are read from the animator's parameters, the
// double's records, the playing sounds, the camera's tweens and the end events. The number of
// blows so far is the state that matters: two only make noise, and the third compares the healths
// and starts the camera flight. SetUp must build the level before it can take the giant from the
// crowd.
class GiantTest : public CrowdTest {
 protected:
  void SetUp() override {
    audio = CreateAudioMananger(GameSoundSetup());
    ASSERT_NE(audio, nullptr);
    Build();
    GameMananger::StartGame();  // shows the crowd's label, as the first drag does
    giant = Crowd().manGiant.get();
    ASSERT_NE(giant, nullptr);
    giant->gameObject().SetActive(true);
    engine::GameObject* object = engine::GameObject::Create("ObsBossFinal");
    object->transform().SetPosition({0.0f, 0.0f, 100.0f});
    boss = object->AddComponent<FinalBossDouble>();
    camera = &world.FindObjectOfType<CameraFollow>()->transform();
  }

  // Finds a source by its object's name, skipping null entries. A sound that has finished counts
  // as not playing, so the check has to follow soon after the blow.
  bool Playing(std::string_view name) const {
    for (const auto& source : audio->SoundGame)
      if (source && source->gameObject().name() == name && source->isPlaying()) return true;
    return false;
  }

  AudioMananger* audio = nullptr;
  ManGiant* giant = nullptr;
  FinalBossDouble* boss = nullptr;
  engine::Transform* camera = nullptr;
};

TEST_F(GiantTest, AnimationRequestsSetTheGiantsOwnParameters) {
  engine::Animator& body = *giant->animator;
  struct Case {
    TypeAnimLitte anim;
    const char* parameter;
  };
  for (const Case& c : {Case{TypeAnimLitte::Run, "Run"}, Case{TypeAnimLitte::Fight, "Fight"},
                        Case{TypeAnimLitte::Happy, "Happy"}, Case{TypeAnimLitte::Dead, "Die"}}) {
    // Checked before each request as well, so a parameter switched on by an earlier request would
    // show up.
    EXPECT_FALSE(body.GetBool(c.parameter)) << c.parameter;
    giant->PlayAmimation(c.anim);
    EXPECT_TRUE(body.GetBool(c.parameter)) << c.parameter;
  }
  giant->PlayAmimation(TypeAnimLitte::Idle);
  EXPECT_FALSE(body.GetBool("Run"));
  // Arm and Fly are requested only to see that they leave Run off.
  giant->PlayAmimation(TypeAnimLitte::Arm);
  giant->PlayAmimation(TypeAnimLitte::Fly);
  EXPECT_FALSE(body.GetBool("Run"));
}

TEST_F(GiantTest, TheFirstTwoBlowsOnlyMakeNoise) {
  giant->health = 50;
  giant->DealDamage(*boss);
  EXPECT_TRUE(Playing("TrapBoss 1"));
  giant->DealDamage(*boss);
  EXPECT_TRUE(Playing("TrapBoss 2"));
  // The count starts at 1 and goes up with each blow, so after two it stands at 3, matching the
  // sound of the next blow.
  EXPECT_EQ(giant->soundBossCount(), 3);
  EXPECT_TRUE(boss->anims.empty());
  EXPECT_FALSE(boss->victoryShown);
  // No tween on the camera means the final flight hasn't begun.
  EXPECT_EQ(engine::Tweens::CountOf(*camera), 0);
  EXPECT_FALSE(giant->animator->GetBool("Happy"));
}

struct BlowCase {
  int bossHealth;
  int giantHealth;
  bool giantWins;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BlowCase's namespace; a
// failure then reads "boss 10, giant 11".
void PrintTo(const BlowCase& c, std::ostream* out) { *out << "boss " << c.bossHealth << ", giant " << c.giantHealth; }

class FinalBlow : public GiantTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(FinalBlow, TheThirdBlowDecidesAndTiesGoToTheBoss) {
  // Created before the blows so that it sees each end event they lead to.
  EndWatch watch;
  boss->health = GetParam().bossHealth;
  giant->health = GetParam().giantHealth;
  for (int blow = 0; blow < 3; ++blow) giant->DealDamage(*boss);
  EXPECT_TRUE(Playing("TrapBoss 3"));
  EXPECT_EQ(engine::Tweens::CountOf(*camera), 2) << "a turn and a move";

  const bool won = GetParam().giantWins;
  ASSERT_EQ(boss->anims.size(), 1u);
  EXPECT_EQ(boss->anims[0], won ? TypeAnimObs::Death : TypeAnimObs::Happy);
  EXPECT_EQ(boss->labelHidden, won);
  EXPECT_EQ(boss->victoryShown, won);
  EXPECT_EQ(giant->animator->GetBool("Happy"), won);
  EXPECT_EQ(giant->animator->GetBool("Die"), !won);
  EXPECT_EQ(Playing("win"), won);
  EXPECT_EQ(Crowd().txtAmount->transform().parent()->gameObject().activeSelf(), won) << "the crowd's label holder";

  // The checks fall at 0.5, 1.1 and 3.2 seconds after the blow. The "die" sound is due at 1
  // second, between the first two, and the end of the level between the last two.
  Seconds(0.5f);
  EXPECT_FALSE(Playing("die"));
  Seconds(0.6f);
  EXPECT_EQ(Playing("die"), !won) << "a second after the blow";
  EXPECT_EQ(watch.completions + watch.gameOvers, 0) << "the level ends with the camera flight";
  Seconds(2.1f);
  EXPECT_EQ(watch.completions, won ? 1 : 0);
  EXPECT_EQ(watch.gameOvers, won ? 0 : 1);
  if (won) {
    EXPECT_EQ(watch.lastReward, 150);
  }

  // The flight ends looking at the winner from the loser's side, its feet and head on the picture.
  const engine::Camera* lens = camera->gameObject().GetComponent<engine::Camera>();
  ASSERT_NE(lens, nullptr);
  const glm::vec3 winner = won ? giant->transform().position() : boss->BossPosition();
  // The height of the winner's head above its feet: 1.8 units times the giant's scale, or 2 units
  // for the boss.
  const float height = won ? 1.8f * giant->transform().localScale().y : 2.0f;
  for (const glm::vec3& point : {winner, winner + glm::vec3(0.0f, height, 0.0f)}) {
    const glm::vec3 seen = lens->WorldToViewportPoint(point);
    // A positive z is in front of the camera. Viewport x and y run from 0 to 1 across the picture,
    // so these limits leave a margin of 5 percent on each side.
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_GT(seen.x, 0.05f);
    EXPECT_LT(seen.x, 0.95f);
    EXPECT_GT(seen.y, 0.05f);
    EXPECT_LT(seen.y, 0.95f);
  }
  EXPECT_EQ(camera->position().z > winner.z, won) << "the giant is seen from ahead, the boss from behind";
  // A yaw of 180 looks back along the track at the giant, and 0 looks forward at the boss.
  EXPECT_NEAR(camera->eulerAngles().y, won ? 180.0f : 0.0f, 1e-2f);
}

// A tie, the narrowest win and a clear loss: only a giant with strictly more health wins.
INSTANTIATE_TEST_SUITE_P(Health, FinalBlow,
                         ::testing::Values(BlowCase{10, 10, false}, BlowCase{10, 11, true}, BlowCase{10, 3, false}),
                         test_support::CaseName());

TEST_F(GiantTest, TheFightAnimationLandsBlowsUntilTheGiantIsHappy) {
  boss->health = 10;
  giant->health = 30;
  int blows = 0;
  // Counts each blow the animation lands and passes it on to DealDamage, which makes the decision.
  giant->actionDoDamage = [&] {
    ++blows;
    giant->DealDamage(*boss);
  };
  giant->PlayAmimation(TypeAnimLitte::Fight);
  // Longer than three blows need, so a fourth would be counted if the fight state didn't end.
  Seconds(6.0f);
  EXPECT_EQ(blows, 3) << "the third blow decides; Happy ends the fight state";
  EXPECT_EQ(giant->animator->currentStateName(), "Happy");
  // A single animation request to the boss shows that the outcome was decided once.
  EXPECT_EQ(boss->anims.size(), 1u);
}

TEST_F(GiantTest, ABlowWithoutAnActionDoesNothing) {
  EndWatch watch;
  // SetUp leaves actionDoDamage unset. Five calls are more than the three that would decide the
  // fight, yet the count must stay at its starting value of 1.
  for (int i = 0; i < 5; ++i) giant->DoDamage();
  EXPECT_EQ(giant->soundBossCount(), 1);
  EXPECT_EQ(watch.completions + watch.gameOvers, 0);
}

}  // namespace
}  // namespace crowd_test
