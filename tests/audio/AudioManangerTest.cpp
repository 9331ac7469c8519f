/*
 * Exercises the sound manager through real requests and checks which sources play, how far they
 * have run and what the pools hold. A typical test calls Build, asks for sounds, advances game
 * time with Frames and reads the sources, the pool counts and `actionUpdate`. The on/off switch
 * lives in the preferences under "KeySound", separately from the active state of the `transSound`
 * holder, so the two can disagree until ActiveSound is called. Preferences must therefore be open,
 * and a stored value set, before Build. ButtonSound and SoundPlay are tested as callers that
 * depend on the manager or its switch.
 */
#include "audio/AudioMananger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioManangerSetup.h"
#include "flow/content/SoundSetup.h"
#include "audio/ButtonSound.h"
#include "audio/SoundPlay.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefTestSupport.h"
#include "support/WorldFixture.h"

using engine::AudioSourceComponent;
using engine::Debug;
using engine::GameObject;
using engine::LogCapture;
using engine::PlayerPrefs;

namespace {

// A world with real preferences in a fresh folder. Pools are small so their limits show.
class AudioManangerTest : public WorldFixture {
 protected:
  // The folder is fresh for each test, so no switch is stored until the test or Build writes one.
  // Opening it here lets a test body store a value before it calls Build.
  AudioManangerTest() {
    Debug::SetStderrEnabled(false);
    PlayerPrefs::Open(dir.path());
  }
  // This body runs before `dir` is destroyed, so the preferences are closed while their folder
  // still exists.
  ~AudioManangerTest() override {
    PlayerPrefs::Close();
    Debug::SetStderrEnabled(true);
  }

  // Starts from the game's own sound setup and overrides only the pool sizes. The same sizes
  // appear in kPooledSounds and as the bare 3 expected of `soundPop`, so a change here has to be
  // made there too.
  AudioMananger& Build() {
    AudioManangerSetup setup = GameSoundSetup();
    setup.initSoundDie = 2;
    setup.initSoundPop = 3;
    setup.initSoundJump = 2;
    setup.initSoundPopGem = 4;
    AudioMananger* manager = CreateAudioMananger(setup);
    EXPECT_NE(manager, nullptr);
    return *manager;
  }

  // The first SoundGame source named `name`.
  static AudioSourceComponent* Named(AudioMananger& manager, std::string_view name) {
    // Empty entries are skipped and list order decides between equal names, so a twin appended
    // later never hides the original.
    for (const auto& source : manager.SoundGame)
      if (source && source->gameObject().name() == name) return source.get();
    return nullptr;
  }

  // Every source under the holder playing `clip` (the pooled copies of one template).
  static int PlayingWithClip(AudioMananger& manager, const AudioSourceComponent& original) {
    // A copy is recognised by its template's clip and pitch together with the "(Clone)" name
    // ending. The ending keeps the template itself out of the count, and the pitch separates
    // templates that share a clip but play it at different speeds.
    std::vector<AudioSourceComponent*> sources;
    manager.transSound->GetComponentsInChildren(sources, true);
    int playing = 0;
    for (const AudioSourceComponent* s : sources)
      if (s->clip() == original.clip() && s->pitch() == original.pitch() && s->isPlaying() &&
          s->gameObject().name().ends_with("(Clone)"))
        ++playing;
    return playing;
  }

  // Flags come in list order, so {false, true, false} means that only the second loop plays.
  static std::vector<bool> FootStepsPlaying(AudioMananger& manager) {
    std::vector<bool> playing;
    for (const auto& loop : manager.soundFootStep) playing.push_back(loop->isPlaying());
    return playing;
  }

  // Looks at named sounds, pooled copies and footstep loops alike, as long as they sit under the
  // holder.
  static bool AnythingPlays(AudioMananger& manager) {
    std::vector<AudioSourceComponent*> sources;
    manager.transSound->GetComponentsInChildren(sources, true);
    for (const AudioSourceComponent* s : sources)
      if (s->isPlaying()) return true;
    return false;
  }

