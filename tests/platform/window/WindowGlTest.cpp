/*
 * Opens real hidden windows on a test display and checks their GL context, event delivery,
 * fullscreen switching and resizing. The fixture makes one 300x500 window per test; events are
 * pushed into SDL's own queue and come back translated through PollEvents, which PollFor repeats
 * until the wanted type arrives. The plain Window tests make their own windows, because they must
 * set the environment or watch the connected callback before creation. A display has to be ensured
 * before a window is created successfully, and a renderer is made from a window that already
 * exists.
 */
#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <epoxy/egl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GlTestDisplay.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"
#include "support/ScopedEnvironment.h"

using namespace engine;

namespace {

class WindowGl : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine::test_support::EnsureDisplay(error)) << error;
    WindowOptions options;
    options.width = 300;
    options.height = 500;
    options.hidden = true;
    options.vsync = false;
    window_ = Window::Create(options, error);
    ASSERT_TRUE(window_) << error;
  }

  // Polls until an event of `type` shows up (the X server may deliver its own events first).
  std::vector<WindowEvent> PollFor(WindowEventType type) {
    // PollEvents replaces the contents of batch, so each batch is appended to all; otherwise
    // events from earlier polls would be lost.
    std::vector<WindowEvent> all, batch;
    // Gives up after 50 tries with 10 ms pauses, about half a second. The events gathered so far
    // are returned even then, so callers look for the wanted type themselves.
    for (int attempt = 0; attempt < 50; ++attempt) {
      window_->PollEvents(batch);
      all.insert(all.end(), batch.begin(), batch.end());
      if (std::any_of(all.begin(), all.end(), [&](const WindowEvent& e) { return e.type == type; })) break;
      SDL_Delay(10);
    }
    return all;
  }

  std::unique_ptr<Window> window_;
};

// The result points into the given vector and is valid only until that vector changes. It is null
// when no event has the type.
const WindowEvent* Find(const std::vector<WindowEvent>& events, WindowEventType type) {
  auto it = std::find_if(events.begin(), events.end(), [&](const WindowEvent& e) { return e.type == type; });
  return it == events.end() ? nullptr : &*it;
}

TEST_F(WindowGl, OpensAPortraitGl33CoreContextOfTheRequestedSize) {
  EXPECT_EQ(window_->WindowSize(), glm::ivec2(300, 500));
  EXPECT_EQ(window_->DrawableSize(), glm::ivec2(300, 500));  // no high-DPI scaling on a virtual screen
  EXPECT_FLOAT_EQ(window_->PixelScale(), 1.0f);
  int major = 0, minor = 0, profile = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
  // Version 3.3 becomes 33 and 4.1 becomes 41, so a newer context passes while 2.1, as 21, fails.
  EXPECT_GE(major * 10 + minor, 33);
  EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);
  EXPECT_TRUE(SDL_GetWindowFlags(window_->NativeHandle()) & SDL_WINDOW_HIDDEN);
}

TEST_F(WindowGl, PumpDeliversTranslatedEventsAndReplacesTheList) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 30;
  press.button.y = 40;
  SDL_PushEvent(&press);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Quit was pushed after the press, so once it has arrived the press has been collected as well.
  std::vector<WindowEvent> events = PollFor(WindowEventType::Quit);
  const WindowEvent* down = Find(events, WindowEventType::PointerDown);
  ASSERT_NE(down, nullptr);
  EXPECT_FLOAT_EQ(down->x, 30.0f);
  EXPECT_FLOAT_EQ(down->y, 40.0f);
  EXPECT_NE(Find(events, WindowEventType::Quit), nullptr);
  // This refills the vector that down points into, so down must not be used from here on.
  window_->PollEvents(events);
  EXPECT_EQ(Find(events, WindowEventType::Quit), nullptr);  // each poll starts a fresh list
}

TEST_F(WindowGl, F11TogglesFullscreen) {
  ASSERT_FALSE(window_->IsFullscreen());
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
  std::vector<WindowEvent> events = PollFor(WindowEventType::KeyDown);
  ASSERT_NE(Find(events, WindowEventType::KeyDown), nullptr);
  EXPECT_EQ(Find(events, WindowEventType::KeyDown)->key, Key::F11);
  // Nothing here calls ToggleFullscreen: handling the key press during the poll has already
  // switched the window.
  EXPECT_TRUE(window_->IsFullscreen());
  f11.key.repeat = 1;  // holding the key does not flicker
  SDL_PushEvent(&f11);
  // The returned list is ignored. The poll is needed so that the repeated press has been handled
  // before the state is checked again.
  PollFor(WindowEventType::KeyDown);
  EXPECT_TRUE(window_->IsFullscreen());
  window_->ToggleFullscreen();
  EXPECT_FALSE(window_->IsFullscreen());
}

