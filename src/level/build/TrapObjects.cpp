/*
 * Builds the level's traps from settings and a pose: saws, logs, spinners, hammers, knives,
 * spikes, holes and the sorting wall. Moving traps have their root lifted to the trap's centre,
 * and their path points are lifted by the same amount, so object and path agree. The look helpers
 * also add the triggers, and for saws and logs a further trap component, which lets the
 * distance-activated trap share them. Hammer and knife instead hang a moving child under a fixed
 * frame and drive it with a looping animator. Roots are created, switched off while being filled,
 * and switched on last.
 */
#include "level/build/TrapObjects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "level/build/Placement.h"
#include "level/looks/LevelPalette.h"
#include "level/looks/LookParts.h"
#include "level/looks/Motions.h"
#include "level/traps/HammerSound.h"
#include "level/traps/ObsActiveInDistance.h"
#include "level/traps/ObsHammer.h"
#include "level/traps/ObsHole.h"
#include "level/traps/ObsKnife.h"
#include "level/traps/ObsPath.h"
#include "level/traps/ObsRollBlock.h"
#include "level/traps/ObsSaw.h"
#include "level/traps/ObsSawPath.h"
#include "level/traps/ObsSortMan.h"
#include "level/traps/ObsThorns.h"
#include "level/traps/RockRoll.h"
#include "level/traps/Thorn.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

using engine::BuiltinMesh;
using engine::GameObject;

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kSpinnerHeight = 0.5f;
constexpr float kKnifeBlade = 0.9f;       // height of the blade
constexpr float kKnifeClearance = 1.7f;   // of the blade's edge above the track at rest
constexpr const char* kHammerClip = "TrapBoss 1";

// Heights of the trap's centre above its place on the track, for each look.
float SawCentre(float radius) { return radius * 0.5f; }

// The centre is relative to the object. Traps whose origin is their middle leave it at zero, while
// those with their origin on the track pass half the height or similar to raise the box.
engine::BoxCollider* AddBoxTrigger(GameObject& object, const glm::vec3& size, const glm::vec3& centre = glm::vec3(0.0f)) {
  auto* trigger = object.AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = size;
  trigger->center = centre;
  return trigger;
}

// Applies the motion: the path's points are lifted by `centreHeight` and taken in the pose's
// frame, then made into one world-space path shared by the trap.
void ApplyMotion(ObsPath& trap, const PathMotion& motion, const Pose& pose, float centreHeight) {
  trap.speed = motion.speed;
  trap.rotation = motion.rotation;
  trap.space = motion.space;
  trap.endOfPathInstruction = motion.endOfPathInstruction;
  // One point or none makes no path: splinePath is left as it was, though speed, rotation, space
  // and end instruction have already been applied.
  if (motion.path.size() < 2) return;
  std::vector<glm::vec3> world;
  world.reserve(motion.path.size());
  for (const glm::vec3& point : motion.path)
    world.push_back(pose.position + pose.rotation * (point + glm::vec3(0.0f, centreHeight, 0.0f)));
  // The pose is built into the points here, so moving the trap's object later does not move its
  // path.
  trap.splinePath = std::make_shared<const engine::SplinePath>(world, motion.closed);
}

// A root at the trap's centre: its place on the track lifted by `centreHeight`.
GameObject* CreateCentred(const Pose& pose, float centreHeight) {
  // The lift is turned by the pose, so on a sloping track it follows the track's own up. It
  // matches the lift in ApplyMotion: a path point of zero lands exactly on this root. Pass both
  // the same height, or the trap will sit off its path.
  Pose lifted = pose;
  lifted.position += pose.rotation * glm::vec3(0.0f, centreHeight, 0.0f);
  GameObject* object = CreateAt(lifted);
  // Handed back switched off; the caller must switch it on after adding its parts.
  object->SetActive(false);
  return object;
}

// --- Looks ----------------------------------------------------------------------------------

