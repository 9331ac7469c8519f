/*
 * Keeps one registry of sprites for the whole process, found by name or by id, and draws the
 * built-in ones when their bitmap is first needed. DrawBuiltInsAhead can start that drawing on a
 * worker, whose results the first Bitmap call for an undrawn sprite collects. Register adds a
 * sprite or replaces one under the same id. The registry has no lock: the worker fills a vector of
 * its own, and calls into the library belong on one thread.
 */
#include "platform/ui/SpriteLibrary.h"

#include <future>
#include <memory>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/ui/SpriteShapes.h"

namespace engine {
namespace {

struct Entry {
  std::string name;
  bool drawn = false;  // built-ins are drawn on first request
  std::uint32_t version = 0;
  SpriteBitmap bitmap;
};

struct Registry {
  // Held by pointer so that an entry stays at its address when the vector grows; Bitmap and Name
  // hand out pointers and views into it.
  std::vector<std::unique_ptr<Entry>> entries;  // id - 1; the built-ins first, in their order
  std::unordered_map<std::string, SpriteId> byName;
  std::future<std::vector<SpriteBitmap>> builtInsAhead;  // every built-in, drawn by a worker
  bool builtInsAheadStarted = false;

  // Built-in i must get id i + 1, because the worker's drawings are matched to entries by index.
  Registry() {
    for (int i = 0; !sprite_shapes::BuiltInName(i).empty(); ++i) Add(std::string(sprite_shapes::BuiltInName(i)));
  }
  SpriteId Add(std::string name) {
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entries.push_back(std::move(entry));
    // Taken after the push, so ids start at 1 and 0 is left to mean no sprite.
    const SpriteId id = static_cast<SpriteId>(entries.size());
    byName.emplace(std::move(name), id);
    return id;
  }
  Entry* Get(SpriteId id) { return id >= 1 && id <= entries.size() ? entries[id - 1].get() : nullptr; }
  SpriteId IdOf(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? 0 : it->second;
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Walks the names in the same order as the Registry constructor.
std::vector<SpriteBitmap> DrawAllBuiltIns() {
  std::vector<SpriteBitmap> bitmaps;
  for (int i = 0; !sprite_shapes::BuiltInName(i).empty(); ++i)
    bitmaps.push_back(sprite_shapes::DrawBuiltIn(sprite_shapes::BuiltInName(i)));
  return bitmaps;
}

// Waits for the worker's drawings and gives them to the built-ins still undrawn (a built-in
// replaced by Register meanwhile keeps its replacement).
void TakeBuiltInsAhead(Registry& registry) {
  // Blocks until the worker is done and leaves the future invalid, so this runs once.
  std::vector<SpriteBitmap> bitmaps = registry.builtInsAhead.get();
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    Entry& entry = *registry.entries[i];
    if (entry.drawn) continue;
    entry.bitmap = std::move(bitmaps[i]);
    entry.drawn = true;
  }
}

}  // namespace

SpriteId SpriteLibrary::Find(std::string_view name) {
  const SpriteId id = TheRegistry().IdOf(name);
  if (id == 0) Debug::LogError("SpriteLibrary: no sprite named '" + std::string(name) + "'");
  return id;
}

bool SpriteLibrary::Has(std::string_view name) { return TheRegistry().IdOf(name) != 0; }

SpriteId SpriteLibrary::Register(std::string name, SpriteBitmap bitmap) {
  Registry& registry = TheRegistry();
  SpriteId id = registry.IdOf(name);
  if (id == 0) id = registry.Add(std::move(name));
  Entry& entry = *registry.Get(id);
  // Rises only when a drawn bitmap is replaced, so a holder of the old picture can tell. A new
  // sprite, or a built-in replaced before it was drawn, stays at 0.
  if (entry.drawn) ++entry.version;
  entry.bitmap = std::move(bitmap);
  entry.drawn = true;
  return id;
}

void SpriteLibrary::DrawBuiltInsAhead() {
  Registry& registry = TheRegistry();
  // A flag is needed because the future turns invalid once collected and could not show that the
  // work was already done.
  if (registry.builtInsAheadStarted) return;
  registry.builtInsAheadStarted = true;
  registry.builtInsAhead = std::async(std::launch::async, DrawAllBuiltIns);
}

std::string SpriteLibrary::SkinIconName(int skinIndex) { return "skin_" + std::to_string(skinIndex); }

// Registering an index again keeps its id and raises its version.
SpriteId SpriteLibrary::RegisterSkinIcon(int skinIndex, const glm::vec4& colour) {
  return Register(SkinIconName(skinIndex), sprite_shapes::DrawSkinIcon(skinIndex, colour));
}

const SpriteBitmap* SpriteLibrary::Bitmap(SpriteId id) {
  Entry* entry = TheRegistry().Get(id);
  if (!entry) return nullptr;
  // Waits for the whole set, even though one sprite was asked for.
  if (!entry->drawn && TheRegistry().builtInsAhead.valid()) TakeBuiltInsAhead(TheRegistry());
  // Only built-ins get here, as Register marks its entries drawn.
  if (!entry->drawn) {
    entry->bitmap = sprite_shapes::DrawBuiltIn(entry->name);
    entry->drawn = true;
  }
  return &entry->bitmap;
}

std::uint32_t SpriteLibrary::Version(SpriteId id) {
  Entry* entry = TheRegistry().Get(id);
  // An unknown id gives 0, the same as a sprite never replaced.
  return entry ? entry->version : 0;
}

std::string_view SpriteLibrary::Name(SpriteId id) {
  Entry* entry = TheRegistry().Get(id);
  return entry ? std::string_view(entry->name) : std::string_view{};
}

}  // namespace engine
