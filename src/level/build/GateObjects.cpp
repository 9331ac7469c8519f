/*
 * Assembles the things a crowd runs through or picks up: arithmetic gates, pairs of them,
 * diamonds, and colour gates alone or in a row. Each builder creates its root switched off, adds
 * the level component, trigger and looks, and switches the root on last, so activation finds a
 * finished object. The pair and the group reuse the single-gate builders, passing their own
 * transform as parent and splitting their width among the children.
 */
#include "level/build/GateObjects.h"

#include <algorithm>

#include "level/build/Placement.h"
#include "level/gates/Diamond.h"
#include "level/gates/Item2Port.h"
#include "level/gates/ItemChangeColor.h"
#include "level/gates/ItemPairChangeColor.h"
#include "level/gates/PortX.h"
#include "level/looks/LevelPalette.h"
#include "level/looks/LookParts.h"
#include "level/looks/Motions.h"
#include "platform/physics/Collider.h"

using engine::BuiltinMesh;
using engine::GameObject;

namespace {

constexpr float kPanelAlpha = 0.45f;
constexpr float kPostSize = 0.16f;
constexpr float kTriggerDepth = 0.4f;
constexpr float kLabelHeight = 1.25f;  // of the label holder above the track
constexpr float kPairGap = 0.2f;

// The box is centred at half the gate's height so that it stands on the track: with a height of
// 2.4 it spans 0 to 2.4. It is deeper than the panel, which is only 0.06 thick.
void AddTrigger(GameObject& object, float width) {
  auto* trigger = object.AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {width, kGateHeight, kTriggerDepth};
  trigger->center = {0.0f, kGateHeight * 0.5f, 0.0f};
}

// Two posts and a beam around a panel of `width`.
void AddFrame(engine::Transform& gate, float width, const engine::MaterialRef& material) {
  // Posts are centred on the panel's edges and the beam is one post size longer, so its ends are
  // flush with their outer faces. For a width of 3.6 the posts stand at -1.8 and 1.8 and the beam
  // is 3.76 long.
  const float half = width * 0.5f;
  const float postHeight = kGateHeight + kPostSize;
  AddPart(gate, "PostLeft", BuiltinMesh::Box, {-half, postHeight * 0.5f, 0.0f}, {kPostSize, postHeight, kPostSize}, material);
  AddPart(gate, "PostRight", BuiltinMesh::Box, {half, postHeight * 0.5f, 0.0f}, {kPostSize, postHeight, kPostSize}, material);
  AddPart(gate, "Beam", BuiltinMesh::Box, {0.0f, kGateHeight + kPostSize * 0.5f, 0.0f},
          {width + kPostSize, kPostSize, kPostSize}, material);
}

// A chevron of two bars on the face of the panel: pointing up (helps) or down (hurts).
void AddChevron(engine::Transform& gate, bool up, const engine::MaterialRef& material) {
  GameObject* chevron = GameObject::Create("Chevron", &gate);
  chevron->transform().SetLocalPosition({0.0f, kGateHeight - 0.32f, -0.08f});
  // Opposite tilts make the two bars lean towards each other. With 45 degrees the left bar rises
  // towards the middle and the right one falls away from it, giving a peak; the negative tilt
  // gives a valley.
  const float tilt = up ? 45.0f : -45.0f;
  const glm::vec3 bar{0.56f, 0.12f, 0.04f};
  AddPart(chevron->transform(), "ChevronLeft", BuiltinMesh::Box, {-0.2f, 0.0f, 0.0f}, bar, material, {0.0f, 0.0f, tilt});
  AddPart(chevron->transform(), "ChevronRight", BuiltinMesh::Box, {0.2f, 0.0f, 0.0f}, bar, material, {0.0f, 0.0f, -tilt});
}

}  // namespace

// Decides the look alone: BuildGate uses it for colour and chevron, while type and value go to the
// gate unchanged. Multi 1 counts as helping, Multi 0 and Plus -3 do not.
bool GateHelps(TypePort type, int value) {
  return (type == TypePort::Plus && value >= 0) || (type == TypePort::Multi && value >= 1);
}

