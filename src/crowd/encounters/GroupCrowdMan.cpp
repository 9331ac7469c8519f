// The final grouping: every member slides into the crowd's centre and vanishes into the giant,
// which grows with each one and takes the member count as its health; once all have merged the
// camera turns to the final boss, the giant walks to it, and on arrival both start fighting.
// From then on the giant's fight animation lands the blows (ManGiant::DealDamage).
#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "audio/AudioMananger.h"
#include "crowd/CameraFollow.h"
#include "crowd/CameraFraming.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/FigureSizes.h"
#include "crowd/ManGiant.h"
#include "crowd/Player.h"
#include "crowd/encounters/CrowdEncounters.h"
#include "crowd/encounters/IGroupingBoss.h"
#include "flow/content/Tuning.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "seams/Seams.h"

namespace {

// The camera that flies: the trailing camera of the level, else the main camera.
engine::Transform* LevelCamera(engine::World& world) {
  if (CameraFollow* follow = world.FindObjectOfType<CameraFollow>()) return &follow->transform();
  if (engine::Camera* camera = engine::Camera::main()) return &camera->transform();
  return nullptr;
}

// Flies the camera to a side view of the whole fight, from the crowd's centre (where the giant
// grows) to the boss, tall enough for the full-grown giant, at the camera's own pitch and for
// the picture's present shape.
void FrameFight(engine::World& world, const glm::vec3& crowdCentre, const glm::vec3& boss, float giantScale,
                float turnDelay) {
  engine::Transform* camera = LevelCamera(world);
  if (!camera) return;
  const engine::Camera* lens = camera->gameObject().GetComponent<engine::Camera>();
  if (!lens) lens = engine::Camera::main();
  const engine::CameraProjection projection = lens ? lens->Projection() : engine::CameraProjection();
  const float height = kFigureHeight * std::max(giantScale, kFinalBossFigureScale);
  const Tuning::Camera& tuning = Tuning::Get().camera;
  const CameraPose pose = FrameFromSide(crowdCentre, boss, height, {tuning.fightMargin, tuning.fightPitch, tuning.fill},
                                        {projection.FieldOfView(), projection.Aspect()});
  CameraFollow::MoveToCamera(pose.position, pose.eulerAngles, turnDelay, *camera, {});
}

engine::Transform* LabelHolder(const CrowedCtrl& crowd) {
  engine::TextLabel* label = crowd.txtAmount.get();
  return label ? label->transform().parent() : nullptr;
}

// One member has slid into the centre: it vanishes and the giant grows.
void Merge(Man& man, ManGiant& giant, engine::Transform* labelHolder) {
  man.gameObject().SetActive(false);
  const Tuning::Giant& tuning = Tuning::Get().giant;
  engine::Transform& body = giant.transform();
  body.SetLocalScale(body.localScale() + glm::vec3(tuning.growthPerMember));
  if (labelHolder && labelHolder->localPosition().y <= tuning.highestLabel)
    labelHolder->SetLocalPosition(labelHolder->localPosition() + glm::vec3(0.0f, tuning.labelRise, 0.0f));
  if (body.localScale().x >= tuning.largestScale) body.SetLocalScale(glm::vec3(tuning.largestScale));
}

void PlaySound(const char* name) {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySound(name);
}

struct Grouping {
  CrowedCtrl* crowd;
  engine::Ref<ManGiant> giant;
  IGroupingBoss* boss;
  bool tracked;                        // the boss is a scene object whose life is followed
  engine::Ref<engine::Object> bossLife;
  int amountManComplete = 0;

