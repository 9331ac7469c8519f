// Recruiting: whole crowds (Join, JoinAds), a lone stranger (JointMan), settling the recruits
// into slots (UpdateJoinCrowed) and the pause after the neutral crowd joins (DelayGame).
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "crowd/CheckPos.h"
#include "crowd/CircleMan.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/encounters/CrowdEncounters.h"
#include "crowd/encounters/GamePlayCtrl.h"
#include "crowd/encounters/IOtherCrowd.h"
#include "flow/content/Tuning.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace {

// Adds rings while `count` members would fill the crowd's capacity. A crowd whose rings cannot
// grow (no slots per ring) is reported once per call and left as it is.
void GrowCapacityFor(CrowedCtrl& crowd, int count) {
  // Equality counts as full, so growth stops only when capacity is above `count`: with 10 places,
  // 10 members already call for another ring.
  if (count < crowd.GetMaxAmountManCurr()) return;
  if (crowd.cAmountPerCircleMan < 1) {
    engine::Debug::LogError("CrowedCtrl: cAmountPerCircleMan is " + std::to_string(crowd.cAmountPerCircleMan) +
                            "; no room for recruits");
    return;
  }
  while (count >= crowd.GetMaxAmountManCurr()) crowd.AddCrowned();
}

bool IsLive(const Man* man) { return man && !man->isDead(); }

// Counts the live strangers first so the rings grow before anyone is seated, then moves each one
// over and settles the whole list once at the end.
void TakeCrowd(CrowedCtrl& crowd, IOtherCrowd& other, bool giveCrowdMaterial) {
  const std::vector<engine::Ref<Man>>& members = other.OtherMembers();
  int recruits = 0;
  for (const engine::Ref<Man>& entry : members)
    if (IsLive(entry.get())) ++recruits;
  GrowCapacityFor(crowd, crowd.GetAmountmanCurr() + recruits);
  // Walks by index and rereads the size each pass, so no iterator is held across ReleaseMember.
  for (size_t i = 0; i < members.size(); ++i) {
    Man* man = members[i].get();
    if (!IsLive(man)) continue;
    other.ReleaseMember(*man);
    engine::Transform& body = man->transform();
    body.SetParent(&crowd.transform(), true);
    // Read after the reparenting, since a local scale is relative to the parent. Only the sign of
    // z changes: 1 becomes -1.
    glm::vec3 scale = body.localScale();
    scale.z = -scale.z;
    body.SetLocalScale(scale);
    man->gameObject().SetLayer(Man::kLayer);
    if (giveCrowdMaterial) man->ChangeMaterial(crowd.material);
    // Appending keeps the existing members ahead of the recruits when slots are dealt out in list
    // order.
    crowd.allMan.emplace_back(man);
  }
  CrowdEncounters::UpdateJoinCrowed(crowd);
  crowd.UpdateUI();
}

CheckPos* FirstFreeSlot(const CrowedCtrl& crowd) {
  for (CircleMan* ring : crowd.allCircleMan)
    for (CheckPos* slot : ring->checkPos)
      if (!slot->holder()) return slot;
  return nullptr;
}

}  // namespace

void CrowdEncounters::Join(CrowedCtrl& crowd, IOtherCrowd& other) { TakeCrowd(crowd, other, true); }

void CrowdEncounters::JoinAds(CrowedCtrl& crowd, IOtherCrowd& other) {
  TakeCrowd(crowd, other, false);
  DelayGame(crowd, Tuning::Get().recruit.adsJoinPause);
}

// Growing comes before the slot search so that a free slot can exist. The man is put straight onto
// it, but UpdateJoinCrowed then deals slots by list order and may give him another.
void CrowdEncounters::JointMan(CrowedCtrl& crowd, Man& man) {
  man.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  man.PlayAmimation(TypeAnimLitte::Run);
  GrowCapacityFor(crowd, crowd.GetAmountmanCurr() + 1);
  const engine::MaterialRef& material =
      GamePlayCtrl::Ins && GamePlayCtrl::Ins->materialPlayer ? GamePlayCtrl::Ins->materialPlayer : crowd.material;
  man.ChangeMaterial(material);
  man.gameObject().SetLayer(Man::kLayer);
  man.transform().SetParent(&crowd.transform(), true);
  if (CheckPos* slot = FirstFreeSlot(crowd)) {
    slot->manHolder = &man;
    man.transform().SetPosition(slot->transform().position());
    man.posCheck = slot;
  }
  crowd.allMan.emplace_back(&man);
  UpdateJoinCrowed(crowd);
  crowd.UpdateUI();
}

// Member i takes slot i, counted ring by ring: with rings of 3 and 6 slots, member 4 gets slot 1
// of the second ring, counting from 0.
void CrowdEncounters::UpdateJoinCrowed(CrowedCtrl& crowd) {
  if (crowd.allMan.empty()) {
    engine::Debug::Log("Lose Game");
    return;
  }
  const size_t count = crowd.allMan.size();
  size_t i = 0;
  for (CircleMan* ring : crowd.allCircleMan)
    for (CheckPos* slot : ring->checkPos) {
      if (i >= count) return;
      Man* man = crowd.allMan[i++].get();
      slot->manHolder = man;
      // A destroyed member still uses up its index, so its slot is left without a holder.
      if (!man) continue;
      man->posCheck = slot;
      if (engine::NavAgent* agent = man->navMeshAgent(); agent && agent->enabled())
        agent->SetDestination(slot->transform().position());
    }
}

void CrowdEncounters::DelayGame(CrowedCtrl& crowd, float seconds) {
  // The total must exceed `seconds`: for 1.0 and frames of 0.4, the third frame (1.2) clears the
  // list. The captured reference needs the crowd to outlive this handler.
  crowd.actionUpdate.Add([&crowd, seconds, elapsed = 0.0f]() mutable {
    elapsed += engine::Time::deltaTime();
    if (elapsed > seconds) crowd.actionUpdate.Clear();
  });
}