  ::test_support::TempDir dir;
};

// One of the four pooled sounds: how to request it and where its copies come from.
struct PooledSound {
  const char* name;
  // Pointers to members let one loop run the same steps on all four sounds, as in
  // (manager.*pooled.play)().
  void (AudioMananger::*play)();
  SoundQueue AudioMananger::*pool;
  AudioMananger::Source AudioMananger::*original;
  // Has to equal the size Build sets for the same pool, because the tests use it to work out how
  // many requests exhaust the pool.
  int size;  // as built by the fixture
};

// The field names do not pair up by themselves: PlaySoundDie draws on `soundPop`, while `soundDie`
// serves PlaySoundDieTrap.
const PooledSound kPooledSounds[] = {
    {"member death", &AudioMananger::PlaySoundDie, &AudioMananger::soundPop, &AudioMananger::sound, 3},
    {"trap death", &AudioMananger::PlaySoundDieTrap, &AudioMananger::soundDie, &AudioMananger::soundTrapDie, 2},
    {"diamond", &AudioMananger::PlaySoundDiamond, &AudioMananger::allSoundPopGem, &AudioMananger::soundGem, 4},
    {"jump", &AudioMananger::PlaySoundJump, &AudioMananger::allSoundJump, &AudioMananger::soundJump, 2},
};

}  // namespace

// --- Creation and the switch -----------------------------------------------------------------

TEST_F(AudioManangerTest, AFirstStartStoresSoundOnAndTheManagerOutlivesSceneLoads) {
  ASSERT_FALSE(PlayerPrefs::HasKey("KeySound"));
  AudioMananger& manager = Build();
  EXPECT_EQ(AudioMananger::Ins, &manager);
  // The fallback of -1 tells a key that was never written from a stored 0 or 1.
  EXPECT_EQ(PlayerPrefs::GetInt("KeySound", -1), 1);
  EXPECT_TRUE(manager.isSound());
  EXPECT_TRUE(manager.transSound->activeInHierarchy());
  EXPECT_EQ(manager.SoundGame.size(), GameSoundNames().size());
  for (std::string_view name : GameSoundNames()) {
    AudioSourceComponent* source = Named(manager, name);
    ASSERT_NE(source, nullptr) << name;
    EXPECT_NE(source->clip(), nullptr) << name;
  }

  // The Ref turns false if its object is destroyed, so survival of the scene change can be
  // asserted before `manager` is used again.
  engine::Ref<AudioMananger> kept(&manager);
  world.ReplaceScenes("Lv1", 1);
  ASSERT_TRUE(kept);
  EXPECT_EQ(AudioMananger::Ins, &manager);
  EXPECT_EQ(manager.soundPop.Count(), 3u);
  manager.PlaySoundDie();
  EXPECT_EQ(PlayingWithClip(manager, *manager.sound), 1);
}

TEST_F(AudioManangerTest, ASecondManagerDestroysItselfAndTheFirstKeepsWorking) {
  AudioMananger& first = Build();
  // Outside a frame, then from inside a frame (a component's Update).
  engine::Ref<GameObject> outside(GameObject::Create("AudioMananger 2"));
  outside->AddComponent<AudioMananger>();
  EXPECT_FALSE(outside);  // outside a frame it is gone once its creation hooks have returned
  struct Spawner : engine::Component {
    ENGINE_COMPONENT(Spawner)
   public:
    // Remembers the object across frames, so Update creates it only once.
    engine::Ref<GameObject> made;
    void Update() override {
      if (!made) made = GameObject::Create("AudioMananger 3");
      if (!made->GetComponent<AudioMananger>()) made->AddComponent<AudioMananger>();
    }
  };
  auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
  Frames(1);
  // Copied out first, because `made` belongs to the spawner and goes away with it.
  engine::Ref<GameObject> inside = spawner->made;
  Destroy(spawner);
  Frames(1);

  EXPECT_FALSE(outside);
  EXPECT_FALSE(inside);
  EXPECT_EQ(AudioMananger::Ins, &first);
  first.PlaySound("btn");
  EXPECT_TRUE(Named(first, "btn")->isPlaying());
}