PortX* BuildGate(const GateSettings& settings, const Pose& pose, engine::Transform* parent) {
  const LevelPalette& palette = LevelPalette::Get();
  const bool helps = GateHelps(settings.typePort, settings.value);
  const glm::vec4 colour = helps ? palette.good : palette.hurtingGate;
  // The lower limit keeps panel, trigger and frame from collapsing or turning inside out when the
  // width is zero or negative.
  const float width = std::max(settings.width, 0.5f);

  GameObject* object = CreateAt(pose, parent);
  object->SetActive(false);
  auto* gate = object->AddComponent<PortX>();
  gate->typePort = settings.typePort;
  gate->value = settings.value;
  gate->typeActiveTrap = settings.typeActiveTrap;
  AddTrigger(*object, width);

  gate->box = AddPart(object->transform(), "Panel", BuiltinMesh::Box, {0.0f, kGateHeight * 0.5f, 0.0f},
                      {width, kGateHeight, 0.06f}, SeeThrough(colour, kPanelAlpha));
  AddFrame(object->transform(), width, Solid(Shade(colour, 0.8f)));
  AddChevron(object->transform(), helps, Flat(palette.frame));

  GameObject* holder = GameObject::Create("LabelHolder", &object->transform());
  holder->transform().SetLocalPosition({0.0f, kLabelHeight, 0.0f});
  GameObject* text = GameObject::Create("tex", &holder->transform());
  auto* label = text->AddComponent<engine::TextLabel>();
  label->color = palette.frame;
  label->worldHeight = 0.9f;
  // Asked for only after typePort and value are set above, because the label shows them.
  label->text = gate->GetText();
  gate->tex = label;
  object->SetActive(true);
  return gate;
}

Item2Port* BuildGatePair(const GatePairSettings& settings, const Pose& pose) {
  GameObject* object = CreateAt(pose);
  object->SetActive(false);
  auto* pair = object->AddComponent<Item2Port>();
  pair->typeActiveTrap = settings.typeActiveTrap;
  // Gate centres lie a quarter of the width either side of the middle. For a width of 8 they are
  // at -2 and 2, each gate is 3.8 wide, and 0.2 stays free between them. Below a width of 1 the
  // 0.5 minimum makes the gates overlap.
  const float quarter = settings.width * 0.25f;
  const float gateWidth = std::max(settings.width * 0.5f - kPairGap, 0.5f);
  const float increSide = settings.increOnLeft ? -1.0f : 1.0f;

  GateSettings incre = settings.portIncre;
  // Replaces whatever width the caller put in the gate's own settings; the rest of those settings,
  // typeActiveTrap included, is kept.
  incre.width = gateWidth;
  GateSettings dicre = settings.portDicre;
  dicre.width = gateWidth;
  const glm::quat facing(1.0f, 0.0f, 0.0f, 0.0f);
  pair->portIncre = BuildGate(incre, {{increSide * quarter, 0.0f, 0.0f}, facing, pose.name + " portIncre"}, &object->transform());
  pair->portDicre = BuildGate(dicre, {{-increSide * quarter, 0.0f, 0.0f}, facing, pose.name + " portDicre"}, &object->transform());
  // Links run both ways, pair to gates and gates to pair, and are complete before the pair is
  // switched on.
  pair->portIncre->rootPort = pair;
  pair->portDicre->rootPort = pair;
  object->SetActive(true);
  return pair;
}

