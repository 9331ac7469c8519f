/*
 * Filters trigger entries down to live crowd members and hands them to the overridable reaction.
 */
#include "level/Obs.h"

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/Man.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

void Obs::OnCollisionWithMan(Man& man) {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySoundDie();
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) crowd->RemoveMan(&man);
}

void Obs::OnTriggerEnter(engine::Collider& other) {
  // The flag and the layer are tested first, so other colliders are dropped before the component
  // search.
  if (!activeObs || other.gameObject().layer() != Man::kLayer) return;
  Man* man = other.gameObject().GetComponent<Man>();
  if (!man || man->isDead()) return;
  OnCollisionWithMan(*man);
  // After the reaction, whatever the reaction did to activeObs.
  if (typeActiveTrap == TypeActiveTrap::OneActive) activeObs = false;
}