  bool BossGone() const { return tracked && !bossLife; }
};

void ArrivalCheck(const std::shared_ptr<Grouping>& state) {
  ManGiant* giant = state->giant.get();
  if (!giant || state->BossGone()) return state->crowd->actionUpdate.Clear();
  if (state->boss->IsWaiting()) return;
  if (AudioMananger* audio = AudioMananger::Ins) audio->PauseFootStep();
  if (engine::NavAgent* agent = giant->navMesh.get()) agent->SetEnabled(false);
  giant->PlayAmimation(TypeAnimLitte::Fight);
  state->boss->PlayAnim(TypeAnimObs::Fight);
}

// The giant walks to the boss.
void Fight(const std::shared_ptr<Grouping>& state) {
  ManGiant* giant = state->giant.get();
  if (AudioMananger* audio = AudioMananger::Ins) {
    audio->PauseSound("giant");
    audio->PlayFootStep(Tuning::Get().footsteps.crowd);
  }
  engine::NavAgent* agent = giant->navMesh ? giant->navMesh.get() : giant->navMeshAgent();
  if (agent) {
    agent->SetSpeed(Tuning::Get().giant.speed);
    agent->SetDestination(state->boss->BossPosition());
  }
  giant->PlayAmimation(TypeAnimLitte::Run);
  state->crowd->actionUpdate.Set([state] { ArrivalCheck(state); });
}

// Waits for every member to have merged, then turns the camera to the boss and sends the giant.
void WaitForMerge(const std::shared_ptr<Grouping>& state) {
  CrowedCtrl& crowd = *state->crowd;
  ManGiant* giant = state->giant.get();
  if (!giant || state->BossGone()) return crowd.actionUpdate.Clear();
  if (state->amountManComplete < crowd.GetAmountmanCurr()) return;
  FrameFight(crowd.world(), giant->transform().position(), state->boss->BossPosition(), giant->transform().localScale().y,
             0.0f);
  if (engine::Transform* holder = LabelHolder(crowd)) holder->SetParent(&giant->transform(), true);
  Fight(state);
}

}  // namespace

void CrowdEncounters::GroupCrowdMan(CrowedCtrl& crowd, IGroupingBoss& boss) {
  ManGiant* giant = crowd.manGiant.get();
  if (!giant) {
    engine::Debug::LogError("GroupCrowdMan: the crowd has no giant; the final fight cannot start");
    return;
  }
  if (Player* steering = crowd.moveFollowFigure.get()) steering->speed = 0.0f;
  Seams::Get().device->Vibration(true);
  if (AudioMananger* audio = AudioMananger::Ins) audio->PauseFootStep();
  PlaySound("giant");

  engine::Object* bossObject = dynamic_cast<engine::Object*>(&boss);
  auto state = std::make_shared<Grouping>(Grouping{&crowd, giant, &boss, bossObject != nullptr, bossObject});
  giant->actionDoDamage = [state] {
    if (ManGiant* striker = state->giant.get(); striker && !state->BossGone()) striker->DealDamage(*state->boss);
  };

  // The giant's scale once every member has merged into it.
  const Tuning::Giant& growth = Tuning::Get().giant;
  const float grown = std::min(giant->transform().localScale().y + growth.growthPerMember * crowd.GetAmountmanCurr(),
                               growth.largestScale);
  const glm::vec3 centre = crowd.transform().position();
  FrameFight(crowd.world(), centre, boss.BossPosition(), grown, Tuning::Get().camera.groupingTurnDelay);

  giant->gameObject().SetActive(true);
  giant->health = crowd.GetAmountmanCurr();

  const engine::Ref<engine::Transform> labelHolder(LabelHolder(crowd));
  for (const engine::Ref<Man>& entry : crowd.allMan) {
    Man* man = entry.get();
    if (!man) {
      ++state->amountManComplete;  // a member that no longer exists has nothing to merge
      continue;
    }
    if (engine::NavAgent* agent = man->navMeshAgent()) agent->SetEnabled(false);
    const float duration = std::clamp(glm::distance(man->transform().position(), centre), 0.0f, Tuning::Get().giant.longestMerge);
    engine::Ref<Man> member(man);
    engine::Tweens::LocalMove(man->transform(), glm::vec3(0.0f), duration).OnComplete([state, member, labelHolder] {
      Man* merged = member.get();
      ManGiant* grown = state->giant.get();
      if (merged && grown) Merge(*merged, *grown, labelHolder.get());
      ++state->amountManComplete;
    });
  }
  crowd.actionUpdate.Set([state] { WaitForMerge(state); });
}

void CrowdEncounters::GroupCrowdMan(CrowedCtrl& crowd, IObsBossFinal& boss) {
  if (auto* grouping = dynamic_cast<IGroupingBoss*>(&boss)) return GroupCrowdMan(crowd, *grouping);
  engine::Debug::LogError("GroupCrowdMan: this final boss offers no camera point or arrival state; no grouping");
}
