#pragma once
// GL tests need an X display. When DISPLAY is unset, the first test that asks starts a private
// Xvfb on a free display number (it dies with the test process) and points DISPLAY at it.
// Software rendering is forced so results do not depend on a GPU.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace engine::test_support {

// Makes sure a display is usable; false with `error` when Xvfb cannot be started.
bool EnsureDisplay(std::string& error);

// A hidden window with a renderer, shared by the tests of one suite.
struct GlContext {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

// Opens a hidden `width` x `height` window and a renderer on it; empty members with `error`
// on failure.
GlContext OpenGlContext(int width, int height, std::string& error);

}  // namespace engine::test_support