void AddSawLook(GameObject& saw, float radius) {
  const LevelPalette& palette = LevelPalette::Get();
  // Added beside the path component that the builder has already put on the same object.
  saw.AddComponent<ObsSaw>();
  // The square is smaller than the blade but its corners come close to the rim: for a radius of 1
  // it is 1.5 wide against a blade of 2, with corners about 1.06 from the centre.
  AddBoxTrigger(saw, {radius * 1.5f, radius * 1.5f, 0.3f});
  const engine::MaterialRef steel = Solid(palette.metal);
  // The blade faces the oncoming crowd, its axle along z: the cylinder (axis y) turned a
  // quarter about x.
  AddPart(saw.transform(), "Blade", BuiltinMesh::Cylinder, glm::vec3(0.0f), {radius * 2.0f, 0.08f, radius * 2.0f}, steel,
          {90.0f, 0.0f, 0.0f});
  AddPart(saw.transform(), "Hub", BuiltinMesh::Cylinder, glm::vec3(0.0f), {radius * 0.5f, 0.16f, radius * 0.5f},
          Solid(palette.bad), {90.0f, 0.0f, 0.0f});
  constexpr int kTeeth = 10;
  for (int i = 0; i < kTeeth; ++i) {
    // Ten teeth stand 36 degrees apart on the rim. The extra 45 degrees in their rotation turns
    // each square box so that a corner, not a side, points outwards.
    const float angle = kTwoPi * static_cast<float>(i) / kTeeth;
    AddPart(saw.transform(), "Tooth", BuiltinMesh::Box, {radius * std::cos(angle), radius * std::sin(angle), 0.0f},
            {radius * 0.22f, radius * 0.22f, 0.06f}, steel, {0.0f, 0.0f, glm::degrees(angle) + 45.0f});
  }
}

void AddRollBlockLook(GameObject& block, float radius, float length) {
  const LevelPalette& palette = LevelPalette::Get();
  block.AddComponent<RockRoll>();
  auto* trigger = block.AddComponent<engine::CapsuleCollider>();
  trigger->isTrigger = true;
  trigger->radius = radius;
  trigger->height = length;
  // Axis 0 is x, the way the log lies: its cylinder mesh has its axis along y and gets a quarter
  // turn about z below.
  trigger->direction = 0;
  AddPart(block.transform(), "Log", BuiltinMesh::Cylinder, glm::vec3(0.0f), {radius * 2.0f, length, radius * 2.0f},
          Solid(palette.wood), {0.0f, 0.0f, 90.0f});
  const engine::MaterialRef stripe = Solid(Shade(palette.wood, 0.45f));
  // Stripes are fractions of the length from the middle, and 2 percent thicker than the log so
  // that they show on its surface. A log 4 long has them at -1.2, 0 and 1.2, each 0.32 wide.
  for (float at : {-0.3f, 0.0f, 0.3f})
    AddPart(block.transform(), "Stripe", BuiltinMesh::Cylinder, {at * length, 0.0f, 0.0f},
            {radius * 2.04f, length * 0.08f, radius * 2.04f}, stripe, {0.0f, 0.0f, 90.0f});
}

void AddSpinnerLook(GameObject& spinner, float length) {
  const LevelPalette& palette = LevelPalette::Get();
  // One box covers both arms and is a little thicker than the bar, 0.35 against 0.25.
  AddBoxTrigger(spinner, {length, 0.35f, 0.35f});
  AddPart(spinner.transform(), "Bar", BuiltinMesh::Box, glm::vec3(0.0f), {length, 0.25f, 0.25f}, Solid(palette.bad));
  const engine::MaterialRef warning = Solid(palette.warning);
  // Each tip covers the outer tenth of the length and ends flush with the bar: its centre is at
  // 0.45 of the length and it reaches from 0.4 to 0.5.
  for (float side : {-1.0f, 1.0f})
    AddPart(spinner.transform(), "Tip", BuiltinMesh::Box, {side * length * 0.45f, 0.0f, 0.0f},
            {length * 0.1f, 0.27f, 0.27f}, warning);
  const engine::MaterialRef dark = Solid(palette.darkMetal);
  AddPart(spinner.transform(), "Hub", BuiltinMesh::Cylinder, glm::vec3(0.0f), {0.5f, 0.4f, 0.5f}, dark);
  // Reaches from the bar's centre down to the track, since the root was lifted by the same
  // kSpinnerHeight.
  AddPart(spinner.transform(), "Post", BuiltinMesh::Cylinder, {0.0f, -kSpinnerHeight * 0.5f, 0.0f},
          {0.22f, kSpinnerHeight, 0.22f}, dark);
}

