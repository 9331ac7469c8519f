/*
 * Assembles the crowd's object tree and wires its parts together by reference. The follower
 * carries the holder and the holder carries the crowd, so track movement and sideways steering add
 * up through the parents, while the pool and the steering object stand outside that tree. The
 * follower, the crowd and the steering object stay inactive while their fields are filled. The
 * order matters: the pool needs the finished member template, steering needs the holder, and the
 * crowd is switched on last.
 */
#include "crowd/CrowdBuilder.h"

#include <vector>

#include "crowd/CheckPos.h"
#include "crowd/CircleMan.h"
#include "crowd/CountBadge.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/ManGiant.h"
#include "crowd/MemberLook.h"
#include "crowd/PathFollower.h"
#include "crowd/Player.h"
#include "crowd/PoolGame.h"
#include "crowd/PopPlaceholder.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Renderers.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace {

using engine::GameObject;

const glm::vec4 kPopColour{1.0f, 1.0f, 1.0f, 1.0f};

// The parts a member and the giant share: body, animator, agent and the crowd-member collider.
void AddMemberParts(GameObject& object, Man& man, const engine::MaterialRef& material,
                    std::shared_ptr<const engine::AnimatorController> controller, const engine::NavAgentSettings& agent,
                    const MemberSettings& settings) {
  object.SetLayer(Man::kLayer);
  auto* body = object.AddComponent<engine::StickManRenderer>();
  body->material = material;
  auto* animator = object.AddComponent<engine::Animator>(std::move(controller));
  auto* navigation = object.AddComponent<engine::NavAgent>();
  navigation->SetSettings(agent);
  auto* collider = object.AddComponent<engine::CapsuleCollider>();
  collider->radius = settings.colliderRadius;
  collider->height = settings.colliderHeight;
  // Half the height, 0.55 for the default 1.1, lifts the capsule so that it stands on the object's
  // origin, where the feet are.
  collider->center = {0.0f, settings.colliderHeight * 0.5f, 0.0f};
  man.meshRender = body;
  man.animator = animator;
}

Man* BuildMemberTemplate(engine::Transform& crowd, const engine::MaterialRef& material, const MemberSettings& settings) {
  GameObject* object = GameObject::Create("Man", &crowd);
  object->SetActive(false);
  auto* man = object->AddComponent<Man>();
  AddMemberParts(*object, *man, material, MemberController(), settings.agent, settings);
  // Added to the template alone; the giant is built without one.
  BuildSkinAccessory(*object, *man);
  return man;
}

ManGiant* BuildGiant(engine::Transform& crowd, const engine::MaterialRef& material, const MemberSettings& settings) {
  GameObject* object = GameObject::Create("ManGiant", &crowd);
  object->SetActive(false);
  object->transform().SetLocalScale(glm::vec3(settings.giantScale));
  auto* giant = object->AddComponent<ManGiant>();
  AddMemberParts(*object, *giant, material, GiantController(), settings.giantAgent, settings);
  // AddMemberParts adds the agent but does not return it, so it is looked up afterwards.
  giant->navMesh = object->GetComponent<engine::NavAgent>();
  return giant;
}

// Leaves amountMan and radius at 0, because CrowedCtrl sets both on a ring before laying it out.
// The slot made here is what CircleMan copies for its own slots.
CircleMan* BuildRingTemplate(engine::Transform& crowd) {
  GameObject* ring = GameObject::Create("CircleMan", &crowd);
  auto* circle = ring->AddComponent<CircleMan>();
  GameObject* slot = GameObject::Create("CheckPos", &ring->transform());
  circle->posCheck = slot->AddComponent<CheckPos>();
  slot->SetActive(false);
  ring->SetActive(false);
  return circle;
}

engine::TextLabel* BuildCountLabel(engine::Transform& crowd, const MemberSettings& settings) {
  // The label gets a parent of its own because ShowAmountLabel switches that parent on and off;
  // directly under the crowd, hiding the label would switch off the whole crowd.
  GameObject* holder = GameObject::Create("AmountHolder", &crowd);
  holder->transform().SetLocalPosition({0.0f, settings.labelHeight, 0.0f});
  GameObject* text = GameObject::Create("txtAmount", &holder->transform());
  return text->AddComponent<engine::TextLabel>();
}

