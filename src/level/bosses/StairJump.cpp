/*
 * Answers each contact with a sound and a jump tween on the member; the stairs keep no state, so
 * contacts are independent.
 */
#include "level/bosses/StairJump.h"

#include "audio/AudioMananger.h"
#include "crowd/Man.h"
#include "platform/nav/NavAgent.h"
#include "platform/time/Random.h"
#include "platform/tween/Tweens.h"

void StairJump::OnCollisionWithMan(Man& man) {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySound("jump");
  if (engine::NavAgent* agent = man.navMeshAgent()) agent->SetEnabled(true);
  // Drawn per contact, so members do not rise in step: a yHeight of 1 gives 0.5 to 2.8.
  const float power = engine::Random::Range(yHeight - kBelowHeight, yHeight + kAboveHeight);
  const glm::vec3 local = man.transform().localPosition();
  engine::Tweens::LocalJump(man.transform(), {local.x, 0.0f, local.z}, power, 1, duration, false);
}
