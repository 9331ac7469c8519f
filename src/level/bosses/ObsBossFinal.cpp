/*
 * Watches for the crowd's front and then hands the fight to CrowdEncounters, which merges the
 * crowd into the giant. ResetItem arms the watch in actionUpdate, Update runs it each frame, and
 * the step disarms itself so the merge is requested once per reset. From Awake to OnDestroy the
 * boss is also plugged into the finalFight seam, where a merge can be asked for without the watch.
 */
#include "level/bosses/ObsBossFinal.h"

#include <string>

#include "crowd/CrowedCtrl.h"
#include "crowd/ManGiant.h"
#include "crowd/encounters/CrowdEncounters.h"
#include "platform/scene/GameObject.h"
#include "seams/Seams.h"

namespace {
constexpr float kGiantCheerHeight = 0.9f;  // confetti starts at the giant's shoulders (per unit of its scale)
}  // namespace

CrowedCtrl* ObsBossFinal::crownCtrl() const { return CrowedCtrl::Ins; }

void ObsBossFinal::Awake() { Seams::Get().finalFight.Plug(*this); }

void ObsBossFinal::OnDestroy() { Seams::Get().finalFight.Unplug(*this); }

void ObsBossFinal::GroupCrowdMan(CrowedCtrl& crowd, IObsBossFinal& boss) { CrowdEncounters::GroupCrowdMan(crowd, boss); }

void ObsBossFinal::ResetItem() {
  if (engine::TextLabel* label = txt.get()) {
    label->text = std::to_string(health);
    label->badge.fill = 1.0f;  // the giant's blows decide the fight at once; the bar stays whole
  }
  PlayAnim(TypeAnimObs::Idle);
  actionUpdate = [this] { UpdateActiveObs(); };
}

void ObsBossFinal::Update() {
  TypeAnimObs requested;
  if (DeveloperAnimationKey(requested)) PlayAnim(requested);
  if (!actionUpdate) return;
  const std::function<void()> step = actionUpdate;  // the step may clear actionUpdate
  step();
}

void ObsBossFinal::UpdateActiveObs() {
  CrowedCtrl* crowd = crownCtrl();
  if (!crowd) return;
  const float front = crowd->transform().position().z + crowd->cRadius * static_cast<float>(crowd->allCircleMan.size());
  // The reach counts once here, unlike the mid-level boss: at z 100 with radiuDistance 4, the
  // merge starts when the front reaches 96.
  if (radiuDistance < transform().position().z - front) return;
  // Cleared before the merge begins, so the next Update finds no step and cannot start a second
  // one.
  actionUpdate = nullptr;
  CrowdEncounters::GroupCrowdMan(*crowd, static_cast<IGroupingBoss&>(*this));
}

void ObsBossFinal::HideHealthLabel() {
  engine::TextLabel* label = txt.get();
  if (!label) return;
  // Hiding the parent takes everything under it away along with the text; a label without a parent
  // is hidden by itself.
  engine::Transform* holder = label->transform().parent();
  (holder ? holder->gameObject() : label->gameObject()).SetActive(false);
}

void ObsBossFinal::ShowVictoryEffect() {
  engine::GameObject* effect = effVictory.get();
  if (!effect) return;
  // Over the winner's head, where the camera looks for the cheer.
  if (CrowedCtrl* crowd = crownCtrl())
    if (ManGiant* giant = crowd->manGiant.get())
      effect->transform().SetPosition(giant->transform().position() +
                                      glm::vec3(0.0f, kGiantCheerHeight * giant->transform().localScale().y, 0.0f));
  // Activated after it has been moved, so it first appears above the giant; at scale 2 that is 1.8
  // units up. Without a crowd or a giant it shows where it already stood.
  effect->SetActive(true);
}

