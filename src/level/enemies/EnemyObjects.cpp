/*
 * Builds the track's crowds, lone figures and offers in code. Each level object starts from an
 * inactive root, receives its parts and field values, and is activated last, so its creation step
 * finds them in place. The two crowd builders share AddCrowdParts, which makes the member and ring
 * templates. EnsureGamePlayCtrl stands apart and sets up the settings object used when strangers
 * join.
 */
#include "level/enemies/EnemyObjects.h"

#include <string>
#include <vector>

#include "crowd/CheckPos.h"
#include "crowd/CircleMan.h"
#include "crowd/CountBadge.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/encounters/GamePlayCtrl.h"
#include "flow/content/GameplayColors.h"
#include "level/build/Placement.h"
#include "level/enemies/CrownAds.h"
#include "level/enemies/CrownEnemy.h"
#include "level/enemies/EnemyFigure.h"
#include "level/enemies/ManAds.h"
#include "level/enemies/ManEnemy.h"
#include "level/enemies/ManEnemySingle.h"
#include "level/enemies/ObsEnemy.h"
#include "level/enemies/ObsMachineAds.h"
#include "level/looks/LevelPalette.h"
#include "level/looks/LookParts.h"
#include "platform/anim/Animator.h"
#include "platform/core/ContentPath.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"

namespace {

using engine::BuiltinMesh;
using engine::GameObject;

constexpr float kLabelHeight = 1.7f;   // of a crowd's count label above its centre
constexpr float kLabelSize = 0.6f;
constexpr float kGroundLift = 0.02f;   // ground marks sit just above the track
constexpr float kFigureMarkSize = 0.7f;
constexpr float kOfferHeight = 2.4f;
constexpr float kOfferDepth = 0.3f;
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Figures that wait for the crowd face it: turned half round on the track.
glm::quat FacingTheCrowd(const glm::quat& alongTrack) {
  // The half turn is the right-hand factor, so it happens about the figure's own up axis before
  // the track's direction is applied; a figure on a bend still looks back along the track.
  return alongTrack * engine::Transform::EulerToQuat({0.0f, 180.0f, 0.0f});
}

// Components added to an inactive root wait for their creation step until the caller activates it.
// The caller must therefore finish the fields first and call SetActive(true) last.
GameObject* InactiveRoot(const Pose& pose) {
  GameObject* root = CreateAt(pose);
  root->SetActive(false);
  return root;
}

engine::TextLabel* AddLabel(engine::Transform& parent, const char* name, float height, const glm::vec4& colour) {
  GameObject* holder = GameObject::Create(std::string(name) + "Holder", &parent);
  holder->transform().SetLocalPosition({0.0f, height, 0.0f});
  auto* label = GameObject::Create(name, &holder->transform())->AddComponent<engine::TextLabel>();
  label->color = colour;
  label->worldHeight = kLabelSize;
  return label;
}

// The parts every crowd on the track shares: member template (with `ManEnemy`), ring template,
// ground ring and count label, all children of `root`.
template <class Crowd>
Crowd* AddCrowdParts(GameObject& root, const glm::vec4& colour, float cRadius, const EnemyFigureSettings& figure) {
  // Crowd is CrownEnemy or CrownAds here. Only the fields both share are filled in; the caller
  // sets the ring capacity and member count before it activates the root.
  auto* crowd = root.AddComponent<Crowd>();
  crowd->materialCrowed = Solid(colour);
  crowd->colorCrowned = colour;
  crowd->cRadius = cRadius;

  GameObject* member = GameObject::Create("ManEnemy", &root.transform());
  // The template is switched off before it gets its parts, so that it takes no part in play
  // itself. CrownEnemy::Awake switches it on and off once before laying out the crowd.
  member->SetActive(false);
  BuildEnemyFigure(*member, crowd->materialCrowed, figure);
  member->AddComponent<ManEnemy>();
  // BuildEnemyFigure has to run first, because it is what adds the Man fetched here.
  crowd->objMan = member->GetComponent<Man>();

  GameObject* ring = GameObject::Create("CircleMan", &root.transform());
  auto* circle = ring->AddComponent<CircleMan>();
  circle->typeCircle = TypeCircle::ManEnemy;
  GameObject* slot = GameObject::Create("CheckPos", &ring->transform());
  circle->posCheck = slot->AddComponent<CheckPos>();
  slot->SetActive(false);
  ring->SetActive(false);
  crowd->objCircleMan = circle;

  // The ring mesh's outer radius is 1; the crowd scales the ring object by its ring count x 0.6,
  // so a mesh of cRadius per unit keeps the ring just outside the outer members.
  GameObject* ground = AddPart(root.transform(), "cirlceRing", BuiltinMesh::Ring, {0.0f, kGroundLift, 0.0f},
                               glm::vec3(1.0f), Flat(colour));
  auto* groundRing = ground->GetComponent<engine::MeshRenderer>();
  // The factor goes into the mesh scale because the crowd writes the object's own scale; a factor
  // stored there would be overwritten.
  groundRing->meshScale = {cRadius, 1.0f, cRadius};
  crowd->cirlceRing = groundRing;
  crowd->txtAmount = AddLabel(root.transform(), "txtAmount", kLabelHeight, colour);
  CountBadge::Attach(*crowd->txtAmount, root.transform());
  return crowd;
}

// The file is read on the first call and the result is kept for the rest of the run. A failed load
// yields an empty list, which is kept in the same way.
const std::vector<glm::vec4>& ColourList() {
  static const std::vector<glm::vec4> colours = [] {
    std::vector<glm::vec4> list;
    std::string error;
    if (std::optional<GameplayColors> loaded = LoadGameplayColors(engine::ContentPath("gameplay/colors.json"), error))
      for (const GameplayColor& entry : loaded->colorSelect) list.push_back(entry.color);
    return list;
  }();
  return colours;
}

}  // namespace

