/*
 * Turns each command of a UI draw list into one renderer submission, all inside a single pass that
 * keeps the picture already drawn. Quads that name a sprite get their texture from a cache kept
 * between frames, which compares version numbers to decide when to upload again. Other quads pass
 * their own texture id straight on.
 */
#include "platform/graphics/UiRenderer.h"

#include "platform/render/Renderer.h"
#include "platform/ui/SpriteLibrary.h"

namespace engine {

TextureId UiRenderer::TextureFor(Renderer& renderer, SpriteId sprite) {
  const SpriteBitmap* bitmap = SpriteLibrary::Bitmap(sprite);
  if (!bitmap) return 0;
  // A sprite seen for the first time gets an entry with texture 0, which forces the upload below.
  Uploaded& uploaded = sprites_[sprite];
  const std::uint32_t version = SpriteLibrary::Version(sprite);
  if (uploaded.texture == 0 || uploaded.version != version) {
    if (uploaded.texture) renderer.DestroyTexture(uploaded.texture);
    Image image;
    image.width = bitmap->width;
    image.height = bitmap->height;
    image.rgba = bitmap->rgba;
    uploaded.texture = renderer.CreateTexture(image);
    uploaded.version = version;
  }
  return uploaded.texture;
}

void UiRenderer::Draw(Renderer& renderer, const UiDrawList& list) {
  if (list.commands().empty()) return;
  PassSettings pass;
  pass.clearColourBuffer = false;
  pass.clearDepth = false;
  renderer.BeginPass(pass);
  const FontId font = renderer.DefaultFont();
  for (const UiDrawCommand& command : list.commands()) {
    if (command.kind == UiDrawCommand::Kind::Quad) {
      const UiQuad& quad = list.quads()[command.index];
      renderer.SetScreenClip(quad.clip);
      QuadInstance instance;
      // The last component flags a radial cut: a fill of 0.25 gives (rotation, 0.25, 0, 1), while
      // a negative fill gives 0 there.
      instance.anchor = {quad.rotation, quad.radialFill, 0.0f, quad.radialFill >= 0.0f ? 1.0f : 0.0f};
      instance.rect = quad.rect;
      instance.uv = quad.uv;
      instance.colour = quad.colour;
      const TextureId texture = quad.sprite ? TextureFor(renderer, quad.sprite) : static_cast<TextureId>(quad.texture);
      renderer.SubmitScreenQuads(texture, QuadStyle::Textured, {&instance, 1});
    } else if (font) {
      const UiTextRun& run = list.texts()[command.index];
      renderer.SetScreenClip(run.clip);
      renderer.SubmitScreenText(font, list.TextOf(run), run.position, run.pixelSize, run.colour, run.pivot);
    }
  }
  renderer.EndPass();
}

}  // namespace engine
