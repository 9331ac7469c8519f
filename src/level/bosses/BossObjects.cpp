/*
 * Assembles the two bosses and the stairs from settings and a pose, out of parts made by shared
 * helpers. A boss starts as an inactive root turned to face the crowd, then gets its figure with
 * trigger and animator, its worn parts, a count label and its own component. Roots are switched on
 * last, once the references between the pieces are filled in, so no component goes live on a
 * half-built object. Within one boss the helpers must be given the same scale, or the armour no
 * longer fits the body.
 */
#include "level/bosses/BossObjects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "crowd/CountBadge.h"
#include "crowd/FigureSizes.h"
#include "level/bosses/BossAnimation.h"
#include "level/bosses/ObsBoss.h"
#include "level/bosses/ObsBossFinal.h"
#include "level/bosses/StairJump.h"
#include "level/bosses/WornParts.h"
#include "level/effects/Confetti.h"
#include "level/build/Placement.h"
#include "level/looks/LevelPalette.h"
#include "level/looks/LookParts.h"
#include "platform/physics/Collider.h"

namespace {

using engine::BuiltinMesh;
using engine::GameObject;

constexpr float kLabelSize = 0.9f;
// Raises the disc slightly above the plane the figure stands on, so the two surfaces do not
// flicker through each other.
constexpr float kGroundLift = 0.02f;
constexpr glm::vec4 kGold{0.95f, 0.78f, 0.20f, 1.0f};

// The half turn is multiplied on the right, so it is about the figure's own vertical axis: a track
// heading of 30 degrees gives 210.
glm::quat FacingTheCrowd(const glm::quat& alongTrack) {
  return alongTrack * engine::Transform::EulerToQuat({0.0f, 180.0f, 0.0f});
}

engine::TextLabel* AddLabel(engine::Transform& parent, float height, const glm::vec4& colour) {
  GameObject* holder = GameObject::Create("txtHolder", &parent);
  holder->transform().SetLocalPosition({0.0f, height, 0.0f});
  auto* label = GameObject::Create("txt", &holder->transform())->AddComponent<engine::TextLabel>();
  label->color = colour;
  label->worldHeight = kLabelSize;
  return label;
}

// The boss's body on `root`: the big stick-man with its animator, a ground disc and the trigger
// that members reach.
engine::Animator* AddBossFigure(GameObject& root, const glm::vec4& colour, float figureScale) {
  auto* body = root.AddComponent<engine::StickManRenderer>();
  body->material = Solid(colour);
  body->scale = figureScale;
  body->shadowRadius = 0.3f * figureScale;
  auto* animator = root.AddComponent<engine::Animator>(BossController());
  GameObject* disc = AddPart(root.transform(), "Ground", BuiltinMesh::Disc, {0.0f, kGroundLift, 0.0f}, glm::vec3(1.0f),
                             Flat(Shade(colour, 0.8f)));
  disc->GetComponent<engine::MeshRenderer>()->meshScale = glm::vec3(0.45f * figureScale, 1.0f, 0.45f * figureScale);
  // The sphere spans 0.1 to 0.7 figure scales above the root, so 0.2 to 1.4 at scale 2. It sits on
  // the root because contacts reach the components of the object that carries the collider.
  auto* trigger = root.AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 0.3f * figureScale;
  trigger->center = {0.0f, 0.4f * figureScale, 0.0f};
  return animator;
}

// Armour that sets a boss apart from the stick-men it fights: a breastplate and shoulder pads
// in dark metal over its own colour (positions in figure units, scaled with the figure).
// The holder of what a boss wears, hidden while it lies dead.
engine::Transform& Worn(GameObject& root, engine::Animator* animator) {
  GameObject* holder = GameObject::Create("Worn", &root.transform());
  holder->AddComponent<WornParts>()->wearer = animator;
  return holder->transform();
}

// Positions and sizes are both multiplied by s, so the pieces stay on the body at any scale: at s
// = 2 the shoulders sit 0.26 to either side at height 1.66.
void AddArmour(engine::Transform& worn, float s) {
  const engine::MaterialRef metal = Solid(LevelPalette::Get().darkMetal);
  AddPart(worn, "Breastplate", BuiltinMesh::Box, {0.0f, 0.70f * s, 0.0f}, glm::vec3(0.30f, 0.26f, 0.22f) * s,
          metal);
  for (float side : {-1.0f, 1.0f})
    AddPart(worn, "Shoulder", BuiltinMesh::Sphere, {side * 0.13f * s, 0.83f * s, 0.0f}, glm::vec3(0.15f * s),
            metal);
}

// A horned helmet for the mid-level boss.
void AddHelmet(engine::Transform& worn, float s) {
  const engine::MaterialRef metal = Solid(LevelPalette::Get().darkMetal);
  AddPart(worn, "Helmet", BuiltinMesh::Sphere, {0.0f, 1.03f * s, 0.0f}, glm::vec3(0.27f * s), metal);
  const engine::MaterialRef horn = Solid(LevelPalette::Get().frame);
  // The tilt has the opposite sign to the side, so the two horns lean outwards, away from the
  // head.
  for (float side : {-1.0f, 1.0f})
    AddPart(worn, "Horn", BuiltinMesh::Cone, {side * 0.14f * s, 1.12f * s, 0.0f},
            glm::vec3(0.06f, 0.16f, 0.06f) * s, horn, {0.0f, 0.0f, -side * 35.0f});
}

// A gold crown for the final boss: a band round the top of the head and five points; returns
// the height of its top.
float AddCrown(engine::Transform& worn, float s) {
  const engine::MaterialRef gold = Solid(kGold);
  const float band = 1.09f * s;
  AddPart(worn, "Crown", BuiltinMesh::Cylinder, {0.0f, band, 0.0f}, glm::vec3(0.27f, 0.08f, 0.27f) * s, gold);
  // Five steps of 72 degrees close the circle. The points begin 0.02 * s below the band's upper
  // edge, so no gap shows between them.
  for (int i = 0; i < 5; ++i) {
    const float angle = glm::radians(72.0f * static_cast<float>(i));
    AddPart(worn, "Point", BuiltinMesh::Cone,
            {0.115f * s * std::sin(angle), band + 0.08f * s, 0.115f * s * std::cos(angle)}, glm::vec3(0.07f, 0.12f, 0.07f) * s,
            gold);
  }
  // A point's centre is 0.08 * s above the band's and half its height is 0.06 * s, hence 0.14 * s;
  // at s = 2 the top is at 2.46.
  return band + 0.14f * s;
}

GameObject* InactiveRoot(const Pose& pose) {
  Pose facing = pose;
  facing.rotation = FacingTheCrowd(pose.rotation);
  GameObject* root = CreateAt(facing);
  root->SetActive(false);
  return root;
}

}  // namespace