void EnsureGamePlayCtrl(CrowedCtrl* crowd) {
  engine::World* world = engine::World::CurrentOrNull();
  // A second call changes nothing: the settings object keeps the crowd it was first given, even if
  // another is passed.
  if (!world || world->FindObjectOfType<GamePlayCtrl>(true)) return;
  auto* settings = GameObject::Create("GamePlayCtrl")->AddComponent<GamePlayCtrl>();
  settings->player = crowd;
  // A null crowd is accepted; the object is still made, with no player and its default material.
  if (crowd) settings->materialPlayer = crowd->material;
  settings->colorSelect = ColourList();
}

CrownEnemy* BuildEnemyCrowd(const EnemyCrowdSettings& settings, const Pose& pose) {
  GameObject* root = InactiveRoot(pose);
  EnemyFigureSettings figure;
  figure.speed = settings.speed;
  auto* crowd = AddCrowdParts<CrownEnemy>(*root, settings.colorCrowned, settings.cRadius, figure);
  crowd->typeCrowed = settings.typeCrowed;
  crowd->cAmountPerCircleMan = settings.cAmountPerCircleMan;
  crowd->amountEnemy = settings.amountEnemy;
  crowd->radiuDistance = settings.radiuDistance;
  // Awake runs from here and reads amountEnemy, cAmountPerCircleMan and cRadius to lay out the
  // rings, so values set after this line would miss the layout.
  root->SetActive(true);
  return crowd;
}

ManEnemySingle* BuildSingleMan(const SingleManSettings& settings, const Pose& pose) {
  Pose facing = pose;
  facing.rotation = FacingTheCrowd(pose.rotation);
  GameObject* root = InactiveRoot(facing);
  // The first child is the figure's mark on the ground (its creation step resets its scale).
  GameObject* mark = AddPart(root->transform(), "Mark", BuiltinMesh::Disc, {0.0f, kGroundLift, 0.0f}, glm::vec3(1.0f),
                             Flat(settings.colorMan));
  // The size sits in the mesh scale because ManEnemySingle::ResetItem sets the first child's own
  // scale to 1, which would undo a 0.7 stored there. The mark is added before the figure's parts
  // so that it is that first child.
  mark->GetComponent<engine::MeshRenderer>()->meshScale = glm::vec3(kFigureMarkSize, 1.0f, kFigureMarkSize);
  EnemyFigureSettings figure;
  // The root is already turned round by its rotation; mirroring as well would turn the figure back
  // to face away from the crowd.
  figure.mirrored = false;
  BuildEnemyFigure(*root, Solid(settings.colorMan), figure);
  auto* single = root->AddComponent<ManEnemySingle>();
  single->colorMan = settings.colorMan;
  root->SetActive(true);
  return single;
}

