// The back key (Esc; Android's back button arrives as the same key) closes the panel in front
// when it allows it and leaves the ones whose closing would strand the player.
#include <gtest/gtest.h>

#include <functional>

#include "DialogsFixture.h"
#include "screens/dialogs/BackKey.h"
#include "screens/dialogs/DialogATT.h"
#include "screens/dialogs/PopupPolicy.h"
#include "screens/dialogs/PopupRateUs.h"
#include "screens/dialogs/PopupSetting.h"
#include "screens/ends/PopUpAdsReward.h"
#include "screens/ends/PopUpContinue.h"
#include "screens/ends/PopupGameOver.h"
#include "screens/ends/PopupWinGame.h"
#include "screens/shop/PopUpGetSkin.h"
#include "screens/shop/PopupShop.h"
#include "screens/shop/PopupTrial.h"

namespace {

using dialogs_test::DialogsTest;

// One panel and what the back key must do to it. The two functions are only stored while the
// parameter list is built and run later inside the test body, so no panel stack is touched while
// the suite is being registered.
struct BackCase {
  const char* name;
  std::function<void()> show;
  std::function<bool(DialogsTest&)> showing;  // reads the panel's state through the test
  bool closes;
};
// googletest finds this by argument lookup; without it a failing case would be printed as the raw
// bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }

// Builds the case for a panel of the popup stack. A panel that was never created and one that is
// inactive, itself or through a parent, both read as not showing.
template <class P>
BackCase InPopups(const char* name, bool closes) {
  return {name, [] { screens::Popups()->Show<P>(nullptr, PopupUI::ShowType::DissmissCurrent); },
          [](DialogsTest&) {
            P* panel = screens::Popups()->GetPanelByName<P>();
            return panel && panel->gameObject().activeInHierarchy();
          },
          closes};
}
// The same for the dialog stack, which has its own accessor and its own ShowType enum, so one
// template cannot serve both stacks.
template <class P>
BackCase InDialogs(const char* name, bool closes) {
  return {name, [] { screens::Dialogs()->Show<P>(nullptr, DialogStack::ShowType::DissmissCurrent); },
          [](DialogsTest&) {
            P* panel = screens::Dialogs()->GetPanelByName<P>();
            return panel && panel->gameObject().activeInHierarchy();
          },
          closes};
}


class BackKeyPanels : public DialogsTest, public ::testing::WithParamInterface<BackCase> {};

// The panel must be seen open before the key is pressed; otherwise one that never appeared would
// pass as closed. "Settings" has closes true, so showing must turn false; "Win" has closes false,
// so it must still be true after the press. The closing cases are all popups, which is why
// counting the popup stack is enough.
TEST_P(BackKeyPanels, ClosesThePanelInFrontOnlyWhereThatLeavesAWayOn) {
  const BackCase& c = GetParam();
  Start();
  c.show();
  Frames(1);
  ASSERT_TRUE(c.showing(*this));
  PressBack();
  EXPECT_EQ(c.showing(*this), !c.closes);
  if (c.closes) {
    EXPECT_EQ(screens::Popups()->ActivingCount(), 0);
    EXPECT_TRUE(hud->isHome()) << "the home controls are back";
  }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Panels, BackKeyPanels,
    ::testing::Values(InPopups<PopupSetting>("Settings", true), InPopups<PopupRateUs>("Rating", true),
                      InPopups<PopupShop>("Shop", true), InPopups<PopUpAdsReward>("FreeCoins", true),
                      InPopups<PopupWinGame>("Win", false), InPopups<PopupGameOver>("GameOver", false),
                      InPopups<PopUpContinue>("Continue", false), InPopups<PopupTrial>("Trial", false),
                      InPopups<PopUpGetSkin>("SkinReward", false), InDialogs<PopupPolicy>("Policy", false),
                      InDialogs<DialogATT>("Tracking", false)),
    [](const auto& info) { return std::string(info.param.name); });

class BackKeyOrder : public DialogsTest {};

// Popups and dialogs are separate stacks, and the dialog stack gets the key first even when its
// front panel refuses to close. The refused press is not passed down: the settings stay open until
// the policy is accepted, and only the next press reaches them.
TEST_F(BackKeyOrder, WithNothingOpenItDoesNothingAndADialogInFrontTakesItFirst) {
  Start();
  EXPECT_FALSE(BackKey::Back());
  PressBack();
  EXPECT_TRUE(hud->isHome());

  screens::Popups()->Show<PopupSetting>(nullptr, PopupUI::ShowType::DissmissCurrent);
  screens::Dialogs()->Show<PopupPolicy>(nullptr, DialogStack::ShowType::DissmissCurrent);
  Frames(1);
  PressBack();
  EXPECT_TRUE(Showing<PopupSetting>()) << "the policy in front keeps the key from the settings under it";
  EXPECT_TRUE(DialogShowing<PopupPolicy>());
  TapNamed(*Dialog<PopupPolicy>(), "btnAccept");
  PressBack();
  EXPECT_FALSE(Showing<PopupSetting>());
}

}  // namespace