Diamond* BuildDiamond(const DiamondSettings& settings, const Pose& pose) {
  const LevelPalette& palette = LevelPalette::Get();
  GameObject* object = CreateAt(pose);
  object->SetActive(false);
  auto* diamond = object->AddComponent<Diamond>();
  diamond->typeActiveTrap = settings.typeActiveTrap;
  // The trigger sits on the still root and only the gem child spins. Both take the same height, so
  // change them together.
  auto* trigger = object->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 0.5f;
  trigger->center = {0.0f, settings.height, 0.0f};

  GameObject* gem = GameObject::Create("Gem", &object->transform());
  gem->transform().SetLocalPosition({0.0f, settings.height, 0.0f});
  gem->AddComponent<Spin>()->degreesPerSecond = 120.0f;
  const engine::MaterialRef stone = Solid(palette.diamond);
  // The two cones meet base to base at the gem's origin: the crown fills 0 to 0.24 above it, and
  // the pavilion, turned over, 0.5 down to its tip.
  AddPart(gem->transform(), "Crown", BuiltinMesh::Cone, {0.0f, 0.12f, 0.0f}, {0.7f, 0.24f, 0.7f}, stone);
  AddPart(gem->transform(), "Pavilion", BuiltinMesh::Cone, {0.0f, -0.25f, 0.0f}, {0.7f, 0.5f, 0.7f}, stone,
          {180.0f, 0.0f, 0.0f});
  GameObject* sparkle = AddPart(object->transform(), "effDiamond", BuiltinMesh::Ring, {0.0f, 0.02f, 0.0f},
                                glm::vec3(0.45f), SeeThrough(Shade(palette.diamond, 1.4f), 0.6f));
  diamond->effDiamond = sparkle;
  object->SetActive(true);
  return diamond;
}

ItemChangeColor* BuildColorGate(const ColorGateSettings& settings, const Pose& pose, engine::Transform* parent) {
  const float width = std::max(settings.width, 0.5f);
  GameObject* object = CreateAt(pose, parent);
  object->SetActive(false);
  // The gate's own mesh (its material takes colorChange when the gate starts).
  auto* panel = object->AddComponent<engine::MeshRenderer>();
  panel->mesh = BuiltinMesh::Box;
  panel->material = SeeThrough(settings.color, 1.0f);
  // Transparency is carried by the tint, apart from the material, whose own colour is set fully
  // opaque.
  panel->tint = {1.0f, 1.0f, 1.0f, kPanelAlpha};
  panel->meshOffset = {0.0f, kGateHeight * 0.5f, 0.0f};
  panel->meshScale = {width, kGateHeight, 0.06f};
  auto* gate = object->AddComponent<ItemChangeColor>();
  gate->colorChange = settings.color;
  gate->typeActiveTrap = settings.typeActiveTrap;
  AddTrigger(*object, width);
  AddFrame(object->transform(), width, Solid(Shade(settings.color, 0.75f)));
  // The ring mesh lies flat, as under the diamond, so a quarter turn about x stands it up to face
  // along the track.
  AddPart(object->transform(), "Swatch", BuiltinMesh::Ring, {0.0f, kGateHeight * 0.55f, -0.08f}, glm::vec3(0.6f),
          Solid(settings.color), {-90.0f, 0.0f, 0.0f});
  object->SetActive(true);
  return gate;
}

ItemPairChangeColor* BuildColorGateGroup(const ColorGateGroupSettings& settings, const Pose& pose) {
  GameObject* object = CreateAt(pose);
  object->SetActive(false);
  auto* group = object->AddComponent<ItemPairChangeColor>();
  const int count = static_cast<int>(settings.colors.size());
  // An empty colour list would divide by zero; it takes the full width instead, the loop does not
  // run, and a group without gates is returned.
  const float slot = count > 0 ? settings.width / static_cast<float>(count) : settings.width;
  const glm::quat facing(1.0f, 0.0f, 0.0f, 0.0f);
  for (int i = 0; i < count; ++i) {
    ColorGateSettings gate;
    gate.color = settings.colors[static_cast<size_t>(i)];
    gate.width = std::max(slot - kPairGap, 0.5f);
    gate.typeActiveTrap = settings.typeActiveTrap;
    // Centre of slot i, counted from the left edge. With four colours over a width of 8 each slot
    // is 2 wide, the centres are -3, -1, 1 and 3, and each gate is 1.8 wide.
    const float x = -settings.width * 0.5f + slot * (static_cast<float>(i) + 0.5f);
    BuildColorGate(gate, {{x, 0.0f, 0.0f}, facing, pose.name + " " + std::to_string(i)}, &object->transform());
  }
  object->SetActive(true);
  return group;
}