TEST_F(WindowGl, ResizingReportsTheNewDrawableSizeAndTheRendererFollows) {
  std::string error;
  // Created while the window is still 300x500, so the sizes checked at the end show that an
  // existing renderer adapts.
  std::unique_ptr<Renderer> renderer = Renderer::Create(*window_, error);
  ASSERT_TRUE(renderer) << error;
  SDL_SetWindowSize(window_->NativeHandle(), 200, 360);
  std::vector<WindowEvent> events = PollFor(WindowEventType::Resized);
  const WindowEvent* resized = Find(events, WindowEventType::Resized);
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(resized->width, 200);
  EXPECT_EQ(resized->height, 360);
  PassSettings pass;
  pass.clearColour = {0, 1, 0, 1};
  renderer->BeginPass(pass);
  renderer->EndPass();
  Image image;
  ASSERT_TRUE(renderer->ReadPixels(0, image, error)) << error;
  EXPECT_EQ(image.width, 200);
  EXPECT_EQ(image.height, 360);
  // In a 200x360 image (199, 359) is the last pixel in both directions, so the clear must have
  // covered the new area up to its corner.
  EXPECT_EQ(image.At(199, 359), glm::u8vec4(0, 255, 0, 255));
}

WindowOptions HiddenWindow() {
  WindowOptions options;
  options.width = 120;
  options.height = 200;
  options.hidden = true;
  options.vsync = false;
  return options;
}

// Options whose `connected` counts its calls and notes whether the display was up and a GL
// context not yet made at each.
struct ConnectedCalls {
  int calls = 0;
  bool displayUpWithoutContext = true;
  WindowOptions Options() {
    WindowOptions options = HiddenWindow();
    // The callback keeps a pointer to this object, which therefore has to outlive each use of the
    // returned options.
    options.connected = [this] {
      ++calls;
      // One bad call leaves the flag false for good. With no call it stays true, so calls must be
      // checked beside it.
      displayUpWithoutContext = displayUpWithoutContext && SDL_WasInit(SDL_INIT_VIDEO) && !SDL_GL_GetCurrentContext();
    };
    return options;
  }
};

TEST(Window, TheContextComesThroughEglAndGlxStandsInWhenEglCannotMakeIt) {
  std::string error;
  ASSERT_TRUE(engine::test_support::EnsureDisplay(error)) << error;
  {
    // The inner scope destroys this EGL window before the environment changes and the second
    // window is made.
    ConnectedCalls connected;
    std::unique_ptr<Window> window = Window::Create(connected.Options(), error);
    ASSERT_TRUE(window) << error;
    EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
    EXPECT_EQ(connected.calls, 1);
    EXPECT_TRUE(connected.displayUpWithoutContext);
  }
  ::test_support::ScopedEnvironment environment;
  // SDL loads its EGL library by this name. A name that cannot be found makes the EGL attempt
  // fail, which forces the fallback to GLX.
  environment.Set("SDL_VIDEO_EGL_DRIVER", "libEGL-that-is-not-there.so.1");
  LogCapture log;
  ConnectedCalls connected;
  std::unique_ptr<Window> window = Window::Create(connected.Options(), error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(connected.calls, 1);  // the second attempt does not call it again
  EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "the window uses GLX"));
  // The fallback context must also be good enough for the renderer, not merely exist.
  std::unique_ptr<Renderer> renderer = Renderer::Create(*window, error);
  EXPECT_TRUE(renderer) << error;
}

TEST(Window, GlxIsUsedWhenTheEnvironmentAsksForIt) {
  std::string error;
  ASSERT_TRUE(engine::test_support::EnsureDisplay(error)) << error;
  ::test_support::ScopedEnvironment environment;
  // With 0, SDL's X11 driver is told not to prefer EGL. The window code has to respect a value
  // already set in the environment rather than replace it with its own choice.
  environment.Set("SDL_VIDEO_X11_FORCE_EGL", "0");
  std::unique_ptr<Window> window = Window::Create(HiddenWindow(), error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

TEST(Window, BadSizeIsRefusedWithAReason) {
  WindowOptions options;
  options.width = 0;
  std::string error;
  EXPECT_EQ(Window::Create(options, error), nullptr);
  // Only the width is set, so 960 is the default height. Changing that default means changing this
  // text too.
  EXPECT_NE(error.find("0x960"), std::string::npos) << error;
}

}  // namespace
