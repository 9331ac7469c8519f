// Crowd against crowd: both sides walk to one point and trade members on contact (the enemy's
// members do the killing, see the enemy crowd); this routine steers and counts, and ends the
// fight when a side is empty.
#include <string>

#include "crowd/CrowedCtrl.h"
#include "crowd/Player.h"
#include "crowd/encounters/CrowdEncounters.h"
#include "crowd/encounters/IOtherCrowd.h"
#include "flow/GameMananger.h"
#include "platform/core/Log.h"

namespace {

// Sends every member that passes `counts` to `point`; returns how many there were.
template <class Counts>
int SendTo(const std::vector<engine::Ref<Man>>& members, const glm::vec3& point, Counts counts) {
  int count = 0;
  for (const engine::Ref<Man>& entry : members) {
    Man* man = entry.get();
    if (!counts(man)) continue;
    if (engine::NavAgent* agent = man->navMeshAgent()) agent->SetDestination(point);
    ++count;
  }
  return count;
}

void ContinueSteering(CrowedCtrl& crowd) {
  if (Player* steering = crowd.moveFollowFigure.get()) steering->ContinuePlayer();
}

}  // namespace

void CrowdEncounters::FightWithEnemy(CrowedCtrl& crowd, IOtherCrowd& enemy) {
  const glm::vec3 targetPoint = 0.5f * (enemy.OtherPosition() + crowd.transform().position());
  if (Player* steering = crowd.moveFollowFigure.get()) steering->StopPlayer();
  // An enemy that is a scene object may go first (a scene change); its side then counts as empty.
  engine::Object* enemyObject = dynamic_cast<engine::Object*>(&enemy);
  const engine::Ref<engine::Object> enemyLife(enemyObject);
  const bool tracked = enemyObject != nullptr;
  IOtherCrowd* side = &enemy;
  crowd.actionUpdate.Set([&crowd, side, tracked, enemyLife, targetPoint] {
    IOtherCrowd* other = !tracked || enemyLife ? side : nullptr;
    const int e = other ? SendTo(other->OtherMembers(), targetPoint, [](const Man* man) { return man != nullptr; }) : 0;
    const int p = SendTo(crowd.allMan, targetPoint, [](const Man* man) { return man && !man->isDead(); });
    if (engine::TextLabel* label = crowd.txtAmount.get()) label->text = std::to_string(p);
    if (other) other->ShowOtherCount(e);
    if (e > 0 && p > 0) return;
    ContinueSteering(crowd);
    if (p > 0) {
      if (other) other->HideOtherCount();
      // Purged first, so the members killed in the fight (back in the pool) are not re-parented
      // by the re-anchoring; SortMan then re-packs the survivors.
      crowd.ApplyCrowed();
      crowd.UpdatePath(targetPoint);
      crowd.SortMan();
      crowd.actionUpdate.Clear();
      return;
    }
    if (e > 0) {
      if (other) other->HideOtherCount();
      GameMananger::EndGame();
      crowd.actionUpdate.Clear();
      return;
    }
    engine::Debug::Log("Lose");
    crowd.actionUpdate.Clear();
    GameMananger::EndGame();
  });
}