TEST_F(AudioManangerTest, AStoredOffSilencesEveryRequestIncludingFootsteps) {
  // Stored before Build, since the manager decides at creation whether its holder starts active.
  PlayerPrefs::SetInt("KeySound", 0);
  AudioMananger& manager = Build();
  EXPECT_EQ(PlayerPrefs::GetInt("KeySound", -1), 0);
  EXPECT_FALSE(manager.transSound->activeSelf());

  manager.PlaySound("PortRight");
  for (const PooledSound& pooled : kPooledSounds) (manager.*pooled.play)();
  manager.PlayFootStep(100);
  manager.IPlaySound(0.0f, "win");
  Frames(2);
  EXPECT_FALSE(AnythingPlays(manager));
  // With no pending returns and a full pool, the refused requests took no copy at all.
  EXPECT_TRUE(manager.actionUpdate.empty());
  EXPECT_EQ(manager.soundPop.Count(), 3u);
}

TEST_F(AudioManangerTest, SwitchedOffPauseRequestsLeavePlayingSoundsAlone) {
  AudioMananger& manager = Build();
  manager.PlaySound("DieByBoss");
  manager.PlayFootStep(1);
  Frames(3);
  // ChangeSound writes only the stored switch; silencing the holder is left to ActiveSound.
  manager.ChangeSound();  // off, not yet applied: the holder stays active
  ASSERT_FALSE(manager.isSound());
  ASSERT_TRUE(manager.transSound->activeSelf());
  manager.PauseSound("DieByBoss");
  manager.PauseFootStep();
  EXPECT_TRUE(Named(manager, "DieByBoss")->isPlaying());
  // PauseSound would rewind to 0, so a time above 0 shows that the request was dropped before it
  // touched the source.
  EXPECT_GT(Named(manager, "DieByBoss")->time(), 0.0);
  EXPECT_EQ(FootStepsPlaying(manager), (std::vector<bool>{true, false, false}));

  manager.ActiveSound(manager.isSound());  // what the settings popup does next
  EXPECT_FALSE(manager.transSound->activeSelf());
}

TEST_F(AudioManangerTest, TheSwitchFlipsAndIsStoredAcrossRuns) {
  {
    AudioMananger& manager = Build();
    manager.ChangeSound();
    EXPECT_FALSE(AudioMananger::isSound());
  }
  // Closing and reopening makes the next read come from what was stored in the folder, as in a new
  // run.
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("KeySound", -1), 0);
  AudioMananger::ChangeSound();
  EXPECT_EQ(PlayerPrefs::GetInt("KeySound", -1), 1);

  // Any value other than 1 is off, and flips to 1.
  PlayerPrefs::SetInt("KeySound", 7);
  EXPECT_FALSE(AudioMananger::isSound());
  AudioMananger::ChangeSound();
  EXPECT_EQ(PlayerPrefs::GetInt("KeySound", -1), 1);
}

TEST_F(AudioManangerTest, ANewRunStartsSilencedWhenTheStoredSwitchIsOff) {
  PlayerPrefs::SetInt("KeySound", 0);
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  AudioMananger& manager = Build();
  EXPECT_FALSE(manager.transSound->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("KeySound", -1), 0);  // not overwritten by the first-start rule
}

// --- Named sounds ----------------------------------------------------------------------------

TEST_F(AudioManangerTest, ARepeatedRequestRestartsTheSoundExceptCollectGem) {
  AudioMananger& manager = Build();
  for (const char* name : {"PortRight", "CollectGem"}) {
    SCOPED_TRACE(name);
    AudioSourceComponent* source = Named(manager, name);
    // The clip must outlast the wait below: 7 frames at 60 a second are about 0.12 s, past the
    // 0.05 s asked for and short of 0.2 s.
    ASSERT_GT(source->clip()->Length(), 0.2);
    manager.PlaySound(name);
    Frames(1 + 6);
    const double reached = source->time();
    ASSERT_GT(reached, 0.05);
    manager.PlaySound(name);
    EXPECT_TRUE(source->isPlaying());
    // No frame passes between the two requests, so the times compare exactly: CollectGem plays on
    // from where it was, the other sound is back at 0.
    if (std::string_view(name) == "CollectGem") EXPECT_EQ(source->time(), reached);
    else EXPECT_EQ(source->time(), 0.0);
  }
}

