/*
 * Starts the sound bank and the default font on their own threads, then asks the sprite library
 * for its built-in sprites; TakeDefaultFont later blocks on the font's future.
 */
#include "app/StartUpAhead.h"

#include "platform/audio/SoundLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/SpriteLibrary.h"

namespace throng::app {

StartUpAhead::StartUpAhead()
    : sounds_(std::async(std::launch::async, [] { engine::SoundLibrary::Bank(); })),
      font_(std::async(std::launch::async,
                       [] { return engine::GlyphAtlas::LoadDefault(engine::Renderer::kDefaultFontPixels); })) {
  engine::SpriteLibrary::DrawBuiltInsAhead();
}

// get() uses up the future, so there is no second result to take.
engine::LoadedFont StartUpAhead::TakeDefaultFont() { return font_.get(); }

}  // namespace throng::app