// Makes a controller with a single state. The period is held to at least 0.05, so a zero or
// negative setting cannot give a state without length. Event marks are passed on as given, not
// scaled by the period here.
std::shared_ptr<const engine::AnimatorController> LoopController(const char* name, const char* state, float period,
                                                                 std::initializer_list<float> events,
                                                                 const char* eventName) {
  engine::AnimatorController controller;
  controller.name = name;
  engine::AnimatorController::State& loop = controller.AddState(state, std::max(period, 0.05f));
  for (float at : events) loop.AddEvent(at, eventName);
  // The local controller is moved from here and must not be used afterwards.
  return engine::CompileController(std::move(controller), name);
}

}  // namespace

ObsSawPath* BuildSaw(const SawSettings& settings, const Pose& pose) {
  // The centre is lifted by only half the radius, so the blade is partly sunk in the track: with a
  // radius of 1 the centre is 0.5 up and the lowest point 0.5 below the surface.
  GameObject* object = CreateCentred(pose, SawCentre(settings.radius));
  auto* saw = object->AddComponent<ObsSawPath>();
  saw->typeActiveTrap = settings.typeActiveTrap;
  ApplyMotion(*saw, settings.motion, pose, SawCentre(settings.radius));
  AddSawLook(*object, settings.radius);
  object->SetActive(true);
  return saw;
}

ObsRollBlock* BuildRollBlock(const RollBlockSettings& settings, const Pose& pose) {
  // Lifted by its full radius, the log rests on the track.
  GameObject* object = CreateCentred(pose, settings.radius);
  auto* block = object->AddComponent<ObsRollBlock>();
  block->typeActiveTrap = settings.typeActiveTrap;
  ApplyMotion(*block, settings.motion, pose, settings.radius);
  AddRollBlockLook(*object, settings.radius, settings.length);
  object->SetActive(true);
  return block;
}

ObsPath* BuildSpinner(const SpinnerSettings& settings, const Pose& pose) {
  GameObject* object = CreateCentred(pose, kSpinnerHeight);
  auto* spinner = object->AddComponent<ObsPath>();
  spinner->typeActiveTrap = settings.typeActiveTrap;
  ApplyMotion(*spinner, settings.motion, pose, kSpinnerHeight);
  AddSpinnerLook(*object, settings.length);
  object->SetActive(true);
  return spinner;
}

ObsActiveInDistance* BuildActiveInDistance(const ActiveInDistanceSettings& settings, const Pose& pose) {
  using Look = ActiveInDistanceSettings::Look;
  // The meaning of size depends on the look: a radius for the saw and the log, the bar's length
  // for the spinner. A size of 0.6 puts the centre at 0.3 for a saw and 0.6 for a log, while a
  // spinner stays at its fixed height.
  const float centre = settings.look == Look::Saw         ? SawCentre(settings.size)
                       : settings.look == Look::RollBlock ? settings.size
                                                          : kSpinnerHeight;
  GameObject* object = CreateCentred(pose, centre);
  auto* trap = object->AddComponent<ObsActiveInDistance>();
  trap->typeActiveTrap = settings.typeActiveTrap;
  ApplyMotion(*trap, settings.motion, pose, centre);
  trap->delay = settings.delay;
  // The mark is a root of its own at a world position, not a child, so it stays put while the trap
  // travels along its path.
  GameObject* mark = GameObject::Create(pose.name + " posActive");
  mark->transform().SetPosition(settings.mark);
  trap->posActive = mark;
  switch (settings.look) {
    case Look::Saw: AddSawLook(*object, settings.size); break;
    // The log's length follows from its radius here, as there is no separate setting: a size of
    // 0.5 gives a log 2 long.
    case Look::RollBlock: AddRollBlockLook(*object, settings.size, settings.size * 4.0f); break;
    case Look::Spinner: AddSpinnerLook(*object, settings.size); break;
  }
  object->SetActive(true);
  return trap;
}

