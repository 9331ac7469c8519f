#pragma once
// The giant the whole crowd merges into at the final boss. Its health is the number of members
// that formed it; its fight animation calls DoDamage at every blow, and from the third blow on
// each blow decides the level: the giant wins only with more health than the boss (ties go to
// the boss).
#include <functional>

#include "crowd/Man.h"
#include "platform/core/Object.h"
#include "platform/graphics/Renderers.h"
#include "platform/nav/NavAgent.h"

class IObsBossFinal;

class ManGiant final : public Man {
  ENGINE_COMPONENT(ManGiant)

 public:
  // The animation event of the fight state that lands a blow.
  static constexpr const char* kBlowEvent = "DoDamage";

  engine::Ref<engine::TextLabel> txt;  // configured label; not written
  int health = 0;
  // What one blow does; set by the final grouping.
  std::function<void()> actionDoDamage;
  engine::Ref<engine::NavAgent> navMesh;  // the giant's agent

  ManGiant() = default;
  // Copies keep the configuration; the blow counter and blow action start afresh.
  void Fields(auto& v) {
    Man::Fields(v);
    v(txt, health, navMesh);
  }

  // Run / Idle: "Run"; Fight: "Fight"; Happy: "Happy"; Dead: "Die". Arm and Fly: nothing.
  void PlayAmimation(TypeAnimLitte anim) override;
  // Runs actionDoDamage when set.
  void DoDamage();
  // One blow against the final boss: plays "TrapBoss <n>" (n = 1, 2, 3, then 4 for every later
  // blow); from the third blow on, ends the level with a camera flight (see the .cpp).
  void DealDamage(IObsBossFinal& boss);
  // Blows landed so far + 1, clamped to 1..4.
  int soundBossCount() const { return soundBoss; }

  void OnAnimationEvent(std::string_view name) override;

 private:
  int soundBoss = 1;
};
