// The crowd charges a mid-level boss: every member runs at it, the boss takes one point of
// health per member that reaches it (and kills that member, or adds one when the crowd wears
// its colour); this routine counts, plays the fight sound once, and ends the fight.
#include <string>

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/Player.h"
#include "crowd/PoolGame.h"
#include "crowd/encounters/CrowdEncounters.h"
#include "crowd/encounters/IObsBoss.h"
#include "flow/GameMananger.h"
#include "flow/content/Tuning.h"
#include "platform/core/Log.h"

namespace {

constexpr float kChargeRadius = 0.15f;
constexpr float kFormationRadius = 0.1f;

void PlaySound(const char* name) {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySound(name);
}
void PauseSound(const char* name) {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PauseSound(name);
}

template <class Fn>
void ForEachMember(CrowedCtrl& crowd, Fn fn) {
  for (const engine::Ref<Man>& entry : crowd.allMan)
    if (Man* man = entry.get()) fn(*man);
}

int LiveMembers(const CrowedCtrl& crowd) {
  int n = 0;
  for (const engine::Ref<Man>& entry : crowd.allMan)
    if (const Man* man = entry.get(); man && !man->isDead()) ++n;
  return n;
}

void Charge(CrowedCtrl& crowd, const glm::vec3& target) {
  ForEachMember(crowd, [&](Man& man) {
    if (engine::NavAgent* agent = man.navMeshAgent()) {
      agent->SetSpeed(Tuning::Get().boss.chargeSpeed);
      agent->SetRadius(kChargeRadius);
      agent->SetDestination(target);
    }
  });
}

void Lose(CrowedCtrl& crowd, IObsBoss& boss) {
  if (Player* steering = crowd.moveFollowFigure.get()) steering->ContinuePlayer();
  boss.PlayAnim(TypeAnimObs::Happy);
  GameMananger::EndGame();
  engine::Debug::Log("Lose");
  crowd.actionUpdate.Clear();
  if (boss.BossHealth() <= 0) boss.HideBoss();
  PauseSound("DieByBoss");
  PauseSound("Down");
}

// The speed members are made with: back at it after a fight they keep up with their slots
// again (at the fight's slow walk the running crowd would leave them behind).
float RunningSpeed(const CrowedCtrl& crowd) {
  PoolGame* pool = crowd.poolGame ? crowd.poolGame.get() : PoolGame::Ins();
  Man* model = pool ? pool->objMan.get() : nullptr;
  engine::NavAgent* agent = model ? model->navMeshAgent() : nullptr;
  return agent ? agent->speed() : Tuning::Get().boss.afterFightSpeed;
}

void Win(CrowedCtrl& crowd, IObsBoss& boss) {
  PauseSound("DieByBoss");
  if (Player* steering = crowd.moveFollowFigure.get()) steering->ContinuePlayer();
  ForEachMember(crowd, [](Man& man) {
    if (engine::NavAgent* agent = man.navMeshAgent()) {
      agent->SetSpeed(Tuning::Get().boss.afterFightSpeed);
      agent->SetEnabled(false);
    }
    man.PlayAmimation(TypeAnimLitte::Idle);
  });
  const glm::vec3 bossPosition = boss.BossPosition();
  boss.DisableBossAgent();
  boss.HideBoss();
  crowd.SortMan();
  const float running = RunningSpeed(crowd);
  ForEachMember(crowd, [running](Man& man) {
    engine::NavAgent* agent = man.navMeshAgent();
    if (agent) {
      agent->SetRadius(kFormationRadius);
      agent->SetSpeed(running);
    }
    man.PlayAmimation(TypeAnimLitte::Run);
    if (agent) agent->SetEnabled(true);
  });
  crowd.UpdatePath(bossPosition);
  crowd.UpdateMoveCrowed();
  crowd.SortMan();
  engine::Debug::Log("Win");
  PauseSound("DieByBoss");
  PauseSound("Down");
  crowd.actionUpdate.Clear();
}

}  // namespace

void CrowdEncounters::FightWithBoss(CrowedCtrl& crowd, IObsBoss& boss) {
  if (Player* steering = crowd.moveFollowFigure.get()) steering->StopPlayer();
  Charge(crowd, boss.BossPosition());
  const int startHealth = boss.BossHealth();
  boss.ShowBossHealth(startHealth);
  engine::Object* bossObject = dynamic_cast<engine::Object*>(&boss);
  const engine::Ref<engine::Object> bossLife(bossObject);
  const bool tracked = bossObject != nullptr;
  IObsBoss* fought = &boss;
  crowd.actionUpdate.Set([&crowd, fought, tracked, bossLife, startHealth, isSound = false]() mutable {
    if (tracked && !bossLife) {  // the boss went with its scene
      crowd.actionUpdate.Clear();
      return;
    }
    IObsBoss& b = *fought;
    const int n = LiveMembers(crowd);
    if (b.BossHealth() != startHealth && !isSound) {
      PlaySound(crowd.colorCrowned == b.BossColor() ? "DieByBoss" : "Down");
      isSound = true;
    }
    if (engine::TextLabel* label = crowd.txtAmount.get()) label->text = std::to_string(n);
    if (n <= 0) return Lose(crowd, b);
    if (b.BossHealth() > 0) return;
    Win(crowd, b);
  });
}
