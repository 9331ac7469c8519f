#include "platform/window/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"

namespace engine {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// SDL's video subsystem is reference-counted by SDL itself; each window holds one reference.
// Without a display SDL would settle on a driver that shows nothing (offscreen, dummy), and the
// game would run flat out in a window nobody sees; that counts as no display, unless such a
// driver was asked for by name.
bool InitVideo(std::string& error) {
  const bool driverChosen = IsSet("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
  if (!driverChosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
#endif
  SDL_SetMainReady();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "no display: SDL found only its '" + driver + "' video driver";
    return false;
  }
  return true;
}

void RequestCoreContext() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

Uint32 WindowFlags(const WindowOptions& options) {
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return flags;
}

// On X11 the GL context comes through EGL, as it does on Wayland and Android: Mesa makes an
// EGL window and context in about two thirds of the time GLX takes, most of the wait for the
// first frame on a software renderer. SDL_VIDEO_X11_FORCE_EGL=0 in the environment still
// picks GLX. Read when the video subsystem starts.
void PreferEgl(bool prefer) { SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, prefer ? "1" : "0"); }

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
  if (options.width <= 0 || options.height <= 0) {
    error = "window size must be positive, got " + std::to_string(options.width) + "x" +
            std::to_string(options.height);
    return nullptr;
  }
  PreferEgl(true);
  bool onX11 = false;
  std::unique_ptr<Window> window = Open(options, error, onX11, &options.connected);
  if (window || !onX11 || IsSet(SDL_HINT_VIDEO_X11_FORCE_EGL)) return window;
  // A system without EGL (or whose EGL cannot make this window) may still have GLX.
  const std::string eglError = error;
  PreferEgl(false);
  window = Open(options, error, onX11, nullptr);
  if (window) Debug::LogWarning("the window uses GLX: EGL could not make it (" + eglError + ")");
  return window;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error, bool& onX11,
                                     const std::function<void()>* connected) {
  onX11 = false;
  if (!InitVideo(error)) return nullptr;
  onX11 = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
  if (connected && *connected) (*connected)();
  std::unique_ptr<Window> window(new Window());
  RequestCoreContext();
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, WindowFlags(options));
  if (!window->window_) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;  // the destructor releases the SDL reference
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  window->f11TogglesFullscreen_ = options.f11TogglesFullscreen;
  if (!window->SetVsync(options.vsync) && options.vsync)
    Debug::LogWarning("vsync is not available; frames are not paced by the display");
  return window;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SurfaceMetrics Window::Metrics() const { return {WindowSize(), DrawableSize()}; }

void Window::PollEvents(std::vector<WindowEvent>& out) {
  out.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const std::size_t first = out.size();
    translator_.Translate(event, Metrics(), out);
    if (!f11TogglesFullscreen_) continue;
    for (std::size_t i = first; i < out.size(); ++i)
      if (out[i].type == WindowEventType::KeyDown && out[i].key == Key::F11 && !out[i].repeat)
        ToggleFullscreen();
  }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

glm::ivec2 Window::WindowSize() const {
  glm::ivec2 size{0, 0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size{0, 0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

float Window::PixelScale() const {
  const glm::ivec2 window = WindowSize();
  return window.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(window.x) : 1.0f;
}

bool Window::SetVsync(bool enabled) { return SDL_GL_SetSwapInterval(enabled ? 1 : 0) == 0; }

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Debug::LogWarning(std::string("cannot change fullscreen mode: ") + SDL_GetError());
}

}  // namespace engine
