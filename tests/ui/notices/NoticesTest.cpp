/*
 * Checks three pieces of on-screen feedback: a toast message, a button that swells and plays
 * sounds, and a pop-in and pop-out scale effect. All three run over time, so the tests step the
 * clock by frames or seconds and compare positions, scales and remaining life at known moments.
 * Button sounds are caught by a player function that records their names in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiFixture.h"
#include "ui/notices/RippleButton.h"
#include "ui/notices/ScaleUIEff.h"
#include "ui/notices/TxtNotification.h"
#include "ui/notices/UiSound.h"

using namespace engine;

namespace {

// --- Toast ----------------------------------------------------------------------------------

class TxtNotificationTest : public UiFixture {
 protected:
  TxtNotificationTest() {
    GameObject* canvas = MakeCanvas();
    GameObject* holder = UiBuilder::Object("Notices", &canvas->transform(), {1080, 1920});
    // The model stays inactive and serves as the template for toasts. Its alpha of 0.3 differs
    // from timeFate on purpose, so a test can tell which of the two ends up on screen.
    Text* model = UiBuilder::Label("Toast", &holder->transform(), "", 48, {900, 100}, {1, 1, 1, 0.3f});
    model->gameObject().SetActive(false);
    notice = holder->AddComponent<TxtNotification>();
    notice->txt = Ref<Text>(model);
    notice->timeDestroy = 1.0f;
    notice->timeFate = 0.5f;
  }
  // Counts active copies by their clone name, which leaves out the model and any toast already
  // switched off but not yet removed.
  int LiveToasts() const {
    int count = 0;
    for (Transform* child : notice->transform().children())
      if (child->gameObject().activeSelf() && child->gameObject().name() == "Toast(Clone)") ++count;
    return count;
  }
  TxtNotification* notice = nullptr;
};

TEST_F(TxtNotificationTest, ToastAppearsAtTheCentreDriftsUpAndExpires) {
  EXPECT_EQ(TxtNotification::Instance.get(), notice);
  notice->Initialized("No reward videos, try again later!");
  Text* toast = notice->current();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text, "No reward videos, try again later!");
  // Opacity comes from timeFate, not from the model's 0.3; the other colour channels are kept.
  EXPECT_FLOAT_EQ(toast->color.a, 0.5f);
  EXPECT_FLOAT_EQ(toast->color.r, 1.0f);
  EXPECT_EQ(glm::vec2(toast->transform().position()), glm::vec2(540, 960));

  Seconds(0.5f);
  EXPECT_NEAR(toast->transform().position().y, 960 + 50, 0.5f);  // 100 px per second
  // 0.5 + 0.6 = 1.1 seconds have now passed, just beyond the lifetime of 1.
  Seconds(0.6f);
  EXPECT_EQ(notice->current(), nullptr);
  Frames(1);
  EXPECT_EQ(LiveToasts(), 0);
}

TEST_F(TxtNotificationTest, NewToastReplacesTheShownOneAtOnceWithAFullLifetime) {
  notice->Initialized("first");
  Seconds(0.7f);
  Ref<Text> first(notice->current());
  notice->Initialized("second");
  EXPECT_TRUE(!first || !first->gameObject().activeSelf());  // gone from the screen at once
  EXPECT_EQ(LiveToasts(), 1);
  EXPECT_FLOAT_EQ(notice->remaining(), 1.0f);
  // The first toast had 0.3 seconds left when it was replaced. Had the second inherited that
  // timer, it would be gone after these 0.7 seconds.
  Seconds(0.7f);
  ASSERT_NE(notice->current(), nullptr);
  EXPECT_EQ(notice->current()->text, "second");
}

TEST_F(TxtNotificationTest, OpacityAboveOneIsShownFullyOpaque) {
  notice->timeFate = 3.0f;
  notice->Initialized("You do not have enough diamonds!");
  EXPECT_FLOAT_EQ(notice->current()->color.a, 1.0f);
}

TEST_F(TxtNotificationTest, ConvertDividesByTheSmallerScreenRatio) {
  EXPECT_FLOAT_EQ(notice->Convert(100), 100);
  Screen::SetSize(1536, 2048);
  // The ratios are 1536 / 1080 = 1.422 and 2048 / 1920 = 1.067. The smaller one divides, giving
  // 100 / 1.067 = 93.75; at 1080 x 1920 both are 1 and the value is unchanged.
  EXPECT_NEAR(notice->Convert(100), 100 / (2048.0f / 1920.0f), 1e-3f);
}

// --- Ripple button -----------------------------------------------------------------------------

class RippleButtonTest : public UiFixture {
 protected:
  RippleButtonTest() {
    UiSound::SetPlayer([this](std::string_view name) { sounds.emplace_back(name); });
    GameObject* canvas = MakeCanvas();
    GameObject* object = MakeImage("Pig", canvas, {0, 0}, {200, 200});
    // A resting scale other than 1 shows that the swell multiplies the button's own scale and
    // returns to it.
    object->transform().SetLocalScale({2, 2, 1});
    button = object->AddComponent<RippleButton>();
    button->onClick.AddListener([this] { ++clicks; });
    Frames(1);  // Start records the resting scale
  }
  // The player captured this fixture, so it has to be replaced before the fixture goes away.
  ~RippleButtonTest() override { UiSound::SetPlayer({}); }

  RippleButton* button = nullptr;
  std::vector<std::string> sounds;
  int clicks = 0;
};

TEST_F(RippleButtonTest, DefaultClickPlaysTheButtonSoundTwiceAndInvokes) {
  EXPECT_EQ(button->BaseScale(), glm::vec3(2, 2, 1));
  Click(At({0, 0}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"btn", "btn"}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->Invoked());
}

TEST_F(RippleButtonTest, SoundsFollowTheClickType) {
  button->Sound = TypeSoundClick::Button_Back;
  button->SetNameSound("GemUI");
  Click(At({0, 0}));
  button->Sound = TypeSoundClick::Button_Start;
  Click(At({0, 0}));
  // A click can play two sounds, one for its type and then the one set by name. The Button_Back
  // click gives x and GemUI; the Button_Start click adds only the name.
  EXPECT_EQ(sounds, (std::vector<std::string>{"x", "GemUI", "GemUI"}));
}

TEST_F(RippleButtonTest, InvokeOnceIgnoresClicksUntilReactivatedOrReset) {
  button->invokeOnce = true;
  Click(At({0, 0}));
  Click(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  button->gameObject().SetActive(false);
  button->gameObject().SetActive(true);
  Click(At({0, 0}));
  EXPECT_EQ(clicks, 2);
  button->ResetInvokeState();
  Click(At({0, 0}));
  EXPECT_EQ(clicks, 3);
}

TEST_F(RippleButtonTest, PressSwellsAndAShortPressSnapsBackOnRelease) {
  Press(At({0, 0}));  // first step of the press: one frame of 1/60 s
  const float early = button->transform().localScale().x;
  // The swell adds 20 percent over 0.1 seconds. One frame is a sixth of that, so the scale is 2 *
  // (1 + 0.2 / 6) = 2.067; at the full swell it is 2 * 1.2 = 2.4.
  EXPECT_NEAR(early, 2.0f * (1.0f + 0.2f * (1.0f / 60.0f) / 0.1f), 1e-4f);
  Frames(2);
  EXPECT_GT(button->transform().localScale().x, early);
  // Three frames are 0.05 seconds, so the swell is still under way; the release must cancel it and
  // restore the exact resting scale at once.
  Release(At({0, 0}));
  EXPECT_EQ(button->transform().localScale(), glm::vec3(2, 2, 1));

  Press(At({0, 0}));
  Seconds(0.3f);  // held: stays at the full swell
  EXPECT_NEAR(button->transform().localScale().x, 2.4f, 1e-4f);
  Release(At({0, 0}));
  EXPECT_EQ(button->transform().localScale(), glm::vec3(2, 2, 1));
}

TEST_F(RippleButtonTest, NotInteractableNeitherSwellsNorClicks) {
  button->interactable = false;
  Press(At({0, 0}));
  EXPECT_EQ(button->transform().localScale(), glm::vec3(2, 2, 1));
  Release(At({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(sounds.empty());
}

// --- Scale effect ------------------------------------------------------------------------------

class ScaleUIEffTest : public UiFixture {
 protected:
  ScaleUIEffTest() {
    panel = UiBuilder::Object("Panel", &MakeCanvas()->transform());
    // Inactive while the scale is set, so that activation finds 0.9 as the panel's own scale and
    // starts the entrance from there.
    panel->SetActive(false);
    panel->transform().SetLocalScale({0.9f, 0.9f, 1});
    effect = panel->AddComponent<ScaleUIEff>();
  }
  float ScaleX() const { return panel->transform().localScale().x; }
  GameObject* panel = nullptr;
  ScaleUIEff* effect = nullptr;
};

TEST_F(ScaleUIEffTest, EntrancePopsPastTheOwnScaleAndSettlesEvenWhilePaused) {
  // With game time stopped, the entrance can only advance on unscaled time. It goes from 0 to 1.2
  // in the first 0.3 seconds and to 0.9 in the next 0.3, with z left at 1 at the start.
  Time::SetTimeScale(0.0f);
  panel->SetActive(true);
  EXPECT_EQ(effect->DefaultScale(), glm::vec3(0.9f, 0.9f, 1));
  EXPECT_EQ(panel->transform().localScale(), glm::vec3(0, 0, 1));
  Seconds(0.3f);
  EXPECT_NEAR(ScaleX(), 1.2f, 1e-3f);
  Seconds(0.3f);
  EXPECT_NEAR(ScaleX(), 0.9f, 1e-3f);
}

TEST_F(ScaleUIEffTest, CloseSwellsShrinksThenCallsBack) {
  panel->SetActive(true);
  // Long enough for the 0.6 second entrance to finish, so the close starts from a settled 0.9.
  Seconds(0.7f);
  int closed = 0;
  effect->EffClose([&] { ++closed; });
  Seconds(0.3f);
  EXPECT_NEAR(ScaleX(), 1.2f, 1e-3f);
  // The callback must wait for the shrink to end; running it at the peak would let the caller
  // remove a panel that is still visible.
  EXPECT_EQ(closed, 0);
  Seconds(0.32f);
  EXPECT_NEAR(ScaleX(), 0.0f, 1e-3f);
  EXPECT_EQ(closed, 1);
}

TEST_F(ScaleUIEffTest, CloseDuringTheEntranceKillsIt) {
  panel->SetActive(true);
  Seconds(0.1f);
  // An empty callback is allowed. The check comes 0.8 seconds after activation, past the moment
  // when a surviving entrance would have settled at 0.9.
  effect->EffClose({});
  Seconds(0.7f);
  EXPECT_NEAR(ScaleX(), 0.0f, 1e-3f);  // the entrance's settle step never ran
}

}  // namespace
