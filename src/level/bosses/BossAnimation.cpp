/*
 * Turns animation requests into boolean parameters and builds the state machine that reads them.
 * Play and BossController rely on the same parameter names, and since Play does not set one back
 * to false, the transitions lead forward only.
 */
#include "level/bosses/BossAnimation.h"

#include "platform/input/Input.h"

void BossAnimation::Play(TypeAnimObs anim, engine::Animator* animator) {
  if (anim == animCurr_) return;
  // Recorded even when there is no parameter or animator: after a Join on the final boss,
  // current() is Join and a repeat returns early.
  animCurr_ = anim;
  const char* parameter = Parameter(anim);
  if (parameter && animator) animator->SetBool(parameter, true);
}

const char* BossAnimation::Parameter(TypeAnimObs anim) const {
  switch (anim) {
    case TypeAnimObs::Idle: return nullptr;
    case TypeAnimObs::Fight: return "Fight";
    case TypeAnimObs::Death: return "Die";
    case TypeAnimObs::Happy: return "Happy";
    case TypeAnimObs::Run: return "Run";
    case TypeAnimObs::Join: return withJoin_ ? "Join" : nullptr;
  }
  return nullptr;
}

std::shared_ptr<const engine::AnimatorController> BossController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    engine::AnimatorController c;
    c.name = "boss";
    // These names must match the strings Parameter returns.
    for (const char* name : {"Run", "Join", "Fight", "Happy", "Die"}) c.AddBool(name);
    c.AddState("Idle", 1.2f);
    c.AddState("Run", 0.6f);
    c.AddState("Join", 0.8f);
    c.AddState("Fight", 0.8f);
    c.AddState("Happy", 1.0f);
    c.AddState("Die", 1.0f, false);
    // Later states take precedence: the ending ones first, then fighting, then moving.
    for (const char* from : {"Idle", "Run", "Join", "Fight"}) {
      c.AddTransition(from, "Die").When("Die");
      c.AddTransition(from, "Happy").When("Happy");
    }
    for (const char* from : {"Idle", "Run", "Join"}) c.AddTransition(from, "Fight").When("Fight");
    for (const char* from : {"Idle", "Run"}) c.AddTransition(from, "Join").When("Join");
    // Run stays set while Join plays, but Join has no transition back to Run; Happy and Die have
    // none leading out.
    c.AddTransition("Idle", "Run").When("Run");
    return engine::CompileController(std::move(c));
  }();
  return controller;
}

bool DeveloperAnimationKey(TypeAnimObs& anim) {
  using engine::Input;
  using engine::Key;
  // With two of the keys pressed in one frame the first in this chain wins; with none, anim keeps
  // its value.
  if (Input::GetKeyDown(Key::G)) anim = TypeAnimObs::Run;
  else if (Input::GetKeyDown(Key::H)) anim = TypeAnimObs::Happy;
  else if (Input::GetKeyDown(Key::J)) anim = TypeAnimObs::Fight;
  else if (Input::GetKeyDown(Key::K)) anim = TypeAnimObs::Death;
  else return false;
  return true;
}
