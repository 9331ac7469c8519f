/*
 * Runs tweens on transforms, plain values and rect positions through the world's frame loop and
 * checks where they stand at given frames. A call on Tweens starts the motion and returns a
 * handle, which sets options and can stop it; the world's TweenSystem steps the running tweens and
 * calls their completion callbacks. Much of the file covers what callbacks and destruction may do
 * while tweens are being stepped, and handles whose tween is gone. Times are chosen as whole
 * frames at 60 per second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class TweenTest : public WorldFixture {
 protected:
  // The object belongs to the world, so the reference is good only until that object is destroyed.
  Transform& Make(const char* name = "Box", const glm::vec3& at = glm::vec3(0.0f)) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(at);
    return object->transform();
  }
  TweenSystem& tweens() { return TweenSystem::Of(world); }
};

TEST_F(TweenTest, ReachesTheTargetExactlyAtTheDuration) {
  Transform& box = Make("Box", glm::vec3(1.0f, 2.0f, 3.0f));
  // Most of these decimals have no exact binary form, so computing start + (end - start) at the
  // end could miss them by a rounding step.
  const glm::vec3 end(4.1f, -7.3f, 0.7f);
  Tween tween = Tweens::Move(box, end, 1.0f);
  Frames(59);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_NE(box.position(), end);
  Frames(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(box.position(), end) << "exactly, not nearly";
  EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, EaseShapesTheProgressAndOutQuadIsTheDefault) {
  struct Case {
    // When false, the ease below serves only to label a failure.
    bool setEase;
    Ease ease;
    float half;  // progress at half the duration
  };
  // The first case sets no ease: the default is OutQuad.
  for (const Case& k : {Case{false, Ease::Linear, 0.75f}, Case{true, Ease::OutQuad, 0.75f},
                        Case{true, Ease::Linear, 0.5f}, Case{true, Ease::InQuad, 0.25f}}) {
    Transform& box = Make();
    Tween tween = Tweens::LocalMove(box, glm::vec3(10.0f, 0.0f, 0.0f), 1.0f);
    // Skipped in the first case, which must then reach 0.75 of the way at half time, as OutQuad
    // does: 1 - 0.5^2.
    if (k.setEase) tween.SetEase(k.ease);
    Frames(30);
    EXPECT_NEAR(box.localPosition().x, 10.0f * k.half, 1e-3f) << "ease " << static_cast<int>(k.ease);
    Frames(30);
    EXPECT_EQ(box.localPosition().x, 10.0f);
  }
}

TEST_F(TweenTest, DelayIsWaitedOutAndTheStartIsReadWhenItEnds) {
  Transform& box = Make();
  bool done = false;
  Tweens::Move(box, glm::vec3(0.0f, 0.0f, 10.0f), 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
    done = true;
  });
  // Half of the 0.5 s delay, so the box has not moved yet.
  Frames(15);
  EXPECT_EQ(box.position(), glm::vec3(0.0f));
  box.SetPosition(glm::vec3(0.0f, 0.0f, 4.0f));  // moved during the delay: the tween starts here
  Frames(15);
  EXPECT_NEAR(box.position().z, 4.0f, 1e-4f) << "started at 0.5 s from where the box stood then";
  Frames(15);
  // Half way from the new start: 4 + (10 - 4) * 0.5 = 7. A start read when the tween was made
  // would give 5.
  EXPECT_NEAR(box.position().z, 7.0f, 1e-3f);
  EXPECT_FALSE(done);
  Frames(15);
  EXPECT_EQ(box.position().z, 10.0f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheTimeScaleIsZeroAndScaledOneWaits) {
  Transform& popup = Make("Popup");
  Transform& world_object = Make("Coin");
  popup.SetLocalScale(glm::vec3(0.0f));
  // SetUpdate(true) puts this tween on unscaled time; the next one stays on game time.
  Tween ui = Tweens::Scale(popup, 1.0f, 0.3f).SetUpdate(true);
  Tween game = Tweens::Scale(world_object, 2.0f, 0.3f);
  Time::SetTimeScale(0.0f);
  // 18 frames are the full 0.3 s, so the popup finishes while the coin has not begun to grow.
  Frames(18);
  EXPECT_FALSE(ui.IsActive());
  EXPECT_EQ(popup.localScale(), glm::vec3(1.0f));
  EXPECT_TRUE(game.IsActive());
  EXPECT_EQ(world_object.localScale(), glm::vec3(1.0f));
  Time::SetTimeScale(1.0f);
  Frames(18);
  EXPECT_EQ(world_object.localScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  int completions = 0;
  Tween ta = Tweens::LocalMove(a, glm::vec3(10.0f), 1.0f).OnComplete([&] { ++completions; });
  Tween tb = Tweens::LocalMove(b, glm::vec3(10.0f), 1.0f).OnComplete([&] { ++completions; });
  Frames(20);
  const glm::vec3 stopped = a.localPosition();
  ta.Kill();
  // Completing by Kill writes the end value and calls the callback at once, without waiting for a
  // frame.
  tb.Kill(/*complete=*/true);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_EQ(b.localPosition(), glm::vec3(10.0f));
  EXPECT_EQ(completions, 1);
  // Long enough for the first tween to have finished had it still been running.
  Frames(60);
  EXPECT_EQ(a.localPosition(), stopped);
  EXPECT_EQ(completions, 1);
  ta.Kill(true);  // a stale handle does nothing
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  Tweens::LocalMove(a, glm::vec3(5.0f), 1.0f);
  Tweens::Scale(a, 3.0f, 1.0f);
  Tween other = Tweens::LocalMove(b, glm::vec3(5.0f), 1.0f);
  float value = 0.0f;
  GameObject* owner = GameObject::Create("Owner");
  // A value tween has no transform of its own; the owner passed last is what lets it be found and
  // killed by target.
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, owner);
  EXPECT_EQ(Tweens::CountOf(a), 2);
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_EQ(Tweens::Kill(owner), 1);
  EXPECT_EQ(Tweens::CountOf(a), 0);
  EXPECT_TRUE(other.IsActive());
  Frames(60);
  // Killed before any frame ran, so neither the box nor the value ever left its start.
  EXPECT_EQ(a.localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(b.localPosition(), glm::vec3(5.0f));
}