TEST_F(AudioManangerTest, EveryMatchingSourcePlaysAndUnknownNamesPlayNothing) {
  AudioMananger& manager = Build();
  // Shares the name "btn" with a source already in the list, so one request has two matches.
  auto* twin = GameObject::Create("btn", &manager.transSound->transform())
                   ->AddComponent<AudioSourceComponent>(engine::SoundLibrary::Find("btn"));
  manager.SoundGame.emplace_back(twin);

  // A name has to match whole and in the same case: "Btn" does not find "btn", and an empty name
  // finds nothing.
  for (const char* unknown : {"nope", "TrapBoss ", "TrapBoss 5", "Btn", ""}) manager.PlaySound(unknown);
  EXPECT_FALSE(AnythingPlays(manager));

  manager.PlaySound("btn");
  EXPECT_TRUE(Named(manager, "btn")->isPlaying());
  EXPECT_TRUE(twin->isPlaying());
  EXPECT_FALSE(Named(manager, "x")->isPlaying());
}

TEST_F(AudioManangerTest, PauseSoundRewindsAndHoldsEveryMatchingSource) {
  AudioMananger& manager = Build();
  manager.PlaySound("Down");
  Frames(10);
  AudioSourceComponent* source = Named(manager, "Down");
  ASSERT_GT(source->time(), 0.0);
  manager.PauseSound("Down");
  EXPECT_FALSE(source->isPlaying());
  // Unlike a plain pause, the position is lost: the source is held at 0, and the frames below show
  // that it does not creep forward.
  EXPECT_TRUE(source->isPaused());
  EXPECT_EQ(source->time(), 0.0);
  Frames(5);
  EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioManangerTest, ADelayedSoundWaitsForGameTimeAndReadsTheSwitchWhenItPlays) {
  AudioMananger& manager = Build();
  AudioSourceComponent* die = Named(manager, "die");
  manager.IPlaySound(1.0f, "die");
  Frames(30);
  engine::Time::SetTimeScale(0.0f);  // a frozen game does not count down
  Frames(120);
  engine::Time::SetTimeScale(1.0f);
  // Only frames at time scale 1 count: 30 + 26 = 56 frames are about 0.93 s, still short of the
  // delay. Six more make 62, about 1.03 s.
  Frames(26);
  EXPECT_FALSE(die->isPlaying());
  Frames(6);  // one second of game time has now passed, give or take a frame
  EXPECT_TRUE(die->isPlaying());

  die->Stop();
  manager.IPlaySound(0.5f, "die");
  Frames(10);
  // Switched off while the delay is running. The 50 frames in total, about 0.83 s, outlast the 0.5
  // s delay, so the sound came due and was refused at that moment.
  manager.ChangeSound();
  Frames(40);
  EXPECT_FALSE(die->isPlaying());

  manager.ChangeSound();
  manager.IPlaySound(0.0f, "die");  // no delay: at once
  EXPECT_TRUE(die->isPlaying());
}

// --- Pools -----------------------------------------------------------------------------------

TEST_F(AudioManangerTest, APoolSoundsAtMostItsSizeAndTakesItsCopiesBackWhenTheyEnd) {
  AudioMananger& manager = Build();
  for (const PooledSound& pooled : kPooledSounds) {
    SCOPED_TRACE(pooled.name);
    SoundQueue& pool = manager.*pooled.pool;
    const AudioSourceComponent& original = *(manager.*pooled.original);
    ASSERT_EQ(pool.Count(), static_cast<size_t>(pooled.size));

    // Asks once more than the pool holds: with size 3 there are four requests, and the last finds
    // the pool empty and plays nothing.
    for (int i = 0; i <= pooled.size; ++i) (manager.*pooled.play)();
    EXPECT_EQ(PlayingWithClip(manager, original), pooled.size);
    EXPECT_TRUE(pool.IsEmpty());
    // Each copy in use has one entry here, which puts it back in the pool when its sound ends.
    EXPECT_EQ(manager.actionUpdate.size(), static_cast<size_t>(pooled.size));

    // Pitch shortens the playing time: a 1 s clip at pitch 2 lasts 30 frames, so 33 are run. The
    // extra three cover the starting frame and rounding.
    Frames(1 + static_cast<int>(original.clip()->Length() / original.pitch() * 60.0) + 2);
    EXPECT_EQ(PlayingWithClip(manager, original), 0);
    EXPECT_EQ(pool.Count(), static_cast<size_t>(pooled.size));
    EXPECT_TRUE(manager.actionUpdate.empty());

    (manager.*pooled.play)();
    // A returned copy has to be playable again, not merely counted.
    EXPECT_EQ(PlayingWithClip(manager, original), 1);
    Frames(60);
  }
}

