#include "platform/resources/Resources.h"

#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class V>
using PathMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

// Templates built in one world. A Ref reads as absent once its world (or anyone) destroyed the
// object, so a later world never sees the templates of an earlier one.
struct BuiltTemplates {
  World* world = nullptr;
  Ref<GameObject> holder;
  PathMap<Ref<GameObject>> templates;
};

PathMap<Resources::Builder>& Builders() {
  static PathMap<Resources::Builder> builders;
  return builders;
}

BuiltTemplates& Built() {
  static BuiltTemplates built;
  return built;
}

// The inactive holder of the current world's templates, made on first use.
Transform& Holder(World& world) {
  BuiltTemplates& built = Built();
  if (built.world != &world || !built.holder) {
    built.world = &world;
    built.templates.clear();
    GameObject* holder = world.CreateGameObject("[Resources]");
    holder->SetActive(false);
    world.DontDestroyOnLoad(holder);
    built.holder = holder;
  }
  return built.holder->transform();
}

}  // namespace

void Resources::Register(std::string path, Builder builder) { Builders()[std::move(path)] = std::move(builder); }

bool Resources::Unregister(std::string_view path) {
  auto& builders = Builders();
  auto it = builders.find(path);
  if (it == builders.end()) return false;
  builders.erase(it);
  return true;
}

bool Resources::Has(std::string_view path) { return Builders().contains(path); }

GameObject* Resources::Load(std::string_view path) {
  World& world = World::Current();
  Transform& holder = Holder(world);
  BuiltTemplates& built = Built();
  if (auto it = built.templates.find(path); it != built.templates.end() && it->second) return it->second.get();

  auto builder = Builders().find(path);
  if (builder == Builders().end() || !builder->second) return nullptr;
  GameObject* prefab = builder->second(holder);
  if (!prefab) {
    Debug::LogError("Resources: the builder of '" + std::string(path) + "' produced no object");
    return nullptr;
  }
  if (prefab->transform().parent() != &holder) prefab->transform().SetParent(&holder, false);
  built.templates[std::string(path)] = prefab;
  return prefab;
}

}  // namespace engine
