#pragma once
// A TrueType font rasterised once at one pixel size into a single-channel atlas (coverage in
// 0..255). Glyphs are added the first time they are asked for, so any text the font covers can
// be drawn; characters the font lacks draw as '?'. The atlas is CPU memory: the renderer
// uploads it to a texture whenever it changed. Needs SDL2_ttf, not a window or GL.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

class GlyphAtlas;

// A font loaded ahead of the renderer that draws with it, or why it could not be loaded.
struct LoadedFont {
  std::unique_ptr<GlyphAtlas> atlas;
  std::string error;  // set when there is no atlas
};

struct Glyph {
  glm::vec2 offset{0.0f};  // top-left of the bitmap from the pen position at the line's top
  glm::vec2 size{0.0f};    // bitmap size in atlas pixels (0 for blanks)
  glm::vec4 uv{0.0f};      // u0, v0 (top), u1, v1 (bottom) in the atlas
  float advance = 0.0f;    // pen movement after this glyph
};

// One glyph placed by the layout, in the caller's pixels: rect = x, y (top-left), w, h.
struct GlyphQuad {
  glm::vec4 rect;
  glm::vec4 uv;
};

class GlyphAtlas {
 public:
  static constexpr int kAtlasSize = 1024;

  // Where the default font is looked for.
  static constexpr const char* kDefaultFontDirectory = "/usr/share/fonts/truetype/dejavu/";
  static constexpr const char* kDefaultFontFile = "DejaVuSans.ttf";

  // Path of DejaVuSans.ttf, or "" with `error` saying where it was looked for and which package
  // provides it.
  static std::string FindDefaultFont(std::string& error);

  // Opens `path` at `pixelSize` and pre-renders printable ASCII. Null with `error` when the
  // file is missing or not a font. Cost: a few milliseconds.
  static std::unique_ptr<GlyphAtlas> Load(const std::string& path, int pixelSize, std::string& error);
  // FindDefaultFont and Load in one. Like Load it may run on any thread while no other thread
  // uses a GlyphAtlas (they share the font library), so a font can be rasterised ahead on a
  // worker and handed to the thread that draws.
  static LoadedFont LoadDefault(int pixelSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph for `codepoint`, rasterising it on first use ('?' when the font lacks it or the
  // atlas is full). Cost: a hash lookup; first use renders the glyph.
  const Glyph& Find(char32_t codepoint);

  // Places `utf8` at `pixelHeight` (the font size in output pixels). Lines split at '\n'. The
  // text box (widest line x lines * line height) is positioned so that `pivot` of it lands on
  // `position`: pivot (0, 0) is the box's top-left, (0.5, 0.5) its centre. Invalid UTF-8 bytes
  // draw as U+FFFD. Appends to `out`; returns the box size. No allocation once `out` has capacity.
  glm::vec2 Layout(std::string_view utf8, float pixelHeight, glm::vec2 position, glm::vec2 pivot,
                   std::vector<GlyphQuad>& out);
  // Size of the box Layout would fill.
  glm::vec2 Measure(std::string_view utf8, float pixelHeight);

  int PixelSize() const { return pixelSize_; }
  float LineHeight() const { return lineHeight_; }  // atlas pixels
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // True once after glyphs were added since the last call (the texture needs an upload).
  bool TakeChanged();

 private:
  GlyphAtlas() = default;
  bool Rasterise(char32_t codepoint, Glyph& glyph);
  bool Reserve(int width, int height, glm::ivec2& origin);
  float LineWidth(std::string_view line, float scale);

  _TTF_Font* font_ = nullptr;
  int pixelSize_ = 0;
  float lineHeight_ = 0.0f;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  glm::ivec2 shelfCursor_{1, 1};
  int shelfHeight_ = 0;
  bool changed_ = true;
  bool fullReported_ = false;
};

// Decodes one UTF-8 code point at `text[index]` and advances `index`; malformed sequences give
// U+FFFD and consume one byte.
char32_t NextCodepoint(std::string_view text, std::size_t& index);

}  // namespace engine
