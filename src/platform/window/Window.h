#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, and the event pump that
// turns SDL events into WindowEvents. Only desktop and test runs create one; headless runs
// never touch this file's code.
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/EventTranslator.h"
#include "platform/window/WindowEvent.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Throng";
  int width = 540;  // window coordinates; portrait by default
  int height = 960;
  bool resizable = true;
  bool highDpi = true;  // ask for a full-resolution drawable on high-DPI screens
  bool vsync = true;
  bool hidden = false;      // never mapped on screen (tests); rendering still works
  bool fullscreen = false;  // desktop fullscreen at start
  bool f11TogglesFullscreen = true;
  // Called once, when the display is connected and before the window and its GL context are made
  // (most of what Create costs): work started here runs alongside that. Connecting may fork a
  // helper process (SDL's D-Bus autolaunch), so threads are better started here than before.
  std::function<void()> connected;
};

class Window {
 public:
  // Opens the window and makes its GL context current. Returns null and fills `error` when SDL
  // or the GL context cannot be set up (no display, no GL 3.3). Cost: tens of milliseconds.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Replaces the contents of `out` with every event that arrived since the last call. F11 also
  // toggles fullscreen here when the option is on (the key events are still reported).
  // No allocation once `out` has grown to the usual event count.
  void PollEvents(std::vector<WindowEvent>& out);

  // Shows the frame drawn into the default framebuffer. Blocks for vsync when it is on.
  void SwapBuffers();

  glm::ivec2 WindowSize() const;    // window coordinates
  glm::ivec2 DrawableSize() const;  // framebuffer pixels; what the renderer draws into
  float PixelScale() const;         // drawable width / window width (2 on a typical HiDPI screen)

  // Turns vsync on or off; false when the driver refuses (the previous setting stays).
  bool SetVsync(bool enabled);
  bool IsFullscreen() const;
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

  SDL_Window* NativeHandle() const { return window_; }

 private:
  Window() = default;
  // One attempt at Create's work on the video driver SDL starts with; `onX11` tells which.
  // `connected`: options.connected, or null when it was called already.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error, bool& onX11,
                                      const std::function<void()>* connected);
  SurfaceMetrics Metrics() const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool f11TogglesFullscreen_ = true;
  EventTranslator translator_;
};

}  // namespace engine
