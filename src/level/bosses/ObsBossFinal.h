#pragma once
// The final boss at the end of the track. Once the crowd's front comes within `radiuDistance`,
// the whole crowd merges into the giant, which walks up and fights it; the giant's third blow
// decides the level: the giant wins only when it was formed from more members than the boss's
// `health` (ties go to the boss). Winning the fight is the only way to complete a level.
//
// Needs a trigger collider on its object and keeps typeActiveTrap OneActive: the giant's first
// touch makes it inert, which the crowd reads as the giant's arrival.
#include <functional>
#include <vector>

#include "crowd/Man.h"
#include "crowd/encounters/IGroupingBoss.h"
#include "level/Obs.h"
#include "level/bosses/BossAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/graphics/Renderers.h"
#include "platform/nav/NavAgent.h"
#include "seams/Crowd.h"

class CrowedCtrl;

// While it exists it is also the final fight the crowd's development key asks for.
class ObsBossFinal : public Obs, public IGroupingBoss, public IFinalFight {
  ENGINE_COMPONENT(ObsBossFinal)

 public:
  engine::Ref<engine::TextLabel> txt;  // its parent is the label holder, hidden on a win
  int health = 10;
  engine::Ref<engine::Animator> animatorBoss;
  engine::Ref<engine::Transform> transWeapon;       // part of the look only
  std::function<void()> actionUpdate;
  std::vector<engine::Ref<Man>> allManWaitToDied;   // unused
  engine::Ref<engine::NavAgent> navMesh;            // unused by the fight
  engine::Ref<engine::Transform> posCamera;         // camera point once the giant is formed
  engine::Ref<engine::Transform> posCamera_2;       // unused
  engine::Ref<engine::GameObject> effVictory;       // shown when the giant wins
  float radiuDistance = 4.0f;

  ObsBossFinal() = default;
  // Copies keep the settings; the watch, the dying members and the animation start afresh.
  void Fields(auto& v) {
    Obs::Fields(v);
    v(txt, health, animatorBoss, transWeapon, navMesh, posCamera, posCamera_2, effVictory, radiuDistance);
  }

  // Plugs in as the final fight; unplugs when it goes.
  void Awake() override;
  void OnDestroy() override;
  // Shows the health, Idle, starts the watch.
  void ResetItem() override;
  // Developer keys G/H/J/K request Run/Happy/Fight/Death; then the current step.
  void Update() override;
  // gap = own z - (crowd z + crowd cRadius * rings); at gap <= radiuDistance the crowd merges
  // into the giant and the watch ends. O(1).
  void UpdateActiveObs();
  // The giant's touch only makes the boss inert (OneActive).
  void OnCollisionWithMan(Man&) override {}
  TypeAnimObs animCurr() const { return anim_.current(); }
  CrowedCtrl* crownCtrl() const;

  // IFinalFight: merges `crowd` into the giant against `boss` (any final boss of the scene).
  void GroupCrowdMan(CrowedCtrl& crowd, IObsBossFinal& boss) override;

  // IObsBossFinal / IGroupingBoss
  int BossHealth() const override { return health; }
  glm::vec3 BossPosition() const override { return transform().position(); }
  void PlayAnim(TypeAnimObs anim) override { anim_.Play(anim, animatorBoss.get()); }
  void HideHealthLabel() override;
  void ShowVictoryEffect() override;
  engine::Transform* CameraPoint() const override { return posCamera.get(); }
  bool IsWaiting() const override { return activeObs; }


 private:
  BossAnimation anim_{false};
};
