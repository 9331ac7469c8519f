#include "crowd/ManGiant.h"

#include <algorithm>
#include <string>

#include "audio/AudioMananger.h"
#include "crowd/CameraFollow.h"
#include "crowd/CameraFraming.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/FigureSizes.h"
#include "crowd/IObsBossFinal.h"
#include "flow/GameMananger.h"
#include "flow/content/Tuning.h"
#include "platform/graphics/Camera.h"

namespace {

constexpr int kDecidingBlow = 4;  // soundBoss after the third blow
constexpr float kDieSoundDelay = 1.0f;

void PlaySound(const std::string& name) {
  if (AudioMananger::Ins) AudioMananger::Ins->PlaySound(name);
}

// The camera that flies: the trailing camera of the level, else the main camera.
engine::Transform* LevelCamera(engine::World& world) {
  if (CameraFollow* follow = world.FindObjectOfType<CameraFollow>()) return &follow->transform();
  if (engine::Camera* camera = engine::Camera::main()) return &camera->transform();
  return nullptr;
}

// Where the camera must stand to show a figure whole, seen along `facing`, for its lens.
CameraPose FramedFigure(const engine::Transform& camera, const glm::vec3& subject, const glm::vec3& facing,
                        float height) {
  const engine::Camera* lens = camera.gameObject().GetComponent<engine::Camera>();
  if (!lens) lens = engine::Camera::main();
  const engine::CameraProjection projection = lens ? lens->Projection() : engine::CameraProjection();
  const Tuning::Camera& tuning = Tuning::Get().camera;
  return FrameFigure(subject, facing, height, {tuning.endMargin, tuning.endPitch, tuning.fill},
                     {projection.FieldOfView(), projection.Aspect()});
}

}  // namespace

void ManGiant::PlayAmimation(TypeAnimLitte anim) {
  engine::Animator* body = animator.get();
  if (!body) return;
  switch (anim) {
    case TypeAnimLitte::Run: body->SetBool("Run", true); break;
    case TypeAnimLitte::Idle: body->SetBool("Run", false); break;
    case TypeAnimLitte::Fight: body->SetBool("Fight", true); break;
    case TypeAnimLitte::Happy: body->SetBool("Happy", true); break;
    case TypeAnimLitte::Dead: body->SetBool("Die", true); break;
    case TypeAnimLitte::Arm:
    case TypeAnimLitte::Fly: break;
  }
}

void ManGiant::DoDamage() {
  if (actionDoDamage) actionDoDamage();
}

void ManGiant::OnAnimationEvent(std::string_view name) {
  if (name == kBlowEvent) DoDamage();
}

// Every deciding blow repeats the decision with the same effects; the giant's animations stop
// the blows once it plays Happy or Dead.
void ManGiant::DealDamage(IObsBossFinal& boss) {
  PlaySound("TrapBoss " + std::to_string(soundBoss));
  soundBoss = std::clamp(soundBoss + 1, 1, kDecidingBlow);
  if (soundBoss < kDecidingBlow) return;
  engine::Transform* camera = LevelCamera(world());
  if (boss.BossHealth() < health) {
    PlaySound("win");
    boss.PlayAnim(TypeAnimObs::Death);
    PlayAmimation(TypeAnimLitte::Happy);
    boss.HideHealthLabel();
    boss.ShowVictoryEffect();
    if (camera) {
      // In front of the cheering giant, looking back at it from the boss's side.
      const CameraPose pose = FramedFigure(*camera, transform().position(), transform().position() - boss.BossPosition(),
                                           kFigureHeight * transform().localScale().y);
      CameraFollow::MoveToCamera(pose.position, pose.eulerAngles, 0.0f, *camera,
                                 [] { GameMananger::CompleteLevel(Tuning::Get().economy.levelReward); });
    }
    else GameMananger::CompleteLevel(Tuning::Get().economy.levelReward);
    return;
  }
  if (CrowedCtrl::Ins) CrowedCtrl::Ins->ShowAmountLabel(false);
  if (camera) {
    // Behind the fallen giant, looking at the boss that won.
    const CameraPose pose =
        FramedFigure(*camera, boss.BossPosition(), boss.BossPosition() - transform().position(),
                     kFigureHeight * kFinalBossFigureScale);
    CameraFollow::MoveToCamera(pose.position, pose.eulerAngles, 0.0f, *camera, [] { GameMananger::EndGame(); });
  }
  else GameMananger::EndGame();
  boss.PlayAnim(TypeAnimObs::Happy);
  PlayAmimation(TypeAnimLitte::Dead);
  if (AudioMananger::Ins) AudioMananger::Ins->IPlaySound(kDieSoundDelay, "die");
}


