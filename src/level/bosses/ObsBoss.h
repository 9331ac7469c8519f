#pragma once
// The mid-level boss: it stands on the track with its health above its head. Once the crowd's
// front comes within reach the crowd charges it; every member that reaches it costs it one
// point of health and dies, or, when the crowd has the boss's colour, brings a new member in.
// From health `boss.shrinkFromHealth` (tuning) down it shrinks with every hit, to
// `boss.smallestScale` at the least. It dies at the first contact after its health has reached 0.
//
// Needs a trigger collider on its object and typeActiveTrap AllawaysActive to feel every member.
#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "crowd/Man.h"
#include "crowd/encounters/IObsBoss.h"
#include "level/IActiveObs.h"
#include "level/Obs.h"
#include "level/bosses/BossAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/graphics/Renderers.h"
#include "platform/nav/NavAgent.h"

class CrowedCtrl;

class ObsBoss : public Obs, public IActiveObs, public IObsBoss {
  ENGINE_COMPONENT(ObsBoss)

 public:
  engine::Ref<engine::TextLabel> txt;
  int health = 10;
  engine::Ref<engine::Animator> animatorBoss;
  engine::Ref<engine::Transform> transWeapon;  // part of the look only
  std::function<void()> actionUpdate;
  std::vector<engine::Ref<Man>> allManWaitToDied;  // kept for the look's weapon; unused
  glm::vec4 colorBoss{1.0f};
  float radiuDistance = 3.0f;

  ObsBoss() = default;
  // Copies keep the settings; the watch, the dying members and the animation start afresh.
  void Fields(auto& v) {
    Obs::Fields(v);
    v(txt, health, animatorBoss, transWeapon, colorBoss, radiuDistance);
  }

  // Records the starting health, shows it in the boss colour, Idle, starts the watch.
  void ResetItem() override;
  // Developer keys G/H/J/K request Run/Happy/Fight/Death; then the current step.
  void Update() override;
  // gap = (own z - radiuDistance) - (crowd z + crowd cRadius * rings); at gap <= radiuDistance
  // the crowd's fight starts and the watch ends. O(1).
  void UpdateActiveObs() override;
  // One member reached the boss (see the top of this file).
  void OnCollisionWithMan(Man& man) override;
  // Shrinks the boss by one hit when its health is `boss.shrinkFromHealth` or less.
  void UpdateSizeBoss();
  int initHealth() const { return _initHealth; }
  TypeAnimObs animCurr() const { return anim_.current(); }
  // The crowd of the level (CrowedCtrl::Ins).
  CrowedCtrl* crownCtrl() const;

  // IObsBoss
  int BossHealth() const override { return health; }
  glm::vec4 BossColor() const override { return colorBoss; }
  glm::vec3 BossPosition() const override { return transform().position(); }
  void ShowBossHealth(int value) override;
  void PlayAnim(TypeAnimObs anim) override { anim_.Play(anim, animatorBoss.get()); }
  void DisableBossAgent() override;
  void HideBoss() override { gameObject().SetActive(false); }


 private:
  BossAnimation anim_{true};
  int _initHealth = 0;
};