ObsBoss* BuildBoss(const BossSettings& settings, const Pose& pose) {
  GameObject* root = InactiveRoot(pose);
  engine::Animator* animator = AddBossFigure(*root, settings.colorBoss, kBossFigureScale);
  engine::Transform& worn = Worn(*root, animator);
  AddArmour(worn, kBossFigureScale);
  AddHelmet(worn, kBossFigureScale);
  auto* boss = root->AddComponent<ObsBoss>();
  boss->health = settings.health;
  boss->colorBoss = settings.colorBoss;
  boss->radiuDistance = settings.radiuDistance;
  boss->typeActiveTrap = settings.typeActiveTrap;
  boss->animatorBoss = animator;
  boss->txt = AddLabel(root->transform(), kFigureHeight * kBossFigureScale * 0.6f + 0.6f, settings.colorBoss);
  CountBadge::Attach(*boss->txt, root->transform());
  // Parented to the root and not to the worn holder, so it is not hidden along with the armour.
  // Only its sideways offset follows the figure scale; its height stays fixed, from 0.1 to 1.7.
  GameObject* weapon = AddPart(root->transform(), "Weapon", BuiltinMesh::Box, {0.55f * kBossFigureScale, 0.9f, 0.0f},
                               {0.12f, 1.6f, 0.12f}, Solid(LevelPalette::Get().darkMetal));
  boss->transWeapon = &weapon->transform();
  root->SetActive(true);
  return boss;
}

