/*
 * Feeds hand-made SDL events to the translator and checks the engine events that come out. The
 * builder functions fill in the parts of an SDL event that matter here, and Feed returns what a
 * single event produced. The translator remembers held buttons and fingers between calls, so the
 * order of Feed calls within a test matters. Mouse positions come in window units and finger
 * positions as fractions of the window; both leave as drawable pixels.
 */
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/window/EventTranslator.h"

using namespace engine;

namespace {

// A high-DPI window: 540 x 960 window units, 1080 x 1920 drawable pixels.
const SurfaceMetrics kHighDpi{{540, 960}, {1080, 1920}};

// SDL_Event is a union, so the builders write the member that belongs to the type they set. The
// which argument names the mouse; SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from a
// touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// The device argument matters for SDL_MOUSE_TOUCHID, which marks a touch that SDL made from the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event WindowChange(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event KeyPress(Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class EventTranslatorTest : public ::testing::Test {
 protected:
  // Starts with an empty vector, so the result holds this event's output alone, while translator_
  // keeps its state for the next call. gtest builds a new fixture for each test, so no held
  // pointer carries over.
  std::vector<WindowEvent> Feed(const SDL_Event& event, const SurfaceMetrics& metrics = kHighDpi) {
    std::vector<WindowEvent> out;
    translator_.Translate(event, metrics, out);
    return out;
  }
  EventTranslator translator_;
};

TEST_F(EventTranslatorTest, MouseIsOneFingerInDrawablePixels) {
  auto down = Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].type, WindowEventType::PointerDown);
  EXPECT_EQ(down[0].source, PointerSource::Mouse);
  EXPECT_EQ(down[0].pointerId, 0);
  // The drawable has twice the window's resolution, so (100, 200) becomes (200, 400).
  EXPECT_FLOAT_EQ(down[0].x, 200.0f);
  EXPECT_FLOAT_EQ(down[0].y, 400.0f);

  auto drag = Feed(MouseMotion(110, 220));
  ASSERT_EQ(drag.size(), 1u);
  EXPECT_EQ(drag[0].type, WindowEventType::PointerMove);
  // A motion is marked as pressed because the translator remembers the button going down; after
  // the release the same kind of event is a hover.
  EXPECT_TRUE(drag[0].pressed);
  EXPECT_FLOAT_EQ(drag[0].x, 220.0f);

  auto up = Feed(MouseButton(SDL_MOUSEBUTTONUP, 110, 220));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, WindowEventType::PointerUp);
  auto hover = Feed(MouseMotion(5, 5));
  ASSERT_EQ(hover.size(), 1u);
  EXPECT_FALSE(hover[0].pressed);
}

TEST_F(EventTranslatorTest, OtherButtonsStrayReleasesAndTouchSynthesisedMouseAreDropped) {
  EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)).empty());
  EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONUP, 1, 1)).empty());  // pressed outside the window
  // SDL can report one touch both as a finger and as a mouse, and the other way round. Dropping
  // the made-up half keeps a single tap from arriving as two pointers.
  EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(Feed(MouseMotion(1, 1, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)).empty());
}

TEST_F(EventTranslatorTest, TouchesTakeTheLowestFreeSlotAndScaleToTheDrawable) {
  auto first = Feed(Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].source, PointerSource::Touch);
  EXPECT_EQ(first[0].pointerId, 0);
  // Fractions scale by the drawable size: 0.5 x 1080 = 540 and 0.25 x 1920 = 480.
  EXPECT_FLOAT_EQ(first[0].x, 540.0f);
  EXPECT_FLOAT_EQ(first[0].y, 480.0f);
  EXPECT_EQ(Feed(Finger(SDL_FINGERDOWN, 777, 0.1f, 0.1f))[0].pointerId, 1);
  auto moved = Feed(Finger(SDL_FINGERMOTION, 777, 1.0f, 1.0f));
  ASSERT_EQ(moved.size(), 1u);
  // The finger keeps its slot for as long as it is down, whatever SDL's own id is.
  EXPECT_EQ(moved[0].pointerId, 1);
  EXPECT_FLOAT_EQ(moved[0].x, 1080.0f);
  EXPECT_FLOAT_EQ(moved[0].y, 1920.0f);
  auto lifted = Feed(Finger(SDL_FINGERUP, 501, 0.5f, 0.5f));
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_EQ(lifted[0].type, WindowEventType::PointerUp);
  EXPECT_EQ(lifted[0].pointerId, 0);
  // Finger 777 still holds slot 1, so a slot number can pass to a new finger while others stay
  // down.
  EXPECT_EQ(Feed(Finger(SDL_FINGERDOWN, 999, 0.2f, 0.2f))[0].pointerId, 0);  // slot 0 is free again
  EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 12345, 0.2f, 0.2f)).empty());    // never went down
  // Positions outside the window (drags past the edge) stay on the drawable.
  EXPECT_FLOAT_EQ(Feed(Finger(SDL_FINGERMOTION, 999, -0.5f, 1.5f))[0].x, 0.0f);
}

