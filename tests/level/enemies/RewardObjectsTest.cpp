// The neutral crowd and the diamond machine: present only while a rewarded video can be shown,
// offered once per level, paid only for a video watched to the end.
#include <optional>
#include <string>
#include <vector>

#include "level/enemies/CrownAds.h"
#include "level/enemies/EnemyLevelFixture.h"
#include "level/enemies/ManAds.h"
#include "level/enemies/ObsMachineAds.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/CaseNames.h"

namespace enemy_test {
namespace {

// The tests find both notices by searching the captured log, so these texts have to match the
// logged ones.
constexpr const char* kNoVideo = "No reward videos, try again later!";
constexpr const char* kNotWatched = "You must watch full video to receive this reward.";

nlohmann::json RewardLevel() {
  return Objects({Entry("neutralCrowd", 30, {{"offset", 2.0}}),
                                  Entry("diamondMachine", 40, {{"offset", -2.0}})});
}

struct StatusCase {
  std::optional<int> status;  // none: no ad manager to ask
  bool shown;
};
// GoogleTest finds this overload through the namespace of StatusCase, so it has to stay beside the
// struct.
void PrintTo(const StatusCase& c, std::ostream* os) {
  if (c.status) *os << "status " << *c.status;
  else *os << "no ad manager";
}

class RewardStatus : public EnemyLevelTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(RewardStatus, DecidesWhetherTheRewardObjectsStandAtAll) {
  // The fake plugs itself in when constructed and cannot be copied, hence the optional and
  // emplace: left empty, no ad manager is plugged. It has to be in place before Build, because the
  // active states are read straight after.
  std::optional<FakeRewardAds> ads;
  if (GetParam().status) ads.emplace(*GetParam().status);
  engine::LogCapture log;
  Build(RewardLevel());
  CrownAds* crowd = Find<CrownAds>();
  ObsMachineAds* machine = Find<ObsMachineAds>();
  ASSERT_NE(crowd, nullptr);
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(crowd->gameObject().activeSelf(), GetParam().shown);
  EXPECT_EQ(machine->gameObject().activeSelf(), GetParam().shown);
  // activeInHierarchy also counts the parents, so an offer whose own flag is still on reads as
  // hidden under a hidden crowd.
  EXPECT_EQ(Find<ManAds>()->gameObject().activeInHierarchy(), GetParam().shown) << "the offer goes with its crowd";
  EXPECT_EQ(log.Contains(engine::LogLevel::Error, "reward status could not be asked"), !GetParam().status);
  // Hidden or not, both were set up.
  EXPECT_GE(Standing(*crowd), 8);
  EXPECT_GE(machine->diamond, 100);
}

// Only status 1 shows the objects. The values 0, -1 and 2 all hide them, so a test for non-zero or
// for above 0 would not do.
INSTANTIATE_TEST_SUITE_P(Statuses, RewardStatus,
                         ::testing::Values(StatusCase{1, true}, StatusCase{0, false}, StatusCase{-1, false},
                                           StatusCase{2, false},
                                           // A failed status call leaves the active state as it is.
                                           StatusCase{std::nullopt, true}),
                         test_support::CaseName());

TEST_F(EnemyLevelTest, TheNeutralCrowdHasEightToElevenGreyMembersInOneSkin) {
  FakeRewardAds ads(1);
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    // Seeded before Build, which draws the crowd's size, its skin and the machine's amount; each
    // seed gives the range checks another draw.
    world.random().Seed(seed);
    Build(RewardLevel());
    CrownAds* crowd = Find<CrownAds>();
    EXPECT_GE(Standing(*crowd), 8);
    EXPECT_LE(Standing(*crowd), 11);
    EXPECT_EQ(crowd->amountEnemy, Standing(*crowd));
    EXPECT_GE(crowd->skin(), 0);
    EXPECT_LE(crowd->skin(), 8);
    for (const engine::Ref<Man>& member : crowd->allMan) {
      EXPECT_EQ(member->shownSkin(), crowd->skin());
      EXPECT_EQ(member->meshRender->material->color(), glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    }
    ObsMachineAds* machine = Find<ObsMachineAds>();
    EXPECT_GE(machine->diamond, 100);
    EXPECT_LE(machine->diamond, 999);
    EXPECT_EQ(machine->txtDiamond->text, std::to_string(machine->diamond));
    // The old scene goes before the next round, so that Find cannot return this round's crowd or
    // machine; the step of 0 completes the change without game time passing.
    world.ReplaceScenes("Next", -1);
    world.Step(0.0f);
  }
}

class NeutralCrowdOffer : public EnemyLevelTest {
 protected:
  // A crowd of 5 runs into the offer in front of the neutral crowd.
  void Reach() {
    // The level number has to be stored before the offer is reached, since the analytics event
    // carries it as "Level 7".
    engine::PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, 7);
    Build(Objects({Entry("neutralCrowd", 20)}));
    neutral = Find<CrownAds>();
    // A copy of the list, taken before contact, lets the tests follow these members after they
    // have joined or died.
    recruits = neutral->allMan;
    GrowTo(5);
    ASSERT_TRUE(RunFor(5.0f, [&] { return ads.giftRequests > 0; }));
    EXPECT_EQ(ads.lastTypeInGame, -1);
    ASSERT_EQ(ads.events.size(), 1u);
    EXPECT_EQ(ads.events[0], std::make_pair(std::string("fir_rewarded_man"), std::string("Level 7")));
  }

