/*
 * Builds the animator controllers and head accessories that crowd members share. Each controller
 * is assembled on first use inside a function-local static and handed out as a shared pointer to
 * const. Accessory looks come from the skin catalogue, or from a built-in palette when loading
 * fails, and BuildSkinAccessory attaches them to a member together with one hidden renderer. A
 * look's position in the list is the skin number Man::WearAccessory indexes with, so the order of
 * entries matters.
 */
#include "crowd/MemberLook.h"

#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/graphics/Material.h"
#include "progression/skins/DataShopSkin.h"

namespace {

constexpr float kRunCycle = 0.6f;
constexpr float kIdleCycle = 1.0f;
constexpr float kFightCycle = 0.8f;
constexpr float kBlowTime = 0.5f;  // within the fight cycle
// Sizes both the palette and the fallback loop, which keeps the index given to FallbackColour
// within 0 to 8.
constexpr int kFallbackHats = 9;

// Ties an accessory word from the catalogue to the built-in mesh, scale and height that draw it;
// the height ends up as the accessory's local y in Man::WearAccessory.
struct AccessoryShape {
  std::string_view kind;
  engine::BuiltinMesh mesh;
  glm::vec3 scale;
  float height;  // of the shape's centre above the feet
};

// Sizes fit the stick-man's head (radius 0.12, top at about 1.15).
constexpr AccessoryShape kShapes[] = {
    {"cap", engine::BuiltinMesh::Cylinder, {0.26f, 0.06f, 0.26f}, 1.13f},
    {"crown", engine::BuiltinMesh::Cylinder, {0.2f, 0.1f, 0.2f}, 1.18f},
    {"horns", engine::BuiltinMesh::Cone, {0.1f, 0.16f, 0.1f}, 1.2f},
    {"halo", engine::BuiltinMesh::Ring, {0.18f, 1.0f, 0.18f}, 1.3f},
    {"helmet", engine::BuiltinMesh::Sphere, {0.28f, 0.2f, 0.28f}, 1.08f},
    {"top_hat", engine::BuiltinMesh::Cylinder, {0.18f, 0.22f, 0.18f}, 1.22f},
    {"bow", engine::BuiltinMesh::Box, {0.2f, 0.08f, 0.06f}, 1.18f},
    {"antenna", engine::BuiltinMesh::Cylinder, {0.03f, 0.25f, 0.03f}, 1.28f},
    {"headband", engine::BuiltinMesh::Cylinder, {0.25f, 0.04f, 0.25f}, 1.06f},
    {"bunny_ears", engine::BuiltinMesh::Capsule, {0.12f, 0.3f, 0.12f}, 1.3f},
    {"cowboy_hat", engine::BuiltinMesh::Cylinder, {0.4f, 0.04f, 0.4f}, 1.15f},
    {"propeller_cap", engine::BuiltinMesh::Cone, {0.24f, 0.1f, 0.24f}, 1.16f},
};

// Linear search for an exact, case-sensitive match. An unknown word gives the first entry, the
// cap, so the skin still gets a look and the skins after it keep their numbers.
const AccessoryShape& ShapeOf(std::string_view kind) {
  for (const AccessoryShape& shape : kShapes)
    if (shape.kind == kind) return shape;
  return kShapes[0];
}

AccessoryLook LookOf(const AccessoryShape& shape, const glm::vec4& colour) {
  return {shape.mesh, shape.scale, shape.height, engine::MakeMaterial(colour)};
}

glm::vec4 FallbackColour(int hat) {
  static constexpr glm::vec4 kPalette[kFallbackHats] = {
      {0.90f, 0.62f, 0.00f, 1.0f}, {0.34f, 0.71f, 0.91f, 1.0f}, {0.00f, 0.62f, 0.45f, 1.0f},
      {0.94f, 0.89f, 0.26f, 1.0f}, {0.00f, 0.45f, 0.70f, 1.0f}, {0.84f, 0.37f, 0.00f, 1.0f},
      {0.80f, 0.47f, 0.65f, 1.0f}, {0.00f, 0.00f, 0.00f, 1.0f}, {1.00f, 1.00f, 1.00f, 1.0f},
  };
  return kPalette[hat];
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MemberController() {
  // The lambda runs on the first call only; later calls return the same compiled controller.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    engine::AnimatorController c;
    c.name = "man";
    c.AddBool("Run");
    c.AddState("Idle", kIdleCycle);
    c.AddState("Run", kRunCycle);
    c.defaultState = "Idle";
    c.AddTransition("Idle", "Run").When("Run", true);
    c.AddTransition("Run", "Idle").When("Run", false);
    return engine::CompileController(std::move(c), "man");
  }();
  return controller;
}

std::shared_ptr<const engine::AnimatorController> GiantController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    engine::AnimatorController c;
    c.name = "giant";
    for (const char* flag : {"Run", "Fight", "Happy", "Die"}) c.AddBool(flag);
    c.AddState("Idle", kIdleCycle);
    c.AddState("Run", kRunCycle);
    c.AddState("Fight", kFightCycle).AddEvent(kBlowTime, "DoDamage");
    c.AddState("Happy", kIdleCycle);
    c.AddState("Die", kIdleCycle, false);
    c.defaultState = "Idle";
    // The conditions set the priority: Die needs only its own flag, Happy also needs Die false,
    // and Fight needs both others false. With Fight and Happy both true, only the Happy transition
    // matches, so the giant leaves Fight and its blow event without anyone clearing "Fight".
    c.AddAnyStateTransition("Die").When("Die", true);
    c.AddAnyStateTransition("Happy").When("Happy", true).When("Die", false);
    c.AddAnyStateTransition("Fight").When("Fight", true).When("Happy", false).When("Die", false);
    c.AddTransition("Idle", "Run").When("Run", true);
    c.AddTransition("Run", "Idle").When("Run", false);
    return engine::CompileController(std::move(c), "giant");
  }();
  return controller;
}

std::shared_ptr<const AccessoryLooks> LoadAccessoryLooks() {
  auto looks = std::make_shared<AccessoryLooks>();
  std::string error;
  const std::optional<DataShopSkin> catalogue = LoadDataShopSkin(engine::ContentPath("skins/skins.json"), error);
  if (catalogue) {
    // One look is added per catalogue item, even for an unknown accessory word, so item 3 always
    // dresses skin 3.
    for (const auto& item : catalogue->mItems) looks->push_back(LookOf(ShapeOf(item.look.accessory), item.look.color));
    return looks;
  }
  engine::Debug::LogError(error + "; members wear plain hats");
  // Skins 0 to 8 get a cap in their own colour; from skin 9 on, WearAccessory finds no entry and
  // hides the accessory.
  for (int hat = 0; hat < kFallbackHats; ++hat) looks->push_back(LookOf(kShapes[0], FallbackColour(hat)));
  return looks;
}

void BuildSkinAccessory(engine::GameObject& wearer, Man& man) {
  engine::GameObject* object = engine::GameObject::Create("Skin", &wearer.transform());
  // Starts hidden because the look is assigned later, by Man::WearAccessory, which also activates
  // the object.
  object->SetActive(false);
  man.accessory = object->AddComponent<engine::MeshRenderer>();
  // Each call reads the catalogue again, whereas copies of this member share the pointer through
  // Man::Fields.
  man.accessoryLooks = LoadAccessoryLooks();
}
