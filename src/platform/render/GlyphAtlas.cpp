/*
 * Turns UTF-8 text into positioned quads over a shared coverage bitmap that fills as characters
 * are met. Layout and Measure decode each line with NextCodepoint and ask Find for every glyph; a
 * miss goes through Rasterise, which renders with SDL_ttf, crops the result and copies it into a
 * spot from Reserve. Measuring can therefore grow the atlas just as drawing does. Load has to
 * succeed before any of this, since the glyph calls use its open font and pixel size.
 */
#include "platform/render/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kPadding = 1;  // empty texels between glyphs so bilinear filtering never bleeds
constexpr char32_t kReplacement = U'?';

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// The caller must keep index below text.size(), as the lead byte is read unchecked. Example: E2 82
// AC has a lead of length 3, whose mask 0x0F leaves 2; adding six bits from each following byte
// gives 0x82, then 0x20AC.
char32_t NextCodepoint(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index]);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  // Catches a stray continuation byte as well as a sequence cut off by the end of the text, before
  // the loop below could read past it.
  if (length == 0 || index + length > text.size()) {
    ++index;
    return 0xFFFD;
  }
  char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[index + i]);
    if (!IsContinuation(byte)) {
      // Only the lead is consumed, so the byte that broke the sequence is decoded afresh on the
      // next call.
      ++index;
      return 0xFFFD;
    }
    codepoint = (codepoint << 6) | (byte & 0x3F);
  }
  index += length;
  return codepoint;
}

std::string GlyphAtlas::FindDefaultFont(std::string& error) {
  const std::filesystem::path path = std::filesystem::path(kDefaultFontDirectory) / kDefaultFontFile;
  // The error_code overload reports a failed lookup as false instead of throwing.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored)) return path.string();
  error = std::string("font ") + kDefaultFontFile + " not found in " + kDefaultFontDirectory +
          " (install the fonts-dejavu-core package)";
  return {};
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::Load(const std::string& path, int pixelSize, std::string& error) {
  // The lower bound also keeps pixelSize_ from being zero, which Measure and Layout divide by.
  if (pixelSize < 4 || pixelSize > 256) {
    error = "font pixel size must be within 4..256, got " + std::to_string(pixelSize);
    return nullptr;
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());  // from here the destructor balances TTF_Init
  atlas->font_ = TTF_OpenFont(path.c_str(), pixelSize);
  if (!atlas->font_) {
    error = "cannot open font " + path + ": " + TTF_GetError();
    return nullptr;
  }
  TTF_SetFontHinting(atlas->font_, TTF_HINTING_LIGHT);
  atlas->pixelSize_ = pixelSize;
  atlas->lineHeight_ = static_cast<float>(TTF_FontLineSkip(atlas->font_));
  // Starts at zero coverage; only glyph rectangles are written later, so the padding between them
  // stays empty.
  atlas->pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  for (char32_t c = 32; c < 127; ++c) atlas->Find(c);
  return atlas;
}

LoadedFont GlyphAtlas::LoadDefault(int pixelSize) {
  LoadedFont font;
  const std::string path = FindDefaultFont(font.error);
  if (!path.empty()) font.atlas = Load(path, pixelSize, font.error);
  return font;
}

// The font must be closed before TTF_Quit, which may shut the library down.
GlyphAtlas::~GlyphAtlas() {
  if (font_) TTF_CloseFont(font_);
  TTF_Quit();
}

// changed_ starts out true, so the first call asks for an upload whatever was added.
bool GlyphAtlas::TakeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

// Returned references stay valid while more glyphs are added, because unordered_map does not move
// its elements on a rehash.
const Glyph& GlyphAtlas::Find(char32_t codepoint) {
  if (auto found = glyphs_.find(codepoint); found != glyphs_.end()) return found->second;
  Glyph glyph;
  if (!Rasterise(codepoint, glyph)) {
    // A '?' that cannot be rasterised is stored as it is, which ends the recursion below.
    if (codepoint == kReplacement) return glyphs_.emplace(codepoint, glyph).first->second;
    // The copy is cached under the missing codepoint, so a failure is not rendered again on each
    // use.
    glyph = Find(kReplacement);
  }
  return glyphs_.emplace(codepoint, glyph).first->second;
}

bool GlyphAtlas::Rasterise(char32_t codepoint, Glyph& glyph) {
  const auto ch = static_cast<Uint32>(codepoint);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (!TTF_GlyphIsProvided32(font_, ch) ||
      TTF_GlyphMetrics32(font_, ch, &minX, &maxX, &minY, &maxY, &advance) != 0)
    return false;
  glyph.advance = static_cast<float>(advance);
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255});
  if (!surface) return false;
  // A fixed 32-bit format lets alphaAt read coverage from the top eight bits.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return false;
  // Crop to the covered texels; SDL_ttf shifts the pen right by the glyph's negative bearing.
  const auto alphaAt = [&](int x, int y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    return static_cast<std::uint8_t>(row[x] >> 24);
  };
  // Inverted bounds mean nothing covered yet. A blank such as a space leaves them so, takes no
  // atlas room and still succeeds with its advance.
  int left = argb->w, right = -1, top = argb->h, bottom = -1;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alphaAt(x, y) != 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  bool placed = true;
  if (right >= left) {
    const int width = right - left + 1, height = bottom - top + 1;
    glm::ivec2 origin;
    placed = Reserve(width, height, origin);
    if (placed) {
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          pixels_[static_cast<std::size_t>(origin.y + y) * kAtlasSize + origin.x + x] =
              alphaAt(left + x, top + y);
      const float texel = 1.0f / kAtlasSize;
      // With minX = -2 and ink starting at column 0, the offset is -2, left of the pen; with minX
      // = 3 and ink at column 3 it stays 3.
      glyph.offset = {static_cast<float>(left - std::max(0, -minX)), static_cast<float>(top)};
      glyph.size = {static_cast<float>(width), static_cast<float>(height)};
      glyph.uv = glm::vec4(origin.x, origin.y, origin.x + width, origin.y + height) * texel;
      changed_ = true;
    }
  }
  SDL_FreeSurface(argb);
  return placed;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph. At x = 1000 a width of 30