  // As a member, the fake is plugged in before a test body calls Build. A test that wants a video
  // sets videoReady before Reach, because ShowGift reads it during the run.
  FakeRewardAds ads{1};
  engine::LogCapture log;
  CrownAds* neutral = nullptr;
  std::vector<engine::Ref<Man>> recruits;
};

TEST_F(NeutralCrowdOffer, AVideoWatchedToTheEndMakesItJoinAndPausesTheCrowd) {
  ads.videoReady = true;
  Reach();
  ads.Report(IAds::ADS_S_WILL_SHOW_C);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game stands still while the video plays";
  // Taken after the run-up, so the sum below does not rest on all five members having arrived.
  const int before = Count();
  ads.Report(IAds::ADS_S_COM_C);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Count(), before + static_cast<int>(recruits.size()));
  EXPECT_TRUE(Crowd().actionUpdate.IsSet()) << "the crowd pauses after the neutral crowd joins";
  const float at = CrowdDistance();
  // At 60 frames a second, 80 frames are 1.33 s, still inside the pause of 1.5 s; the 20 after
  // them make 1.67 s, just past it.
  Frames(80);
  EXPECT_EQ(CrowdDistance(), at);
  Frames(20);
  EXPECT_GT(CrowdDistance(), at) << "and runs on after 1.5 s";
  for (const engine::Ref<Man>& recruit : recruits) {
    ASSERT_TRUE(recruit);
    EXPECT_EQ(recruit->gameObject().layer(), Man::kLayer);
    EXPECT_NE(recruit->meshRender->material, Crowd().material) << "neutral recruits keep their own material";
  }
  Seconds(1.0f);
  EXPECT_EQ(Count(), before + static_cast<int>(recruits.size())) << "nobody dies";
}

// videoReady stays false here, so ShowGift counts the request and then refuses it. The offer must
// switch off on a refusal too, or each further member running through would ask again.
TEST_F(NeutralCrowdOffer, WithoutAVideoTheOfferIsSpentAndTheNoticeShown) {
  Reach();
  EXPECT_TRUE(log.Contains(kNoVideo));
  EXPECT_FALSE(Find<ManAds>()->activeObs);
  Seconds(0.5f);
  EXPECT_EQ(ads.giftRequests, 1) << "other members running through ask nothing";
}