TEST_F(AudioManangerTest, TrapDeathsAreLoggedEvenWhenSilent) {
  AudioMananger& manager = Build();
  LogCapture log;
  manager.PlaySoundDieTrap();
  manager.ChangeSound();
  manager.PlaySoundDieTrap();
  // One request came with sound on and one with it off, so the log line does not depend on the
  // switch.
  EXPECT_EQ(log.Count("Die Trap"), 2);
}

TEST_F(AudioManangerTest, DestroyedCopiesLeaveThePoolAndAPlayingOneIsNotLost) {
  AudioMananger& manager = Build();
  SoundQueue& pool = manager.soundPop;  // 3 copies
  // The queue still holds an entry for the destroyed copy, at the front, where the next request
  // takes it.
  Destroy(&pool.Peek(0)->gameObject());
  manager.PlaySoundDie();  // takes the destroyed copy: dropped, nothing plays
  EXPECT_EQ(PlayingWithClip(manager, *manager.sound), 0);
  EXPECT_EQ(pool.Count(), 2u);

  // A copy started behind the pool's back is not restarted, and comes back when it ends.
  AudioSourceComponent* busy = pool.Peek(0);
  // Played directly, so the copy is busy while the pool still lists it as free.
  busy->Play();
  Frames(3);
  const double reached = busy->time();
  manager.PlaySoundDie();
  EXPECT_EQ(busy->time(), reached);
  EXPECT_EQ(PlayingWithClip(manager, *manager.sound), 1);
  // The busy copy was taken from the queue although it was not restarted. Its return is scheduled
  // all the same, which brings the count back to 2 below.
  EXPECT_EQ(pool.Count(), 1u);
  Frames(60);
  EXPECT_EQ(pool.Count(), 2u);
}

// --- Footsteps -------------------------------------------------------------------------------

TEST_F(AudioManangerTest, TheFootstepLoopFollowsTheCrowdSize) {
  AudioMananger& manager = Build();
  struct Case {
    int countMan;
    std::vector<bool> playing;
  };
  // Sizes up to 1, zero and negatives included, choose the first loop, 2 and 3 the second, and 4
  // or more the third. Neighbouring cases choose different loops, so each step also checks that
  // the previous loop was stopped.
  const Case cases[] = {
      {100, {false, false, true}}, {1, {true, false, false}}, {3, {false, true, false}},
      {4, {false, false, true}},   {0, {true, false, false}}, {2, {false, true, false}},
      {-5, {true, false, false}},
  };
  for (const Case& c : cases) {
    manager.PlayFootStep(c.countMan);
    EXPECT_EQ(FootStepsPlaying(manager), c.playing) << "countMan " << c.countMan;
    Frames(2);
  }
  manager.PauseFootStep();
  EXPECT_EQ(FootStepsPlaying(manager), (std::vector<bool>{false, false, false}));
}

TEST_F(AudioManangerTest, AskingForTheLoopAlreadyPlayingChangesNothing) {
  AudioMananger& manager = Build();
  manager.PlayFootStep(100);
  Frames(1 + 40);  // past the 0.5 s loop point: the loop wrapped and plays on
  AudioSourceComponent* crowd = manager.soundFootStep[2].get();
  const double reached = crowd->time();
  const uint32_t cue = crowd->source().Cue();
  // 50 and 100 both choose the third loop, so this request must leave it running without a
  // restart.
  manager.PlayFootStep(50);
  EXPECT_TRUE(crowd->isPlaying());
  EXPECT_EQ(crowd->time(), reached);
  EXPECT_EQ(crowd->source().Cue(), cue);
}