TEST_F(EventTranslatorTest, FingersBeyondTheSlotCountAreIgnored) {
  for (int i = 0; i < EventTranslator::kMaxTouches; ++i)
    ASSERT_EQ(Feed(Finger(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f)).size(), 1u);
  EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 500, 0.5f, 0.5f)).empty());
  // A finger that got no slot has its release dropped too, so no PointerUp appears without a
  // PointerDown.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 500, 0.5f, 0.5f)).empty());
}

TEST_F(EventTranslatorTest, LosingFocusReleasesEveryHeldPointerFirst) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  auto events = Feed(WindowChange(SDL_WINDOWEVENT_FOCUS_LOST));
  // Two releases and the focus event, in that order, so a receiver sees the pointers let go before
  // it learns that focus is gone.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, WindowEventType::PointerUp);
  EXPECT_EQ(events[0].source, PointerSource::Mouse);
  // The window event has no pointer position, so the release uses the last one known: 10 window
  // units, or 20 pixels.
  EXPECT_FLOAT_EQ(events[0].x, 20.0f);
  EXPECT_EQ(events[1].type, WindowEventType::PointerUp);
  EXPECT_EQ(events[1].source, PointerSource::Touch);
  EXPECT_EQ(events[2].type, WindowEventType::FocusLost);
  // Nothing is held any more: releases that arrive later are not reported twice.
  EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 20)).empty());
  EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 42, 0.5f, 0.5f)).empty());
  EXPECT_EQ(Feed(WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED))[0].type, WindowEventType::FocusGained);
}

TEST_F(EventTranslatorTest, KeysCarryEngineKeyRawCodeNameAndRepeat) {
  auto a = Feed(KeyPress(SDL_KEYDOWN, SDLK_a));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].type, WindowEventType::KeyDown);
  EXPECT_EQ(a[0].key, Key::A);
  EXPECT_EQ(a[0].keycode, SDLK_a);
  EXPECT_STREQ(a[0].keyName, "A");
  EXPECT_FALSE(a[0].repeat);
  EXPECT_TRUE(Feed(KeyPress(SDL_KEYDOWN, SDLK_a, true))[0].repeat);
  auto f13 = Feed(KeyPress(SDL_KEYUP, SDLK_F13));
  EXPECT_EQ(f13[0].type, WindowEventType::KeyUp);
  // Keys without an engine name share this value, so the raw code and the name are what tell them
  // apart.
  EXPECT_EQ(f13[0].key, Key::Other);
  EXPECT_STREQ(f13[0].keyName, "F13");  // SDL's own name for keys the engine does not name
}

TEST_F(EventTranslatorTest, ResizeReportsTheDrawableSizeAndQuitPassesThrough) {
  // The event itself is given no size; the numbers come from the metrics, and the drawable pair is
  // reported instead of the window pair.
  auto resized = Feed(WindowChange(SDL_WINDOWEVENT_SIZE_CHANGED), {{600, 800}, {1200, 1600}});
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0].type, WindowEventType::Resized);
  EXPECT_EQ(resized[0].width, 1200);
  EXPECT_EQ(resized[0].height, 1600);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  auto events = Feed(quit);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, WindowEventType::Quit);
  SDL_Event unused{};
  // Text input is not turned into a window event here, so the output stays empty.
  unused.type = SDL_TEXTINPUT;
  EXPECT_TRUE(Feed(unused).empty());
}

}  // namespace
