#pragma once
// Base of every level object that reacts to the player's crowd members: gates, diamonds, colour
// gates, traps, enemy crowds and bosses. The base owns the contact rule: a collider entering the
// object's trigger counts only while `activeObs` is true, only when it lies on the crowd-member
// layer and carries a live `Man`; the object then reacts once (OneActive: it goes inert after the
// first reaction) or to every member (AllawaysActive). The default reaction kills the member.
//
// The object needs a trigger collider on its own game object (contacts are delivered to the
// components of the object that carries the collider). Main thread only.
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

class Man;

enum class TypeActiveTrap { OneActive = 0, AllawaysActive = 1 };

class Obs : public engine::Component {
  ENGINE_COMPONENT(Obs)

 public:
  // The object reacts to contacts only while this is true.
  bool activeObs = true;
  // Reacts to the first member only, or to every member that touches it.
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;

  Obs() = default;
  void Fields(auto& v) { v(activeObs, typeActiveTrap); }

  // The reaction to one live crowd member. Default: the member-death sound, then the crowd
  // removes the member (which may end the level).
  virtual void OnCollisionWithMan(Man& man);
  // Makes the object inert.
  virtual void TurnOff() { activeObs = false; }
  // Puts the object into its starting state; called by the creation step. Default: nothing.
  virtual void ResetItem() {}

  // Creation step: ResetItem(). Kinds with a creation step of their own replace it.
  void Start() override { ResetItem(); }
  // The contact rule (see the top of this file). O(components of the entering object).
  void OnTriggerEnter(engine::Collider& other) override;
};