ObsHammer* BuildHammer(const HammerSettings& settings, const Pose& pose) {
  const LevelPalette& palette = LevelPalette::Get();
  // The arm stops 0.5 short of the track so the head clears it: at a height of 3 the arm is 2.5,
  // and the head, 0.8 thick, hangs with its underside 0.1 above the surface. Heights below 1 keep
  // the minimum arm and lose that clearance.
  const float arm = std::max(settings.height - 0.5f, 0.5f);
  // Half the distance between the posts: the sideways travel of the head's centre plus 0.9 for the
  // head's own half width and some room. An arm of 2.5 swinging 30 degrees travels 1.25, so the
  // posts stand 2.15 from the middle.
  const float reach = arm * std::sin(glm::radians(settings.amplitude)) + 0.9f;
  GameObject* root = CreateAt(pose);
  root->SetActive(false);
  const engine::MaterialRef dark = Solid(palette.darkMetal);
  for (float side : {-1.0f, 1.0f})
    AddPart(root->transform(), "Post", BuiltinMesh::Box, {side * reach, (settings.height + 0.3f) * 0.5f, 0.0f},
            {0.2f, settings.height + 0.3f, 0.2f}, dark);
  AddPart(root->transform(), "Beam", BuiltinMesh::Box, {0.0f, settings.height + 0.2f, 0.0f}, {reach * 2.0f + 0.2f, 0.2f, 0.2f},
          dark);

  // The pivot sits at the beam, and arm and head are its children, so turning it swings them
  // together while the frame stands still.
  GameObject* pivot = GameObject::Create("Pivot", &root->transform());
  pivot->transform().SetLocalPosition({0.0f, settings.height, 0.0f});
  auto* animator = pivot->AddComponent<engine::Animator>(
      LoopController("hammer", "Swing", settings.period, {0.25f, 0.75f}, "Strike"));
  // The phase is the starting point within the loop, held between 0 and 1, so several hammers can
  // be set out of step.
  animator->Play("Swing", std::clamp(settings.phase, 0.0f, 1.0f));
  auto* swing = pivot->AddComponent<AnimatorSwing>();
  swing->axis = {0.0f, 0.0f, 1.0f};
  swing->amplitudeDegrees = settings.amplitude;
  auto* sound = pivot->AddComponent<HammerSound>();
  // The sound is optional: without the clip no audio source is made, audio is not assigned, and
  // the hammer is still built.
  if (engine::SoundLibrary::Contains(kHammerClip)) {
    auto* source = pivot->AddComponent<engine::AudioSourceComponent>(engine::SoundLibrary::Find(kHammerClip));
    source->SetVolume(0.5f);
    sound->audio = source;
  }
  AddPart(pivot->transform(), "Arm", BuiltinMesh::Box, {0.0f, -arm * 0.5f, 0.0f}, {0.14f, arm, 0.14f}, Solid(palette.wood));

  // Trap component and trigger belong to the swinging head, so contact follows it and the posts
  // have no trigger. The returned pointer is therefore to the head's component, two levels below
  // the root that holds the whole hammer.
  GameObject* head = GameObject::Create(pose.name + " head", &pivot->transform());
  head->transform().SetLocalPosition({0.0f, -arm, 0.0f});
  auto* hammer = head->AddComponent<ObsHammer>();
  hammer->typeActiveTrap = settings.typeActiveTrap;
  AddBoxTrigger(*head, {1.3f, 0.8f, 0.8f});
  AddPart(head->transform(), "Head", BuiltinMesh::Cylinder, glm::vec3(0.0f), {0.8f, 1.3f, 0.8f}, dark, {0.0f, 0.0f, 90.0f});
  AddPart(head->transform(), "Band", BuiltinMesh::Cylinder, glm::vec3(0.0f), {0.84f, 0.25f, 0.84f}, Solid(palette.bad),
          {0.0f, 0.0f, 90.0f});
  root->SetActive(true);
  return hammer;
}