TEST_F(AudioManangerTest, AFootstepListWithoutThreeLoopsIsReportedAndStaysSilent) {
  LogCapture log;
  GameObject* root = GameObject::Create("AudioMananger");
  // Kept inactive while the fields are filled in, so that the manager's start-up check runs at
  // SetActive(true) and sees the two loops.
  root->SetActive(false);
  auto* manager = root->AddComponent<AudioMananger>();
  GameObject* holder = GameObject::Create("Sounds", &root->transform());
  manager->transSound = holder;
  for (const char* clip : {"footstep1", "footstep2"}) {
    auto* loop = GameObject::Create(clip, &holder->transform())
                     ->AddComponent<AudioSourceComponent>(engine::SoundLibrary::Find(clip));
    manager->soundFootStep.emplace_back(loop);
  }
  root->SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "soundFootStep holds 2"));
  // Even the sizes whose loops are present stay silent: the list is used only when it has all
  // three.
  manager->PlayFootStep(1);
  manager->PlayFootStep(2);
  EXPECT_FALSE(manager->soundFootStep[0]->isPlaying());
  EXPECT_FALSE(manager->soundFootStep[1]->isPlaying());
}

// --- Silencing -------------------------------------------------------------------------------

TEST_F(AudioManangerTest, ActiveSoundHoldsEverythingUnderTheHolderAndRestoresIt) {
  AudioMananger& manager = Build();
  manager.PlayFootStep(1);
  manager.PlaySoundDie();
  Frames(1 + 4);
  AudioSourceComponent* steps = manager.soundFootStep[0].get();
  const double reached = steps->time();

  manager.ActiveSound(false);
  Frames(120);
  // Deactivating the holder freezes the position but leaves the source marked as playing, which
  // lets it resume from the same place.
  EXPECT_EQ(steps->time(), reached);
  EXPECT_TRUE(steps->isPlaying());
  // The 120 frames are two seconds, yet the copy's return is still pending: it waits for the sound
  // to end, not for a fixed time.
  EXPECT_EQ(manager.actionUpdate.size(), 1u);  // the held death sound is not back yet
  EXPECT_TRUE(manager.isSound());              // the stored switch is untouched

  manager.ActiveSound(true);
  Frames(1 + 3);
  EXPECT_GT(steps->time(), reached);
  Frames(60);
  EXPECT_TRUE(manager.actionUpdate.empty());
  EXPECT_EQ(manager.soundPop.Count(), 3u);
}

TEST_F(AudioManangerTest, SoundPlayKeepsItsSourceActiveOnlyWhileSoundIsOn) {
  AudioMananger& manager = Build();
  auto* hammer = GameObject::Create("hammer sound")
                     ->AddComponent<AudioSourceComponent>(engine::SoundLibrary::Find("pop"));
  GameObject* owner = GameObject::Create("hammer");
  // Inactive until `audio` is set, so SoundPlay first runs with its source in place.
  owner->SetActive(false);
  owner->AddComponent<SoundPlay>()->audio = hammer;
  manager.ChangeSound();
  owner->SetActive(true);  // created while sound is off
  EXPECT_FALSE(hammer->gameObject().activeSelf());

  manager.ChangeSound();
  // SoundPlay picks up a changed switch on the next frame. It sits on `owner`, not on the source's
  // object, so it keeps running while that object is inactive.
  Frames(1);
  EXPECT_TRUE(hammer->gameObject().activeSelf());

  manager.ChangeSound();
  Frames(1);
  EXPECT_FALSE(hammer->gameObject().activeSelf());
  manager.ChangeSound();
  Frames(1);
  EXPECT_TRUE(hammer->gameObject().activeSelf());
}

TEST_F(AudioManangerTest, AClickedButtonPlaysItsSound) {
  AudioMananger& manager = Build();
  auto* button = GameObject::Create("shop")->AddComponent<ButtonSound>("BuySuc");
  engine::PointerEventData click;
  // The button is given only a sound name and has to find the manager by itself.
  button->OnPointerClick(click);
  EXPECT_TRUE(Named(manager, "BuySuc")->isPlaying());
  EXPECT_FALSE(Named(manager, "BuyFail")->isPlaying());
}

TEST(ButtonSoundTest, AClickWithNoManagerIsReportedAndDropped) {
  // A bare world without the fixture, so no manager is built and the click has nobody to pass its
  // sound to.
  engine::World world;
  LogCapture log;
  auto* button = GameObject::Create("shop")->AddComponent<ButtonSound>("btn");
  engine::PointerEventData click;
  button->OnPointerClick(click);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no AudioMananger"));
}
