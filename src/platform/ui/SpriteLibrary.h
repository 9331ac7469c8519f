#pragma once
// The UI's sprites, drawn in code (there are no image files): RGBA bitmaps generated the first
// time they are asked for and kept for the run. Images refer to sprites by id; the renderer
// uploads the bitmap of an id the first time it meets it (again when Version() changes).
//
// Built-in sprites: "panel" (64x64 rounded rect, 9-slice border 24 on every side), "circle",
// "coin", "diamond", "lock", "tick", "video" (play triangle in a rounded rect), "close", "arrow"
// (pointing right), "star", "pig" (a piggy bank) (128x128 except panel and circle, 64x64). Plain shapes (panel, circle,
// tick, close, arrow) are white so a UiImage's colour tints them. Skin icons are made on request.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/UiDrawList.h"

namespace engine {

struct SpriteBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, straight alpha
  glm::vec4 border{0.0f};          // 9-slice insets in pixels: left, bottom, right, top
};

class SpriteLibrary {
 public:
  // The id of a sprite by name; 0 (with an error line) when no sprite has that name. A hash lookup.
  static SpriteId Find(std::string_view name);
  // Whether a sprite has this name (no error line).
  static bool Has(std::string_view name);
  // Adds a sprite, or replaces the bitmap of an existing name (same id, Version() grows).
  static SpriteId Register(std::string name, SpriteBitmap bitmap);
  // A skin's icon, "skin_<index>": a stick-man head and shoulders in `colour`, wearing one of
  // six hats chosen by the index. Registering again with another colour redraws it. 128x128.
  static SpriteId RegisterSkinIcon(int skinIndex, const glm::vec4& colour);
  static std::string SkinIconName(int skinIndex);

  // Starts drawing every built-in sprite on a worker thread (about 3 ms together), so that the
  // first screen finds them drawn; a built-in's bitmap asked for before the worker is done waits
  // for it. Once per run; later calls do nothing.
  static void DrawBuiltInsAhead();
  // The bitmap, drawn on first request (well under a millisecond); nullptr for an unknown id.
  static const SpriteBitmap* Bitmap(SpriteId id);
  // Counts replacements of the bitmap (0 for the first one); the renderer re-uploads on change.
  static std::uint32_t Version(SpriteId id);
  static std::string_view Name(SpriteId id);
};

}  // namespace engine