// needs 1031 texels, so the cursor drops to a new shelf. Space is never given back.
bool GlyphAtlas::Reserve(int width, int height, glm::ivec2& origin) {
  if (shelfCursor_.x + width + kPadding > kAtlasSize) {  // next shelf
    shelfCursor_ = {kPadding, shelfCursor_.y + shelfHeight_ + kPadding};
    shelfHeight_ = 0;
  }
  if (shelfCursor_.y + height + kPadding > kAtlasSize || width + 2 * kPadding > kAtlasSize) {
    // The flag limits the warning to one per atlas, while shorter glyphs may still find room on
    // the current shelf.
    if (!fullReported_) Debug::LogWarning("glyph atlas is full; further new characters draw as '?'");
    fullReported_ = true;
    return false;
  }
  origin = shelfCursor_;
  shelfCursor_.x += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

// Must add up kerning and advances exactly as Layout moves its pen, or centred and right-aligned
// lines would drift.
float GlyphAtlas::LineWidth(std::string_view line, float scale) {
  float width = 0.0f;
  char32_t previous = 0;
  for (std::size_t i = 0; i < line.size();) {
    const char32_t c = NextCodepoint(line, i);
    if (previous) width += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, previous, c)) * scale;
    width += Find(c).advance * scale;
    previous = c;
  }
  return width;
}

glm::vec2 GlyphAtlas::Measure(std::string_view utf8, float pixelHeight) {
  const float scale = pixelHeight / static_cast<float>(pixelSize_);
  float widest = 0.0f;
  int lines = 0;
  // The <= makes empty text count as one line and a trailing newline add another: "a\n" measures
  // two lines.
  for (std::size_t start = 0; start <= utf8.size(); ++lines) {
    const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
    widest = std::max(widest, LineWidth(utf8.substr(start, end - start), scale));
    start = end + 1;
  }
  return {widest, static_cast<float>(lines) * lineHeight_ * scale};
}

glm::vec2 GlyphAtlas::Layout(std::string_view utf8, float pixelHeight, glm::vec2 position, glm::vec2 pivot,
                             std::vector<GlyphQuad>& out) {
  const float scale = pixelHeight / static_cast<float>(pixelSize_);
  const glm::vec2 box = Measure(utf8, pixelHeight);
  const glm::vec2 topLeft = position - pivot * box;
  float lineTop = topLeft.y;
  for (std::size_t start = 0; start <= utf8.size();) {
    const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
    const std::string_view line = utf8.substr(start, end - start);
    // Lines align inside the box the way the pivot suggests: left, centred or right.
    float penX = topLeft.x + (box.x - LineWidth(line, scale)) * pivot.x;
    char32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
      const char32_t c = NextCodepoint(line, i);
      if (previous) penX += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, previous, c)) * scale;
      const Glyph& glyph = Find(c);
      // Blanks have zero size and yield no quad, but still move the pen.
      if (glyph.size.x > 0.0f)
        out.push_back({glm::vec4(penX + glyph.offset.x * scale, lineTop + glyph.offset.y * scale,
                                 glyph.size.x * scale, glyph.size.y * scale),
                       glyph.uv});
      penX += glyph.advance * scale;
      previous = c;
    }
    lineTop += lineHeight_ * scale;
    start = end + 1;
  }
  return box;
}

}  // namespace engine