ObsEnemy* BuildChaser(const ChaserSettings& settings, const Pose& pose) {
  Pose facing = pose;
  facing.rotation = FacingTheCrowd(pose.rotation);
  GameObject* root = InactiveRoot(facing);
  EnemyFigureSettings figure;
  // ObsEnemy moves the transform with tweens, and an agent would steer the same transform.
  figure.agent = false;
  figure.mirrored = false;
  BuildFigureBody(*root, Solid(settings.color), figure);
  AddPart(root->transform(), "Collar", BuiltinMesh::Cone, {0.0f, 0.95f, 0.0f}, {0.34f, 0.12f, 0.34f},
          Solid(LevelPalette::Get().darkMetal));
  // The animator is on the root because an unmirrored figure has no Body child. The run animation
  // is requested here, at build time, not when the chase begins.
  if (auto* animator = root->GetComponent<engine::Animator>()) animator->SetBool("Run", true);
  auto* chaser = root->AddComponent<ObsEnemy>();
  chaser->radius = settings.radius;
  root->SetActive(true);
  return chaser;
}

CrownAds* BuildNeutralCrowd(const NeutralCrowdSettings& settings, const Pose& pose) {
  GameObject* root = InactiveRoot(pose);
  auto* crowd = AddCrowdParts<CrownAds>(*root, settings.colorCrowned, settings.cRadius, EnemyFigureSettings{});
  crowd->cAmountPerCircleMan = settings.cAmountPerCircleMan;
  crowd->amountEnemy = settings.amountEnemy;
  crowd->objCircleMan->radius = settings.cRadius;

  GameObject* offer = GameObject::Create("ManAds", &root->transform());
  // Negative local z is the side the player comes from: on a straight track, a crowd at z 20 with
  // a gap of 2.5 has its offer at 17.5.
  offer->transform().SetLocalPosition({0.0f, 0.0f, -settings.manAdsGap});
  auto* trigger = offer->AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  // The trigger is deeper than the visible panel, 0.3 against 0.05, so contact begins slightly
  // before the panel is reached.
  trigger->size = {settings.manAdsWidth, kOfferHeight, kOfferDepth};
  trigger->center = {0.0f, kOfferHeight * 0.5f, 0.0f};
  AddPart(offer->transform(), "Panel", BuiltinMesh::Box, {0.0f, kOfferHeight * 0.5f, 0.0f},
          {settings.manAdsWidth, kOfferHeight, 0.05f}, SeeThrough(settings.colorCrowned, 0.45f));
  AddLabel(offer->transform(), "Video", kOfferHeight * 0.6f, kWhite)->text = "VIDEO";
  // The offer is a child of the inactive root, so mainCrown is set before the offer becomes active
  // along with the crowd.
  offer->AddComponent<ManAds>()->mainCrown = crowd;
  root->SetActive(true);
  return crowd;
}

ObsMachineAds* BuildDiamondMachine(const Pose& pose) {
  GameObject* root = InactiveRoot(pose);
  const LevelPalette& palette = LevelPalette::Get();
  auto* trigger = root->AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {1.6f, 2.0f, 1.0f};
  trigger->center = {0.0f, 1.0f, 0.0f};
  AddPart(root->transform(), "Cabinet", BuiltinMesh::Box, {0.0f, 0.9f, 0.0f}, {1.4f, 1.8f, 0.9f}, Solid(palette.wood));
  // The cabinet is 0.9 deep, so its front face is at z -0.45; a screen 0.02 deep centred at -0.46
  // lies flush against it on the approach side.
  AddPart(root->transform(), "Screen", BuiltinMesh::Box, {0.0f, 1.15f, -0.46f}, {1.0f, 0.6f, 0.02f},
          Flat(palette.darkMetal));
  // The half turn about x puts the cone upside down, point towards the cabinet.
  AddPart(root->transform(), "Diamond", BuiltinMesh::Cone, {0.0f, 2.05f, 0.0f}, {0.45f, 0.4f, 0.45f},
          Solid(palette.diamond), {180.0f, 0.0f, 0.0f});
  auto* machine = root->AddComponent<ObsMachineAds>();
  machine->txtDiamond = AddLabel(root->transform(), "txtDiamond", 2.7f, palette.diamond);
  root->SetActive(true);
  return machine;
}