ObsKnife* BuildKnife(const KnifeSettings& settings, const Pose& pose) {
  const LevelPalette& palette = LevelPalette::Get();
  const float width = std::max(settings.width, 0.3f);
  // Height of the blade's centre at rest: 1.7 of clearance plus half of 0.9 makes 2.15.
  const float restHeight = kKnifeClearance + kKnifeBlade * 0.5f;
  GameObject* root = CreateAt(pose);
  root->SetActive(false);
  const engine::MaterialRef dark = Solid(palette.darkMetal);
  for (float side : {-1.0f, 1.0f})
    AddPart(root->transform(), "Guide", BuiltinMesh::Box, {side * (width * 0.5f + 0.15f), 1.6f, 0.0f}, {0.14f, 3.2f, 0.2f},
            dark);
  AddPart(root->transform(), "DangerLine", BuiltinMesh::Box, {0.0f, 0.01f, 0.0f}, {width, 0.02f, 0.35f}, Flat(palette.bad));

  GameObject* object = GameObject::Create(pose.name + " blade", &root->transform());
  object->transform().SetLocalPosition({0.0f, restHeight, 0.0f});
  // Unlike the hammer's, this animator is not played here; it is handed to the knife together with
  // the delay.
  auto* animator = object->AddComponent<engine::Animator>(LoopController("knife", "Chop", settings.period, {}, ""));
  auto* chop = object->AddComponent<AnimatorChop>();
  // Repeats the local position given to the blade above, so the two must change together. The
  // depth equals the clearance: a drop of 1.7 from 2.15 leaves the centre at 0.45, with the edge
  // just on the track.
  chop->restPosition = {0.0f, restHeight, 0.0f};
  chop->depth = kKnifeClearance;
  auto* knife = object->AddComponent<ObsKnife>();
  knife->animator = animator;
  knife->delay = settings.delay;
  knife->typeActiveTrap = settings.typeActiveTrap;
  // The trigger is a child of the moving blade and thicker than its mesh, 0.12 against 0.05. The
  // guides and the line on the track have none.
  AddBoxTrigger(*object, {width, kKnifeBlade, 0.12f});
  AddPart(object->transform(), "Blade", BuiltinMesh::Box, glm::vec3(0.0f), {width, kKnifeBlade, 0.05f}, Solid(palette.metal));
  AddPart(object->transform(), "Edge", BuiltinMesh::Box, {0.0f, -kKnifeBlade * 0.5f + 0.04f, 0.0f}, {width, 0.08f, 0.06f},
          Solid(Shade(palette.metal, 1.5f)));
  AddPart(object->transform(), "Back", BuiltinMesh::Box, {0.0f, kKnifeBlade * 0.5f, 0.0f}, {width + 0.1f, 0.16f, 0.12f}, dark);
  root->SetActive(true);
  return knife;
}

ObsThorns* BuildThorns(const ThornsSettings& settings, const Pose& pose) {
  const LevelPalette& palette = LevelPalette::Get();
  GameObject* object = CreateAt(pose);
  object->SetActive(false);
  auto* thorns = object->AddComponent<ObsThorns>();
  thorns->typeActiveTrap = settings.typeActiveTrap;
  // One box over the whole plate does the touching, from the track up to 0.6; the spikes are only
  // looks, so their number does not affect play.
  AddBoxTrigger(*object, {settings.width, 0.6f, settings.depth}, {0.0f, 0.3f, 0.0f});
  AddPart(object->transform(), "Plate", BuiltinMesh::Box, {0.0f, 0.04f, 0.0f}, {settings.width, 0.08f, settings.depth},
          Solid(palette.darkMetal));
  constexpr float kSpacing = 0.45f;
  // Whole spikes that fit at the spacing, but at least one, which also keeps the divisions below
  // from dividing by zero. A width of 2 gives 4 across, spread evenly at -0.75, -0.25, 0.25 and
  // 0.75.
  const int across = std::max(1, static_cast<int>(settings.width / kSpacing));
  const int along = std::max(1, static_cast<int>(settings.depth / kSpacing));
  const engine::MaterialRef spike = Solid(palette.metal);
  for (int i = 0; i < across; ++i)
    for (int k = 0; k < along; ++k) {
      const float x = (static_cast<float>(i) + 0.5f) * settings.width / static_cast<float>(across) - settings.width * 0.5f;
      const float z = (static_cast<float>(k) + 0.5f) * settings.depth / static_cast<float>(along) - settings.depth * 0.5f;
      // The cone stands on the plate's top at 0.08 and its tip reaches 0.52, inside the trigger.
      AddPart(object->transform(), "Spike", BuiltinMesh::Cone, {x, 0.08f + 0.22f, z}, {0.3f, 0.44f, 0.3f}, spike);
    }
  object->SetActive(true);
  return thorns;
}

