/*
 * Plays the trap-death sound and removes the member, each independently of the other.
 */
#include "level/traps/TrapKill.h"

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"

void KillByTrap(Man& man) {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySoundDieTrap();
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) crowd->RemoveMan(&man);
}
