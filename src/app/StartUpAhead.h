#pragma once
// Start-up work that needs neither the window nor GL, done on worker threads while the window
// and its GL context are made (on a software renderer that takes most of the wait for the first
// frame): every game sound, the default font's glyphs and the built-in sprites.
#include <future>

#include "platform/render/GlyphAtlas.h"

namespace throng::app {

class StartUpAhead {
 public:
  // Starts the workers. Destroying it waits for any still running.
  StartUpAhead();

  // The default font for Renderer::Create, waiting for it when it is still being rasterised.
  // Once; until then nothing else may use the font library.
  engine::LoadedFont TakeDefaultFont();

 private:
  std::future<void> sounds_;
  std::future<engine::LoadedFont> font_;
};

}  // namespace throng::app