Thorn* BuildThorn(const ThornSettings& settings, const Pose& pose) {
  const LevelPalette& palette = LevelPalette::Get();
  GameObject* object = CreateAt(pose);
  object->SetActive(false);
  auto* thorn = object->AddComponent<Thorn>();
  thorn->typeActiveTrap = settings.typeActiveTrap;
  // The box is as wide as the cone's base all the way up, so it is roomier than the spike near the
  // tip.
  const float diameter = settings.radius * 2.0f;
  AddBoxTrigger(*object, {diameter, settings.height, diameter}, {0.0f, settings.height * 0.5f, 0.0f});
  AddPart(object->transform(), "Spike", BuiltinMesh::Cone, {0.0f, settings.height * 0.5f, 0.0f},
          {diameter, settings.height, diameter}, Solid(palette.metal));
  AddPart(object->transform(), "Base", BuiltinMesh::Disc, {0.0f, 0.01f, 0.0f}, glm::vec3(diameter * 1.6f),
          Flat(palette.bad));
  object->SetActive(true);
  return thorn;
}

ObsHole* BuildHole(const HoleSettings& settings, const Pose& pose) {
  const LevelPalette& palette = LevelPalette::Get();
  GameObject* object = CreateAt(pose);
  object->SetActive(false);
  auto* hole = object->AddComponent<ObsHole>();
  hole->typeActiveTrap = settings.typeActiveTrap;
  // A member counts as fallen in once its feet are well inside the rim.
  AddBoxTrigger(*object, {settings.radius * 1.5f, 0.6f, settings.radius * 1.5f}, {0.0f, 0.1f, 0.0f});
  // Pit and rim lie at slightly different heights above the track, 0.01 and 0.015, so that flat
  // surfaces do not share a plane and flicker.
  AddPart(object->transform(), "Pit", BuiltinMesh::Disc, {0.0f, 0.01f, 0.0f}, glm::vec3(settings.radius * 2.0f),
          Flat(palette.hole));
  AddPart(object->transform(), "Rim", BuiltinMesh::Ring, {0.0f, 0.015f, 0.0f}, glm::vec3(settings.radius * 1.08f),
          Solid(palette.darkMetal));
  object->SetActive(true);
  return hole;
}

ObsSortMan* BuildSortMan(const SortManSettings& settings, const Pose& pose) {
  GameObject* object = CreateAt(pose);
  object->SetActive(false);
  // One size serves both mesh and trigger, and both are raised by half its height, so the visible
  // wall and the touching volume coincide and stand on the track.
  const glm::vec3 size{settings.width, 2.0f, 0.4f};
  auto* mesh = object->AddComponent<engine::MeshRenderer>();
  mesh->mesh = BuiltinMesh::Box;
  mesh->material = SeeThrough(LevelPalette::Get().warning, 0.3f);
  mesh->meshOffset = {0.0f, size.y * 0.5f, 0.0f};
  mesh->meshScale = size;
  auto* sorter = object->AddComponent<ObsSortMan>();
  sorter->typeActiveTrap = settings.typeActiveTrap;
  AddBoxTrigger(*object, size, {0.0f, size.y * 0.5f, 0.0f});
  object->SetActive(true);
  return sorter;
}