ObsBossFinal* BuildFinalBoss(const FinalBossSettings& settings, const Pose& pose) {
  GameObject* root = InactiveRoot(pose);
  engine::Animator* animator = AddBossFigure(*root, settings.colorBoss, kFinalBossFigureScale);
  auto* boss = root->AddComponent<ObsBossFinal>();
  boss->health = settings.health;
  boss->radiuDistance = settings.radiuDistance;
  boss->typeActiveTrap = TypeActiveTrap::OneActive;  // the giant's first touch is its arrival
  boss->animatorBoss = animator;
  engine::Transform& worn = Worn(*root, animator);
  AddArmour(worn, kFinalBossFigureScale);
  // The label and the confetti are placed from the crown's top, so the crown has to be built
  // before them.
  const float top = AddCrown(worn, kFinalBossFigureScale);
  boss->txt = AddLabel(root->transform(), top + 1.0f, settings.colorBoss);
  CountBadge::Attach(*boss->txt, root->transform());

  GameObject* camera = GameObject::Create("posCamera", &root->transform());
  // Set in world space, because the root is turned round: with the boss at z = 100 on an unrotated
  // track, a camera point of z = -8 lands at 92, while as a local offset it would land at 108. As
  // a child it still moves with the boss.
  camera->transform().SetPosition(pose.position + settings.cameraPoint);
  boss->posCamera = &camera->transform();

  GameObject* effect = GameObject::Create("effVictory", &root->transform());
  effect->transform().SetLocalPosition({0.0f, top + 0.5f, 0.0f});
  effect->AddComponent<Confetti>();
  const LevelPalette& palette = LevelPalette::Get();
  // Unlit, so the pieces stay bright whichever way they tumble.
  const engine::MaterialRef colours[] = {Flat(kGold), Flat(palette.good), Flat(palette.warning),
                                         Flat(palette.diamond), Flat(palette.frame)};
  constexpr int kPieces = 48;
  // The colours repeat every five pieces, so 0, 5 and 10 are gold; 48 pieces give the first three
  // colours ten each and the last two nine.
  for (int i = 0; i < kPieces; ++i)
    AddPart(effect->transform(), "Confetti " + std::to_string(i), BuiltinMesh::Box, glm::vec3(0.0f),
            {0.22f, 0.03f, 0.14f}, colours[i % std::size(colours)]);
  // Switched off separately, so that activating the root below does not start the effect.
  effect->SetActive(false);
  boss->effVictory = effect;
  root->SetActive(true);
  return boss;
}

StairJump* BuildStairs(const StairSettings& settings, const Pose& pose) {
  GameObject* root = CreateAt(pose);
  root->SetActive(false);
  auto* stairs = root->AddComponent<StairJump>();
  stairs->yHeight = settings.yHeight;
  stairs->duration = settings.duration;
  stairs->typeActiveTrap = settings.typeActiveTrap;
  auto* trigger = root->AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  // Tall enough to hold the highest jump: a member that left it at the top of its jump would
  // fall back in and jump again.
  const float triggerHeight = settings.yHeight + StairJump::kAboveHeight + 1.0f;
  trigger->size = {settings.width, triggerHeight, settings.depth};
  trigger->center = {0.0f, triggerHeight * 0.5f, 0.0f};
  // At least one step, as the depth is divided by the count; 0 gives a single block of the full
  // depth.
  const int steps = std::max(settings.steps, 1);
  const float stepDepth = settings.depth / static_cast<float>(steps);
  // This is the rise per step, whatever the count: a yHeight of 2 gives 0.6, so four steps end at
  // 2.4. The clamp keeps it between 0.06 and 0.9.
  const float stepRise = std::clamp(settings.yHeight, 0.2f, 3.0f) * 0.3f;
  const LevelPalette& palette = LevelPalette::Get();
  for (int i = 0; i < steps; ++i) {
    const float height = stepRise * static_cast<float>(i + 1);
    // The middle of this step's strip: a depth of 4 in four steps gives -1.5, -0.5, 0.5 and 1.5.
    // Placing the block at half its height makes it stand on the root's level.
    const float z = -settings.depth * 0.5f + stepDepth * (static_cast<float>(i) + 0.5f);
    AddPart(root->transform(), "Step " + std::to_string(i), BuiltinMesh::Box, {0.0f, height * 0.5f, z},
            {settings.width, height, stepDepth}, Solid(i % 2 == 0 ? palette.frame : palette.warning));
  }
  root->SetActive(true);
  return stairs;
}
