/*
 * Checks the panel stacks behind PopupUI and DialogStack: how a panel is loaded from a registered
 * template, cached, shown, covered and hidden. Each Show names a type that decides what happens to
 * the panel already on top: it is closed, paused, left open, or joined by a second copy of a
 * panel. Hide and Back work on the top of the stack and re-open a paused panel beneath it. The
 * test panels count their activations, which tells a re-opened panel from one that was never
 * closed. Templates are registered before each test and removed after it.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiFixture.h"
#include "ui/menus/DialogStack.h"
#include "ui/menus/PanelTemplate.h"
#include "ui/menus/PopupUI.h"

using namespace engine;

namespace {

// Test panels: each counts how often it became active and inactive.
class CountingPanel : public Panel {
 public:
  // Passes the visitor on to the base so that its fields are still visited; the two counters are
  // not offered to it.
  void Fields(auto& v) { Panel::Fields(v); }
  void OnEnable() override { ++shown; }
  void OnDisable() override { ++hidden; }
  int shown = 0;
  int hidden = 0;
};
class WinPanel : public CountingPanel {
  ENGINE_COMPONENT(WinPanel)

 public:
  void Fields(auto& v) { CountingPanel::Fields(v); }
};
class GiftPanel : public CountingPanel {
  ENGINE_COMPONENT(GiftPanel)

 public:
  void Fields(auto& v) { CountingPanel::Fields(v); }
};
// Like the consent dialogs: only paused by a dialog shown over it.
class PolicyPanel : public CountingPanel {
  ENGINE_COMPONENT(PolicyPanel)
 public:
  void Fields(auto& v) { CountingPanel::Fields(v); }
  // The flag is raised on every activation, so it is set by the time another dialog is shown over
  // this panel.
  void OnEnable() override {
    isAwayShow = true;
    CountingPanel::OnEnable();
  }
};
// Inherits the pausing behaviour but is a type of its own, with its own template path and cached
// instance.
class AttPanel : public PolicyPanel {
  ENGINE_COMPONENT(AttPanel)

 public:
  void Fields(auto& v) { PolicyPanel::Fields(v); }
};
// Deliberately left without a registered template, to drive the failed load.
class MissingPanel : public Panel {
  ENGINE_COMPONENT(MissingPanel)

 public:
  void Fields(auto& v) { Panel::Fields(v); }
};
// Has a template, but one that builds a bare object without this component, so loading succeeds
// and finding the panel fails.
class BrokenPanel : public Panel {
  ENGINE_COMPONENT(BrokenPanel)

 public:
  void Fields(auto& v) { Panel::Fields(v); }
};

using Show = PopupUI::ShowType;

class MenuTest : public UiFixture {
 protected:
  MenuTest() {
    RegisterPanelTemplate<WinPanel>();
    RegisterPanelTemplate<GiftPanel>();
    RegisterPanelTemplate<PolicyPanel>();
    RegisterPanelTemplate<AttPanel>();
    // A template that lacks its panel component.
    Resources::Register(PanelTemplatePath<BrokenPanel>(),
                        [](Transform& holder) { return UiBuilder::Object("BrokenPanel", &holder); });
  }
  // Resources is a static registry that outlives the fixture, so the paths registered above are
  // taken out again. MissingPanel has no entry to remove.
  ~MenuTest() override {
    for (const std::string& path : {PanelTemplatePath<WinPanel>(), PanelTemplatePath<GiftPanel>(),
                                    PanelTemplatePath<PolicyPanel>(), PanelTemplatePath<AttPanel>(),
                                    PanelTemplatePath<BrokenPanel>()})
      Resources::Unregister(path);
  }
  static PopupUI& Popups() { return *PopupUI::Instance(); }
  // Looks up the instance the popup menu keeps for P without showing it. A copy made by
  // Show::Duplicate is not what it returns.
  template <class P>
  static P* Cached() {
    return Popups().GetPanelByName<P>();
  }
};

TEST_F(MenuTest, InstanceIsCreatedOnDemandAsAnOverlayCanvas) {
  PopupUI* menu = PopupUI::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->gameObject().name(), "PopupUI");
  EXPECT_NE(menu->gameObject().GetComponent<Canvas>(), nullptr);
  EXPECT_NE(menu->gameObject().GetComponent<GraphicRaycaster>(), nullptr);
  auto* scaler = menu->gameObject().GetComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->referenceResolution, glm::vec2(1080, 1920));
  EXPECT_EQ(PopupUI::Instance(), menu);
  // The two menus are separate singletons of different types; the casts reduce the comparison to
  // plain addresses.
  EXPECT_NE(static_cast<void*>(DialogStack::Instance()), static_cast<void*>(menu));
}

TEST_F(MenuTest, SecondMenuOfTheSameClassRetiresItself) {
  PopupUI* first = PopupUI::Instance();
  // A Ref turns false once its object is destroyed, so it can still be tested after the second
  // menu has gone, when a raw pointer would dangle.
  Ref<GameObject> second(GameObject::Create("AnotherPopupUI"));
  second->AddComponent<PopupUI>();
  // Out of play at once: inactive until the frame ends, or already gone outside a frame.
  EXPECT_TRUE(!second || !second->activeSelf());
  EXPECT_EQ(PopupUI::Instance(), first);
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(PopupUI::Instance(), first);
}

TEST_F(MenuTest, DismissingShowReplacesTheOpenPopupAndHidingLeavesNothingOpen) {
  Popups().Show<WinPanel>(nullptr, Show::DissmissCurrent);
  WinPanel* win = Cached<WinPanel>();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->gameObject().activeSelf());

  Popups().Show<GiftPanel>(nullptr, Show::DissmissCurrent);
  EXPECT_FALSE(win->gameObject().activeSelf());
  EXPECT_EQ(Popups().ActivingCount(), 1);
  EXPECT_TRUE(Popups().Activing(Cached<GiftPanel>()));

  Popups().Hide<GiftPanel>(nullptr);
  EXPECT_EQ(Popups().ActivingCount(), 0);
  EXPECT_FALSE(Cached<GiftPanel>()->gameObject().activeSelf());
  EXPECT_FALSE(win->gameObject().activeSelf());
  // The win panel was dismissed rather than paused, so hiding the gift panel does not bring it
  // back and its count stays at 1.
  EXPECT_EQ(win->shown, 1);
}

TEST_F(MenuTest, ShowingTheOpenPanelAgainChangesNothing) {
  Popups().Show<WinPanel>(std::string("first"), Show::DissmissCurrent);
  WinPanel* win = Cached<WinPanel>();
  Popups().Show<WinPanel>(std::string("second"), Show::DissmissCurrent);
  EXPECT_EQ(win->shown, 1);
  // The repeated Show is dropped before its data is stored, so the panel keeps what it was first
  // opened with.
  EXPECT_EQ(*win->data.As<std::string>(), "first");
  EXPECT_EQ(Popups().ActivingCount(), 1);
  EXPECT_TRUE(win->gameObject().activeSelf());
}

TEST_F(MenuTest, PanelsAreLoadedOnceCachedAndBroughtToTheFront) {
  WinPanel* handed = nullptr;
  // This overload also hands the panel back through its first argument, which is compared with the
  // cached instance further down.
  Popups().Show<WinPanel>(handed, nullptr, Show::DissmissCurrent);
  ASSERT_NE(handed, nullptr);
  Popups().Show<GiftPanel>(nullptr, Show::NotHide);
  EXPECT_EQ(Popups().ActivingCount(), 2);
  EXPECT_TRUE(handed->gameObject().activeSelf());  // NotHide leaves it open
  Popups().HideAll();
  EXPECT_EQ(Popups().ActivingCount(), 0);

  // Shows the cached panel again rather than loading a new one: same pointer, second activation,
  // still two children. It was loaded first, at index 0, and moves behind the gift panel in
  // sibling order, to index 1, so that it draws on top.
  Popups().Show<WinPanel>(nullptr, Show::DissmissCurrent);
  EXPECT_EQ(Cached<WinPanel>(), handed);
  EXPECT_EQ(handed->shown, 2);
  EXPECT_EQ(Popups().transform().childCount(), 2);
  EXPECT_EQ(handed->transform().GetSiblingIndex(), 1);  // in front of the gift panel
}

TEST_F(MenuTest, DialogShownOverAnAwayShowPanelOnlyPausesIt) {
  DialogStack& dialogs = *DialogStack::Instance();
  dialogs.Show<PolicyPanel>(nullptr, DialogStack::ShowType::DissmissCurrent);
  PolicyPanel* policy = dialogs.GetPanelByName<PolicyPanel>();
  // The request is to dismiss, but the panel on top has isAwayShow set, so it is paused and keeps
  // its place. The stack holds 2 entries, and hiding the upper one activates the policy panel a
  // second time.
  dialogs.Show<AttPanel>(nullptr, DialogStack::ShowType::DissmissCurrent);
  EXPECT_EQ(dialogs.ActivingCount(), 2);
  EXPECT_FALSE(policy->gameObject().activeSelf());

  dialogs.Hide<AttPanel>(nullptr);
  EXPECT_EQ(dialogs.ActivingCount(), 1);
  EXPECT_TRUE(policy->gameObject().activeSelf());
  EXPECT_EQ(policy->shown, 2);
}

TEST_F(MenuTest, HidingAPanelThatIsNotOnTopIsReportedAndIgnored) {
  LogCapture log;
  Popups().Show<WinPanel>(nullptr, Show::DissmissCurrent);
  Popups().Hide<GiftPanel>(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Menu] GiftPanel is not in current activing!"));
  EXPECT_EQ(Popups().ActivingCount(), 1);
  EXPECT_TRUE(Cached<WinPanel>()->gameObject().activeSelf());
}

TEST_F(MenuTest, MissingTemplateOrPanelComponentIsReportedAndShowsNothing) {
  LogCapture log;
  Popups().Show<WinPanel>(nullptr, Show::DissmissCurrent);
  // Starts the output pointer off as non-null, to prove that a failed Show overwrites it with null
  // instead of leaving it alone.
  MissingPanel stale;
  MissingPanel* none = &stale;
  Popups().Show<MissingPanel>(none, nullptr, Show::DissmissCurrent);
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Menu] Can't find prefab at path Resources/Prefabs/UI/Panels/MissingPanel"));
  Popups().Show<BrokenPanel>(nullptr, Show::DissmissCurrent);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Menu] BrokenPanel is not assign"));

  // Both failed calls asked to dismiss the current panel, yet the win panel is still open: a panel
  // that can't be loaded must not cost the player the one on screen.
  EXPECT_EQ(Popups().ActivingCount(), 1);
  EXPECT_TRUE(Cached<WinPanel>()->gameObject().activeSelf());
  Frames(1);  // the useless copy is gone
  EXPECT_EQ(Popups().transform().childCount(), 1);
}

TEST_F(MenuTest, PauseAndDuplicateShowTypes) {
  Popups().Show<WinPanel>(nullptr, Show::DissmissCurrent);
  WinPanel* win = Cached<WinPanel>();
  Popups().Show<GiftPanel>(nullptr, Show::PauseCurrent);
  EXPECT_FALSE(win->gameObject().activeSelf());
  EXPECT_EQ(Popups().ActivingCount(), 2);

  GiftPanel* copy = nullptr;
  // Puts a second gift panel above the first, so the stack is win (paused), gift, gift copy. The
  // cache keeps pointing at the first one.
  Popups().Show<GiftPanel>(copy, std::string("again"), Show::Duplicate);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, Cached<GiftPanel>());
  EXPECT_TRUE(copy->duplicated);
  EXPECT_TRUE(Cached<GiftPanel>()->gameObject().activeSelf());  // Duplicate leaves the top open
  EXPECT_EQ(Popups().ActivingCount(), 3);

  // Hide names only the type, and the copy matches it as the top entry. Unlike a cached panel,
  // which is just deactivated, the copy is destroyed, which takes the child count from 3 back to
  // 2.
  Popups().Hide<GiftPanel>(nullptr);  // the copy goes for good
  Frames(1);
  EXPECT_EQ(Popups().ActivingCount(), 2);
  EXPECT_EQ(Popups().transform().childCount(), 2);
  Popups().Hide<GiftPanel>(nullptr);  // the original; the paused win panel re-opens
  EXPECT_TRUE(win->gameObject().activeSelf());
  EXPECT_EQ(win->shown, 2);
}

TEST_F(MenuTest, BackClosesTheTopPanelOnlyWhenItAllows) {
  Popups().Show<WinPanel>(nullptr, Show::DissmissCurrent);
  Popups().Show<GiftPanel>(nullptr, Show::PauseCurrent);
  // With this flag off, Back must do nothing at all; in particular it must not skip to the paused
  // panel underneath.
  Cached<GiftPanel>()->physicBackEnable = false;
  Popups().Back();
  EXPECT_EQ(Popups().ActivingCount(), 2);

  Cached<GiftPanel>()->physicBackEnable = true;
  Popups().Back();
  EXPECT_EQ(Popups().ActivingCount(), 1);
  EXPECT_FALSE(Cached<GiftPanel>()->gameObject().activeSelf());
  EXPECT_TRUE(Cached<WinPanel>()->gameObject().activeSelf());
}

TEST_F(MenuTest, PanelsDestroyedByOthersDropOffTheStack) {
  Popups().Show<WinPanel>(nullptr, Show::DissmissCurrent);
  Popups().Show<GiftPanel>(nullptr, Show::PauseCurrent);
  // Destroys the top panel behind the menu's back, leaving a dead entry on the stack. Hide accepts
  // the top panel only, so the win panel can be hidden below only if that entry has been dropped
  // first.
  Destroy(&Cached<GiftPanel>()->gameObject());
  Frames(1);
  Popups().Hide<WinPanel>(nullptr);
  EXPECT_EQ(Popups().ActivingCount(), 0);
}

}  // namespace
