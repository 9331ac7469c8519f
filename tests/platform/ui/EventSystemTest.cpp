/*
 * Feeds queued pointer input to the event system and checks which objects hear about it and in
 * what order. Probe components append "name:Event" strings to the fixture's journal, so one vector
 * comparison covers target, event kind and sequence together. Handlers fire while a frame runs, so
 * a check placed between queueing input and running that frame would still see the old journal.
 * Positions count from the screen centre and hit areas follow from half sizes: a 100 unit probe at
 * x = 200 spans 150 to 250.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiFixture.h"

using namespace engine;

namespace {

// Writes every pointer event it receives as "name:Event".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
  ENGINE_COMPONENT(PointerProbe)
 public:
  // Leaves log_ null, and Note writes through it unchecked, so a probe that is to receive events
  // needs the other constructor.
  PointerProbe() = default;
  explicit PointerProbe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }

 protected:
  // The object's name is read when the event arrives. The vector belongs to the caller, who must
  // keep it alive for as long as the probe can get events.
  void Note(const char* what) { log_->push_back(gameObject().name() + ":" + what); }
  std::vector<std::string>* log_ = nullptr;
};

// Inherits the press handlers, so it can log Down, Up and Click as well as drags. In the drag test
// it logs no Down, because the child probe under the pointer takes the press first.
class DragProbe : public PointerProbe, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  ENGINE_COMPONENT(DragProbe)
 public:
  DragProbe() = default;
  explicit DragProbe(std::vector<std::string>* log) : PointerProbe(log) {}
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData& data) override {
    Note("Drag");
    // Summing the deltas shows how much of the pointer's movement was delivered as drag.
    moved += data.delta;
  }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
  glm::vec2 moved{0.0f};
};

class EventSystemTest : public UiFixture {
 protected:
  GameObject* Probe(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
    GameObject* object = MakeImage(name, parent, position, size);
    object->AddComponent<PointerProbe>(&journal);
    return object;
  }
};

TEST_F(EventSystemTest, TopmostTargetIsTheLaterSiblingAndTheHigherCanvas) {
  GameObject* low = MakeCanvas("Low", 5);
  GameObject* high = MakeCanvas("High", 1);  // created later but sorted below
  Probe("Back", low, {0, 0}, {400, 400});
  Probe("Front", low, {0, 0}, {200, 200});
  Probe("Other", high, {0, 0}, {1000, 1000});

  // Half widths decide the target: 0 lies in all three probes, 150 is past Front's 100 but within
  // Back's 200, and 450 is past Back but within Other's 500. Other gets just the last click,
  // although it was made last, because its canvas sorts at 1 against 5.
  Click(At({0, 0}));
  Click(At({150, 0}));
  Click(At({450, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"Front:Down", "Front:Up", "Front:Click", "Back:Down", "Back:Up",
                                               "Back:Click", "Other:Down", "Other:Up", "Other:Click"}));
  EXPECT_EQ(ui().Raycast(At({0, 0})).object->name(), "Front");
}

TEST_F(EventSystemTest, PointerPassesWhatDoesNotCatchIt) {
  GameObject* canvas = MakeCanvas();
  Probe("Behind", canvas, {0, 0}, {600, 600});
  GameObject* decoration = Probe("Decoration", canvas, {0, 0}, {100, 100});
  decoration->GetComponent<UiImage>()->raycastTarget = false;
  GameObject* passGroup = Probe("PassGroup", canvas, {200, 0}, {100, 100});
  passGroup->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  GameObject* disabled = Probe("Disabled", canvas, {-200, 0}, {100, 100});
  disabled->GetComponent<UiImage>()->SetEnabled(false);

  for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(200, 0), glm::vec2(-200, 0)}) Click(At(p));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Behind:Click"), 3);
  // Three clicks at three entries each make 9, so an entry from a probe in front would break the
  // count.
  EXPECT_EQ(journal.size(), 9u);

  // A canvas without a raycaster is drawn but never hit.
  GameObject* deaf = UiBuilder::Canvas("Deaf", 10, {1080, 1920}, 0.0f);
  deaf->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  Probe("Deaf", deaf, {0, 0}, {1000, 1000});
  EXPECT_EQ(ui().Raycast(At({0, 0})).object->name(), "Behind");
}

TEST_F(EventSystemTest, NonInteractableGroupBlocksClicksToEverythingUnderIt) {
  GameObject* canvas = MakeCanvas();
  Probe("Behind", canvas, {0, 0}, {600, 600});
  GameObject* popup = UiBuilder::Object("Popup", &canvas->transform(), {300, 300});
  auto* group = popup->AddComponent<CanvasGroup>();
  group->interactable = false;
  Probe("Inside", popup, {0, 0}, {100, 100});
  // Reaches 150 from the centre while Inside ends at 50, so x = 120 hits this image alone within
  // the popup.
  popup->AddComponent<UiImage>();  // the popup's own background

  Click(At({0, 0}));    // the child inside the group
  Click(At({120, 0}));  // the group's background
  // gtest evaluates the streamed message only when the check fails, so front() is not called on an
  // empty journal.
  EXPECT_TRUE(journal.empty()) << journal.front();
  // The raycast still reports a hit, marked as not interactable, instead of passing through as it
  // does with blocksRaycasts = false.
  EXPECT_FALSE(ui().Raycast(At({0, 0})).interactable);

  group->interactable = true;
  Click(At({0, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"Inside:Down", "Inside:Up", "Inside:Click"}));
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
  GameObject* canvas = MakeCanvas();
  Probe("A", canvas, {-200, 0}, {100, 100});
  Probe("B", canvas, {200, 0}, {100, 100});

  Press(At({-200, 0}));
  // Up goes to the object that took the press, not to the one under the pointer at release.
  Release(At({200, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:Down", "A:Up"}));

  journal.clear();
  Press(At({-200, 0}));
  MoveTo(At({200, 0}));  // leaves and comes back: no drag handler, so still a click
  MoveTo(At({-210, 5}));
  Release(At({-210, 5}));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:Down", "A:Up", "A:Click"}));

  journal.clear();
  world.inputQueue().PointerDown(At({200, 0}));  // a tap inside one frame
  world.inputQueue().PointerUp(At({200, 0}));
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"B:Down", "B:Up", "B:Click"}));
}

TEST_F(EventSystemTest, ButtonTakesPressesOnItsLabelAndHonoursInteractable) {
  GameObject* canvas = MakeCanvas();
  Button* button = UiBuilder::ButtonWithLabel("Play", &canvas->transform(), "Play", {300, 120});
  button->gameObject().GetComponentInChildren<Text>()->raycastTarget = true;  // the label catches it
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Click(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  Press(At({0, 0}));
  EXPECT_TRUE(button->isPressed());
  // The tint must reach its colour within the single frame that Press runs; a gradual fade would
  // fail these comparisons.
  EXPECT_EQ(button->targetGraphic->tint, button->colors.pressedColor);
  Release(At({0, 0}));
  EXPECT_EQ(button->targetGraphic->tint, button->colors.normalColor);
  EXPECT_EQ(clicks, 2);

  button->interactable = false;
  Click(At({0, 0}));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(button->targetGraphic->tint, button->colors.disabledColor);
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndTakesThePressFromAButton) {
  GameObject* canvas = MakeCanvas();
  GameObject* area = MakeImage("Area", canvas, {0, 0}, {800, 800});
  auto* drag = area->AddComponent<DragProbe>(&journal);
  Probe("Button", area, {0, 0}, {100, 100});

  Press(At({0, 0}));
  MoveTo(At({5, 0}));  // under the threshold
  MoveTo(At({30, 0}));
  MoveTo(At({60, 0}));
  Release(At({0, 0}));  // back over the button: the click was taken by the drag
  // The move to 30 does three things in one frame: Area begins the drag, Button gets its Up early,
  // and the first Drag is sent. The release at 0 is itself a movement from 60, so one more Drag
  // comes before EndDrag, and no Click follows.
  EXPECT_EQ(journal, (std::vector<std::string>{"Button:Down", "Area:BeginDrag", "Button:Up", "Area:Drag",
                                               "Area:Drag", "Area:Drag", "Area:EndDrag"}));
  // The steps are 30 - 5, 60 - 30 and 0 - 60, which add up to -5. Counting the first 5 pixels as
  // well would give 0.
  EXPECT_FLOAT_EQ(drag->moved.x, 25.0f + 30.0f - 60.0f);  // from the threshold on, release move included
}

TEST_F(EventSystemTest, MaskClipsHitsAndCollapsedElementsAreNotHit) {
  GameObject* canvas = MakeCanvas();
  Probe("Behind", canvas, {0, 0}, {1000, 1000});
  GameObject* viewport = UiBuilder::Object("Viewport", &canvas->transform(), {200, 200});
  viewport->AddComponent<RectMask2D>();
  Probe("Wide", viewport, {0, 0}, {600, 100});
  GameObject* collapsed = Probe("Collapsed", canvas, {-300, 300}, {100, 100});
  // With no width left, even the point at its own centre must fall through to Behind.
  collapsed->transform().SetLocalScale({0, 1, 1});

  EXPECT_EQ(ui().Raycast(At({50, 0})).object->name(), "Wide");
  EXPECT_EQ(ui().Raycast(At({250, 0})).object->name(), "Behind");  // outside the mask
  EXPECT_EQ(ui().Raycast(At({-300, 300})).object->name(), "Behind");
}

TEST_F(EventSystemTest, DestroyedPressTargetIsSkippedSafely) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = Probe("A", canvas, {0, 0}, {100, 100});
  Press(At({0, 0}));
  Destroy(a);
  // Lets a frame pass so that the release comes when the pressed object is already gone; neither
  // Up nor Click may be logged for it.
  Frames(1);
  Release(At({0, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:Down"}));
}

}  // namespace