// The panel pop: scale past the size, then back, chained from the completion callback.
TEST_F(TweenTest, OnCompleteMayStartTheNextTween) {
  Transform& panel = Make("Panel");
  panel.SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
  std::vector<float> ends;
  Tweens::Scale(panel, glm::vec3(1.2f, 1.2f, 1.0f), 0.3f).SetUpdate(true).OnComplete([&] {
    // The end value is already written when the callback runs, so the recorded size is the full
    // 1.2.
    ends.push_back(panel.localScale().x);
    Tweens::Scale(panel, glm::vec3(1.0f), 0.3f).SetUpdate(true).OnComplete([&] {
      ends.push_back(panel.localScale().x);
    });
  });
  // Both stages run on unscaled time; on game time neither would move from here on.
  Time::SetTimeScale(0.0f);
  Frames(18);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FLOAT_EQ(ends[0], 1.2f);
  EXPECT_EQ(panel.localScale().x, 1.2f) << "the second tween starts on the next frame";
  Frames(18);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(panel.localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, OnCompleteMayKillItselfAndOtherTweensOfTheSameStep) {
  Transform& a = Make("A");
  Transform& later = Make("Later");
  Transform& victim = Make("Victim");
  // The handles are declared first so that the callback can capture them by reference; it runs
  // only in a later frame, after the three have been assigned.
  Tween self;
  Tween laterTween;
  Tween victimTween;
  int lateCompletions = 0;
  self = Tweens::LocalMove(a, glm::vec3(1.0f), 0.1f).OnComplete([&] {
    self.Kill(true);                           // already finishing: no second call
    Tweens::Kill(victim);                      // stepped after this one in the same frame
    laterTween.Kill(true);                     // completes at once
    Tweens::LocalMove(a, glm::vec3(2.0f), 0.1f);  // a fresh tween on the same target
  });
  laterTween = Tweens::LocalMove(later, glm::vec3(3.0f), 1.0f).OnComplete([&] { ++lateCompletions; });
  victimTween = Tweens::LocalMove(victim, glm::vec3(4.0f), 0.5f);
  Seconds(0.1f);
  EXPECT_FALSE(victimTween.IsActive());
  EXPECT_EQ(later.localPosition(), glm::vec3(3.0f));
  // The second tween was completed from the callback of the first, and its own turn in that step
  // must not complete it again.
  EXPECT_EQ(lateCompletions, 1);
  // The victim had moved for a few frames before it was killed, so its place is recorded rather
  // than assumed to be the origin.
  const glm::vec3 victimStop = victim.localPosition();
  // Twice the length of the tween started in the callback, which begins on a later frame.
  Seconds(0.2f);
  EXPECT_EQ(a.localPosition(), glm::vec3(2.0f));
  EXPECT_EQ(victim.localPosition(), victimStop);
  EXPECT_EQ(tweens().runningCount(), 0u);
}

// State captured by a callback is released when the killed tween's slot is freed; its
// destructor may itself start and kill tweens.
TEST_F(TweenTest, CapturedStateReleasedWithATweenMayStartAndKillTweens) {
  struct Releaser {
    std::function<void()> onRelease;
    // onRelease must be set before the last owner lets go: calling an empty std::function throws,
    // and an exception leaving a destructor ends the program.
    ~Releaser() { onRelease(); }
  };
  Transform& a = Make("A");
  Transform& b = Make("B");
  Tween other = Tweens::LocalMove(b, glm::vec3(9.0f), 5.0f);
  Tween started;
  auto releaser = std::make_shared<Releaser>();
  releaser->onRelease = [&] {
    other.Kill();
    started = Tweens::LocalMove(a, glm::vec3(3.0f), 0.1f);
  };
  // Moving the pointer in leaves the callback as its sole owner; a copy kept here would put the
  // release off until the end of the test.
  Tween holder = Tweens::LocalMove(a, glm::vec3(1.0f), 0.1f).OnComplete([keep = std::move(releaser)] {});
  // The captured state goes during this call, so one tween is killed and another started while
  // Kill is still at work. The tween system must not rely on its slots staying unchanged across
  // that release.
  holder.Kill();
  EXPECT_FALSE(other.IsActive());
  EXPECT_TRUE(started.IsActive());
  Seconds(0.2f);
  EXPECT_EQ(a.localPosition(), glm::vec3(3.0f));
  EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, TargetDestroyedMidTweenStopsQuietly) {
  Transform& box = Make();
  bool completed = false;
  Tween tween = Tweens::Move(box, glm::vec3(5.0f), 1.0f).OnComplete([&] { completed = true; });
  float value = 0.0f;
  GameObject* owner = GameObject::Create("Owner");
  Tween linked = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, owner);
  Frames(10);
  // Outside a frame this frees the object at once, so box must not be used from here on.
  Destroy(&box.gameObject());
  Destroy(owner);
  const float stopped = value;
  // Together with the first 10 frames this passes the 1 s duration, so a tween still alive would
  // have completed and changed the value.
  Frames(60);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(value, stopped);
  EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, TargetDestroyedByAnotherTweensCallbackIsNotTouched) {
  // Outside a frame Destroy frees at once: the second tween's target is gone mid-step.
  Transform& first = Make("First");
  Transform& second = Make("Second");
  // With a duration of 0 the tween completes on its first step, which sets off the destruction.
  Tweens::Move(first, glm::vec3(1.0f), 0.0f).OnComplete([&] { Destroy(&second.gameObject()); });
  Tween doomed = Tweens::Move(second, glm::vec3(1.0f), 1.0f);  // stepped after the first
  // Stepped directly rather than through Frames, so that the destruction in the callback takes
  // effect at once, with the second tween still to come in the same step.
  tweens().Advance(0.1f, 0.1f);
  EXPECT_FALSE(doomed.IsActive());
}