PoolGame* BuildPool(const CrowdDefinition& values, Man& memberTemplate, const MemberSettings& settings) {
  // Created without a parent, so the pool does not travel along the track with the crowd.
  GameObject* object = GameObject::Create("PoolGame");
  auto* pool = object->AddComponent<PoolGame>();
  pool->initMan = values.initMan;
  pool->initEffPop = values.initEffPop;
  pool->objMan = &memberTemplate;
  GameObject* pop = GameObject::Create("Pop", &object->transform());
  // An inactive pattern for the pool's pop effects, not one that is shown itself.
  pop->SetActive(false);
  pop->transform().SetLocalScale(glm::vec3(settings.popSize));
  auto* look = pop->AddComponent<engine::MeshRenderer>();
  look->mesh = engine::BuiltinMesh::Sphere;
  look->material = engine::MakeMaterial(kPopColour, false);
  pop->AddComponent<PopPlaceholder>();
  pool->objPop = pop;
  return pool;
}

}  // namespace

CrowedCtrl* BuildCrowd(const LevelDefinition& level, std::shared_ptr<const engine::SplinePath> path,
                       const MemberSettings& settings) {
  const CrowdDefinition& values = level.crowd;

  GameObject* followerObject = GameObject::Create("PathFollower");
  // Inactive until path, end rule and speed are set, so that switching it on finds them in place.
  followerObject->SetActive(false);
  auto* follower = followerObject->AddComponent<PathFollower>();
  follower->path = std::move(path);
  follower->endOfPathInstruction = level.track.endOfPath;
  follower->speed = values.forwardSpeed;
  followerObject->SetActive(true);  // placed at the start of the track

  GameObject* holder = GameObject::Create("PlayerHolder", &followerObject->transform());
  GameObject* crowdObject = GameObject::Create("Crowd", &holder->transform());
  crowdObject->SetActive(false);
  auto* crowd = crowdObject->AddComponent<CrowedCtrl>();
  // One material is handed to both the member template and the giant, so a single SetColor in
  // ApplyColor recolours them together.
  crowd->material = engine::MakeMaterial(values.colorCrowned);
  crowd->colorCrowned = values.colorCrowned;
  crowd->cRadius = values.cRadius;
  crowd->cAmountPerCircleMan = values.cAmountPerCircleMan;
  // Measured from the middle of the track to its edge: a width of 6 gives 3, and with a cRadius of
  // 0.5 rings wider than 2.5 are laid out in rows instead.
  crowd->standHalfWidth = 0.5f * level.track.width;
  crowd->cTimeSort = values.cTimeSort;
  crowd->diamond = values.diamond;
  crowd->pathFollower = follower;
  crowd->objMan = BuildMemberTemplate(crowdObject->transform(), crowd->material, settings);
  crowd->objCircleMan = BuildRingTemplate(crowdObject->transform());
  crowd->manGiant = BuildGiant(crowdObject->transform(), crowd->material, settings);
  crowd->txtAmount = BuildCountLabel(crowdObject->transform(), settings);
  // The badge reads the crowd's direct children; the member template and the giant are inactive at
  // this point, and figures count only while active.
  CountBadge::Attach(*crowd->txtAmount, crowdObject->transform(), true);
  // Has to follow the member template, which is dereferenced here and which the pool keeps as
  // objMan.
  crowd->poolGame = BuildPool(values, *crowd->objMan, settings);

  GameObject* steeringObject = GameObject::Create("Player");
  steeringObject->SetActive(false);
  auto* steering = steeringObject->AddComponent<Player>();
  steering->playerHolder = holder;
  steering->speed = values.player.speed;
  steering->clamp = values.player.clamp;
  steering->radius = values.player.radius;
  steering->cache = values.player.cache;
  steeringObject->SetActive(true);
  // CrowedCtrl::Update calls the steering through this reference, before it moves the crowd
  // itself.
  crowd->moveFollowFigure = steering;

  // Comes last because the crowd's Start uses the pool, the templates and the label set above.
  crowdObject->SetActive(true);
  return crowd;
}
