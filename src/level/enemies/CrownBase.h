#pragma once
// What the enemy crowd (CrownEnemy) and the neutral crowd (CrownAds) share: a crowd of
// stick-men standing in rings of slots, a coloured ring on the ground under them and a count
// label above them. The layout of rings and members, the member operations and the colour are
// here; each kind adds its own creation step and its watch on the approaching player crowd.
//
// Ring i made by AddCrowned has radius cRadius * i and i * cAmountPerCircleMan slots, so ring 0
// holds nobody; members fill the rings in list order. Every member carries a ManEnemy, which
// kills one player member on contact, until the player's crowd takes it over (ReleaseMember).
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "crowd/CircleMan.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/Man.h"
#include "crowd/TypeAnimLitte.h"
#include "crowd/encounters/IOtherCrowd.h"
#include "level/IActiveObs.h"
#include "level/Obs.h"
#include "level/enemies/TypeCrowedMan.h"
#include "platform/core/Object.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderers.h"

class CrownBase : public Obs, public IActiveObs, public IOtherCrowd {
 public:
  // --- Set before the object is first activated ------------------------------------------------
  TypeCrowedMan typeCrowed = TypeCrowedMan::Crowed;  // meeting behaviour (enemy crowds only)
  engine::Ref<Man> objMan;              // member template (inactive); its copies carry ManEnemy
  engine::Ref<CircleMan> objCircleMan;  // ring template (inactive)
  engine::MaterialRef materialCrowed;   // the members' material, coloured colorCrowned
  glm::vec4 colorCrowned{1.0f};
  float cRadius = 0.3f;          // radius step between rings
  int cAmountPerCircleMan = 6;   // capacity step between rings; at least 1
  int amountEnemy = 0;           // number of members
  // What the object does each frame (invoked by Update when set).
  std::function<void()> actionUpdate;
  engine::Ref<engine::MeshRenderer> cirlceRing;  // coloured ring on the ground
  engine::Ref<engine::TextLabel> txtAmount;      // member count above the crowd
  float radiuDistance = 0.0f;                    // trigger distance of the watch

  // --- Filled by the creation step ---------------------------------------------------------
  std::vector<engine::Ref<Man>> allMan;  // members in creation order; destroyed ones read as none
  std::vector<CircleMan*> allCircleMan;  // rings in creation order
  std::vector<engine::Ref<Man>> manFights;  // not used by the game flow

  CrownBase() = default;
  // Copies keep the configuration; their members and rings are made by their own creation step.
  // Copies keep the settings and templates; their members and rings start empty.
  void Fields(auto& v) {
    Obs::Fields(v);
    v(typeCrowed, objMan, objCircleMan, materialCrowed, colorCrowned, cRadius, cAmountPerCircleMan, amountEnemy);
    v(cirlceRing, txtAmount, radiuDistance);
  }

  // The player's crowd (CrowedCtrl::Ins), cached on first use (property `crownCtrl`).
  CrowedCtrl* crownCtrl();

  // --- Operations offered to the player's crowd ------------------------------------------------
  // Members that still exist. O(members).
  int GetAmountmanCurr() const;
  // Sum of the rings' capacities. O(rings).
  int GetMaxAmountManCurr() const;
  // Appends ring i (i = rings so far): radius cRadius * i, capacity i * cAmountPerCircleMan.
  void AddCrowned();
  // Creates members from the template at free slots, in ring order, until `amount` were made;
  // the test follows each creation, so at least one is made when a slot is free. When the slots
  // run out first, the members are walked to their slots (UpdateMoveCrowed). O(slots).
  void IncreCrowed(int amount);
  // Member m walks to the m-th slot counted across the rings. O(members).
  void UpdateMoveCrowed();
  // PlayAmimation on every member.
  void PlayAnim(TypeAnimLitte anim);
  void OnChangeColor(const glm::vec4& colour);
  // The ground ring grows with the number of rings (rings * 0.6) and takes colorCrowned, as
  // does the members' material.
  void OnApplyColor();
  // Shows the member count on txtAmount.
  void ShowCount();

  // --- IOtherCrowd -----------------------------------------------------------------------------
  const std::vector<engine::Ref<Man>>& OtherMembers() const override { return allMan; }
  glm::vec3 OtherPosition() const override;
  void ShowOtherCount(int count) override;
  void HideOtherCount() override;
  void ReleaseMember(Man& man) override;

  // Invokes actionUpdate.
  void Update() override;

 protected:
  // Appends a ring named "Circle <number>" with the given capacity and radius.
  void AddRing(int number, int capacity, float radius);
  // Adds rings while amountEnemy fills the capacity (refused, with an error line, when
  // cAmountPerCircleMan is below 1: no ring could ever make room).
  void AddRingsForAmount();
  // The same colour, component by component, as the player's crowd.
  bool SameColourAsPlayer();

  int k = 0;  // index of the last member; not used further

 private:
  engine::Ref<CrowedCtrl> _crowedCtrl;
  [[maybe_unused]] bool active = false;  // not used
};
