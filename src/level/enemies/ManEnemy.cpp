#include "level/enemies/ManEnemy.h"

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/Man.h"
#include "platform/scene/GameObject.h"

void ManEnemy::OnCollisionWithMan(Man& man) {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySoundDie();
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) {
    // The encounter routine of a crowd fight counts the survivors and purges at its end; without
    // one nobody would, and the dead would stay counted (and the loss unnoticed).
    if (crowd->actionUpdate.IsSet()) crowd->RemoveManImm(&man);
    else crowd->RemoveMan(&man);
  }
  engine::Destroy(&gameObject());
  TurnOff();
}