TEST_F(NeutralCrowdOffer, AVideoClosedEarlyPaysNothing) {
  ads.videoReady = true;
  Reach();
  // Play reports the start first, which stops the clock, so a time scale of 1 afterwards shows
  // that an early close also sets it going again.
  ads.Play(IAds::ADS_S_NOT_COM_C);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(log.Contains(kNotWatched));
  for (const engine::Ref<Man>& member : recruits) {
    if (!member) continue;  // killed walking into the crowd it did not recruit
    EXPECT_NE(member->gameObject().layer(), Man::kLayer);
  }
}

// The counter starts at "250", so a payout shows as a higher label: a machine showing 100 would
// leave "350".
class DiamondMachineOffer : public EnemyLevelTest {
 protected:
  void Reach() {
    Build(Objects({Entry("diamondMachine", 20)}));
    Sounds();
    machine = Find<ObsMachineAds>();
    // Kept here because the machine is destroyed once it has paid and can no longer be asked.
    shown = machine->diamond;
    GrowTo(4);
    ASSERT_TRUE(RunFor(5.0f, [&] { return ads.giftRequests > 0; }));
    ASSERT_EQ(ads.events.size(), 1u);
    EXPECT_EQ(ads.events[0].first, "fir_rewarded_coin");
  }

  FakeRewardAds ads{1};
  engine::LogCapture log;
  level_test::CoinCounterDouble counter{"250"};
  // These two references bind to members of `counter`, so they have to be declared after it.
  const std::optional<std::string>& hudLabel = counter.label;
  const std::vector<level_test::CoinCounterDouble::Flight>& flights = counter.flights;
  // A Ref rather than a pointer, since the tests ask whether the machine still exists.
  engine::Ref<ObsMachineAds> machine;
  int shown = 0;
};

TEST_F(DiamondMachineOffer, AVideoWatchedToTheEndCreditsTheShownAmount) {
  ads.videoReady = true;
  Reach();
  const int diamondsBefore = Crowd().diamond;
  ads.Play(IAds::ADS_S_COM_C);
  EXPECT_EQ(Crowd().diamond, diamondsBefore + shown);
  EXPECT_EQ(hudLabel, std::to_string(250 + shown));
  EXPECT_EQ(flights[0].flight, CoinFlight::Burst);
  ASSERT_EQ(flights.size(), 1u);
  // The flight carries 10 whatever the machine shows, so the credited amount is checked separately
  // above.
  EXPECT_EQ(flights[0].amount, 10);
  EXPECT_EQ(flights[0].cost, 10);
  EXPECT_EQ(flights[0].target, glm::vec3(900.0f, 1800.0f, 0.0f));
  EXPECT_TRUE(Playing("CollectGem"));
  EXPECT_TRUE(log.Contains("Add Diamond"));
  Frames(1);
  EXPECT_FALSE(machine) << "the machine goes once it has paid";
}

TEST_F(DiamondMachineOffer, AVideoClosedEarlyOrMissingPaysNothing) {
  ads.videoReady = true;
  Reach();
  const int diamondsBefore = Crowd().diamond;
  ads.Play(IAds::ADS_S_NOT_COM_C);
  EXPECT_TRUE(log.Contains(kNotWatched));
  EXPECT_EQ(Crowd().diamond, diamondsBefore);
  EXPECT_EQ(hudLabel, "250");
  EXPECT_TRUE(flights.empty());
  EXPECT_TRUE(machine);
  // The machine stays in the level after an unpaid video, but its offer is spent.
  EXPECT_FALSE(machine->activeObs);
}

// The video outlives the machine that asked for it: the clock is stopped by the first report, and
// the second must start it again without touching the destroyed machine or paying anything.
TEST_F(DiamondMachineOffer, AnAnswerAfterTheMachineIsGoneStillGivesTheGameBack) {
  ads.videoReady = true;
  Reach();
  ads.Report(IAds::ADS_S_WILL_SHOW_C);
  engine::Destroy(&machine->gameObject());
  // A step of 0 completes the destruction while no game time passes.
  world.Step(0.0f);
  ASSERT_FALSE(machine);
  ads.Report(IAds::ADS_S_COM_C);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(flights.empty());
  EXPECT_EQ(hudLabel, "250");
}

}  // namespace
}  // namespace enemy_test