TEST_F(TweenTest, JumpPeaksAtItsPowerAndLandsExactly) {
  struct Case {
    int jumps;
    float power;
  };
  for (const Case& k : {Case{1, 2.0f}, Case{2, 1.5f}}) {
    Transform& man = Make("Man");
    man.SetLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec3 end(3.0f, 0.0f, 6.0f);
    Tween jump = Tweens::LocalJump(man, end, k.power, k.jumps, 1.2f);
    std::vector<float> heights;
    // Sampling ends with the frame that completes the jump, so the last height is the landing.
    while (jump.IsActive()) {
      Frames(1);
      heights.push_back(man.localPosition().y);
    }
    EXPECT_EQ(man.localPosition(), end);
    // A frame may fall just beside the top of the hop, hence the tolerance.
    EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), k.power, 0.01f);
    EXPECT_GE(*std::min_element(heights.begin(), heights.end()), 0.0f);
    // A landing between hops: the lowest point around the middle touches the ground.
    int peaks = 0;
    // A strict rise followed by no rise counts a flat top of two equal samples once: in 1, 2, 2, 1
    // only the first 2 counts. Writing i + 1 on the left avoids wrapping below zero when there are
    // no samples.
    for (size_t i = 1; i + 1 < heights.size(); ++i)
      if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) ++peaks;
    EXPECT_EQ(peaks, k.jumps);
  }
}

TEST_F(TweenTest, JumpWithSnappingKeepsWholeUnits) {
  Transform& man = Make();
  Tween jump = Tweens::LocalJump(man, glm::vec3(4.0f, 0.0f, 0.0f), 3.0f, 1, 1.0f, /*snapping=*/true);
  while (jump.IsActive()) {
    Frames(1);
    const glm::vec3 p = man.localPosition();
    // Checked on every frame, since rounding the end value alone would let fractions through on
    // the way.
    ASSERT_EQ(p, glm::round(p));
  }
  EXPECT_EQ(man.localPosition(), glm::vec3(4.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, RotateTurnsEachAxisTheShortWayRound) {
  Transform& camera = Make("Camera");
  camera.SetEulerAngles(glm::vec3(20.0f, 350.0f, 0.0f));
  Tweens::Rotate(camera, glm::vec3(20.0f, 10.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
  Frames(30);
  // Half way from 350 to 10 through 0, not through 180.
  const float yaw = camera.eulerAngles().y;
  // Around zero the yaw may read as 0.001 or 359.999, so the nearer distance to a full turn is
  // compared.
  EXPECT_LT(std::min(yaw, 360.0f - yaw), 0.01f);
  Frames(30);
  EXPECT_NEAR(camera.eulerAngles().y, 10.0f, 1e-3f);
  EXPECT_NEAR(camera.eulerAngles().x, 20.0f, 1e-3f);
}

TEST_F(TweenTest, AnchoredXAndYTweensShareOneRect) {
  glm::vec2 anchored(94.0f, 50.0f);
  // Both tweens read and write the same vector, so each must change its own axis and keep the
  // other as it finds it; writing back a whole vector saved at the start would undo the other's
  // progress.
  Vec2Access access{[&] { return anchored; }, [&](const glm::vec2& v) { anchored = v; }};
  Tweens::AnchorPosX(access, -200.0f, 0.2f);
  Tweens::AnchorPosY(access, -800.0f, 0.4f);
  // The x tween is done here, while y is half way through its 0.4 s.
  Seconds(0.2f);
  EXPECT_EQ(anchored.x, -200.0f);
  EXPECT_GT(anchored.y, -800.0f);
  Seconds(0.2f);
  EXPECT_EQ(anchored, glm::vec2(-200.0f, -800.0f));
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndlessLoopsNeverComplete) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  bool done = false;
  // Two loops of 0.5 s make one trip out and one back, so the callback comes after 1 s with the
  // box at its start.
  Tweens::LocalMove(a, glm::vec3(1.0f), 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { done = true; });
  Tween forever = Tweens::LocalMove(b, glm::vec3(1.0f), 0.5f).SetLoops(-1);
  Seconds(0.5f);
  EXPECT_NEAR(a.localPosition().x, 1.0f, 1e-5f);
  EXPECT_FALSE(done);
  Seconds(0.5f);
  EXPECT_EQ(a.localPosition(), glm::vec3(0.0f));
  EXPECT_TRUE(done);
  Seconds(10.25f);  // 22.5 loops: half way through one, started again from 0
  EXPECT_TRUE(forever.IsActive());
  // Half way through a loop the default OutQuad stands at 1 - 0.5^2 = 0.75.
  EXPECT_NEAR(b.localPosition().x, 0.75f, 1e-3f);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
  Transform& box = Make();
  Tween first = Tweens::LocalMove(box, glm::vec3(1.0f), 0.0f);
  Frames(2);
  EXPECT_FALSE(first.IsActive());
  Tween second = Tweens::LocalMove(box, glm::vec3(2.0f), 1.0f);
  first.Kill();
  // Had these reached the second tween, the delay would hold it at its start past the 1 s below,
  // and endless loops would keep it from ever finishing.
  first.SetDelay(5.0f).SetLoops(-1);
  EXPECT_TRUE(second.IsActive());
  Seconds(1.0f);
  EXPECT_EQ(box.localPosition(), glm::vec3(2.0f));
  EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, BadInputIsLoggedAndHarmless) {
  Transform& box = Make("Box");
  LogCapture capture;
  Tweens::LocalMove(box, glm::vec3(1.0f), -2.0f);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Tweens::LocalMove: duration -2.000000 taken as 0"));
  // A duration taken as 0 still needs one frame to write its end value.
  Frames(1);
  EXPECT_EQ(box.localPosition(), glm::vec3(1.0f));

  Tween noSetter = Tweens::To([] { return 0.0f; }, nullptr, 1.0f, 1.0f);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Tweens::To refused: it needs a getter and a setter"));
  // A refused tween still returns a handle that can be chained; the calls simply have no effect,
  // so callers need no check between them.
  noSetter.SetDelay(1.0f).SetEase(Ease::InQuad).OnComplete([] {}).Kill(true);
  EXPECT_FALSE(noSetter.IsActive());

  Tween notFinite = Tweens::Move(box, glm::vec3(NAN, 0.0f, 0.0f), 1.0f);
  EXPECT_FALSE(notFinite.IsActive());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Tweens::Move on 'Box' refused: the end value is not finite"));
  // The box must stay where the zero-length move left it, with no NaN written to its position.
  Frames(5);
  EXPECT_EQ(box.localPosition(), glm::vec3(1.0f));
}

TEST_F(TweenTest, PoolGrowsPastOneChunkAndReusesFreedSlots) {
  std::vector<Transform*> boxes;
  for (int i = 0; i < 300; ++i) boxes.push_back(&Make());
  for (Transform* box : boxes) Tweens::LocalMove(*box, glm::vec3(1.0f), 0.1f);
  // Tweens count as running from the moment they are made, before any frame has stepped them.
  EXPECT_EQ(tweens().runningCount(), 300u);
  const size_t capacity = tweens().capacity();
  EXPECT_GE(capacity, 300u);
  Seconds(0.1f);
  EXPECT_EQ(tweens().runningCount(), 0u);
  for (Transform* box : boxes) Tweens::LocalMove(*box, glm::vec3(2.0f), 0.1f);
  // The same number of tweens fits without growth only if the slots of the finished ones are used
  // again.
  EXPECT_EQ(tweens().capacity(), capacity);
  Seconds(0.1f);
  for (Transform* box : boxes) ASSERT_EQ(box->localPosition(), glm::vec3(2.0f));
}

}  // namespace
