#pragma once
// The player's crowd: its live members in formation order, the rings of slots that give it its
// round shape, the operations that grow and shrink it, its count label, colour and skin, and
// the per-frame routine that drives it while the level runs. One per level scene, reached
// through `Ins`. Level objects change the crowd only through these operations.
//
// Formation: ring 0 is one slot at the centre; ring k >= 1 has k * cAmountPerCircleMan slots on
// a circle of radius k * cRadius. Where the ground is narrower than a ring (standHalfWidth), the
// slots of that ring and of every ring beyond stand in rows across the ground behind the widest
// ring that fits, at the rings' own density, so every slot is a place a member can reach.
// Member n of `allMan` always heads for the n-th slot counted
// ring by ring from the centre outwards, so the crowd packs itself from the middle. Growth adds
// rings first, so there is always a slot for every member; rings that empty from the outside
// are dropped (kept aside and reused when the crowd grows again). The rings the pool's members
// fill are made, not yet laid out, when the level starts.
//
// Main thread only: the frame loop and trigger-contact callbacks. Each removal is complete
// before the next one starts.
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "crowd/ActionList.h"
#include "crowd/CircleMan.h"
#include "crowd/Man.h"
#include "crowd/TypeAnimLitte.h"
#include "platform/core/Object.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderers.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "seams/Crowd.h"

class IObsBossFinal;
class ManGiant;
class PathFollower;
class Player;
class PoolGame;

enum class TypeUpdateCrowned { Update = 0, NotUpdate = 1 };

class CrowedCtrl : public engine::Component, public ICrowd {
  ENGINE_COMPONENT(CrowedCtrl)

 public:
  static CrowedCtrl* Ins;  // the crowd of the loaded level; set when it starts

  // --- Set in the level template -------------------------------------------------------------
  engine::Ref<Man> objMan;              // template member (inactive); new members appear at it
  engine::Ref<CircleMan> objCircleMan;  // template ring (inactive)
  engine::Ref<PoolGame> poolGame;
  engine::MaterialRef material;  // shared by every member: its colour is the crowd colour
  glm::vec4 colorCrowned{1.0f};
  float cRadius = 0.3f;         // distance between rings
  int cAmountPerCircleMan = 6;  // slots added per ring
  // Half the width of the ground the members run on, across the crowd (the track's half width);
  // 0 means unbounded. Rings too wide for it stand in rows behind the widest ring that fits.
  float standHalfWidth = 0.0f;
  float cTimeSort = 0.05f;      // world units per frame of a compaction move
  int diamond = 0;              // diamonds collected in this level
  engine::Ref<ManGiant> manGiant;
  engine::Ref<PathFollower> pathFollower;  // carries the crowd along the track
  engine::Ref<Player> moveFollowFigure;    // steers the crowd across the track
  engine::Ref<engine::TextLabel> txtAmount;  // count label; its parent is the label holder

  // --- State ---------------------------------------------------------------------------------
  std::vector<engine::Ref<Man>> allMan;    // live members in formation order
  std::vector<CircleMan*> allCircleMan;    // rings; the index is the ring number
  ActionList ActionSortUpdate;             // compaction moves in progress
  ActionList actionUpdate;                 // encounter routine; replaces the path step while set
  TypeUpdateCrowned typeUpdateCrowned = TypeUpdateCrowned::Update;  // no behaviour reads it

  CrowedCtrl() = default;
  // Copies keep the settings and templates; their members and rings start empty.
  void Fields(auto& v) {
    v(objMan, objCircleMan, poolGame, material, colorCrowned, cRadius, cAmountPerCircleMan, standHalfWidth, cTimeSort, diamond);
    v(manGiant, pathFollower, moveFollowFigure, txtAmount, typeUpdateCrowned);
  }

  // --- Growing and shrinking -----------------------------------------------------------------
  // Adds `amount` members around the template member's position, each offset from it as its
  // slot is from the crowd's centre, so members that arrive together stand apart (a heap of
  // them on one spot would cost the navigation step every pair of them); they walk to their
  // slots. Rings
  // are added first while count + amount >= capacity (so 0 adds a ring to a full crowd; a
  // negative amount adds nothing). Refreshes the label. O(slots) plus the new members; no
  // allocation with a warm pool and kept rings.
  // Never past crowd.largest of the tuning: the members that would not fit are not added.
  void IncreCrowed(int amount);
  // As IncreCrowed, but the new members appear around `target` (spread as IncreCrowed spreads
  // them) and each walks to a random member that was already there. The crowd must not be empty (the call is refused with an error line).
  void IncreCrowedInPositon(int amount, const glm::vec3& target);
  // Removes up to `amount` members, outermost first, then re-packs and purges. The removal that
  // empties the crowd ends the game (once). 0 or less removes nobody. O(slots + removed).
  void DecreCrowed(int amount);
  // Kills one member (death effect, back to the pool) and removes it from `allMan`; ends the
  // game when none is left. A member already dead is only taken off the list. O(members).
  void RemoveMan(Man* man);
  // As RemoveMan, but the member stays in `allMan` until the next purge and the game is not
  // ended here. The giant is not a member and is never taken. O(1).
  void RemoveManImm(Man* man);
  // Appends one ring. O(its slots).
  void AddCrowned();
  // Up to `amount` members, outermost ring first (each ring's slots in index order).
  std::vector<Man*> GetFirstMan(int amount) const;
  void GetFirstMan(int amount, std::vector<Man*>& out) const;  // into a caller's buffer

  // --- Counting ------------------------------------------------------------------------------
  int GetAmountmanCurr() const { return static_cast<int>(allMan.size()); }
  // Sum of the rings' slot counts. O(rings).
  int GetMaxAmountManCurr() const;

  // --- Keeping formation ---------------------------------------------------------------------
  // Purge: keeps, in order, only members that exist and are not dead. O(members).
  void ApplyCrowed();
  // Re-packs members into slots in order and drops empty outer rings. O(slots).
  void ClearCrowed();
  // ApplyCrowed then ClearCrowed.
  void SortMan();
  // Gives member n the world position of slot n as its destination; logs "Lose Game" when the
  // crowd is empty. O(members).
  void UpdateMoveCrowed();
  // Compaction by slot links (development key K).
  void SortCrowed();
  // Re-anchors the crowd on the track at `position`'s depth. O(members).
  void UpdatePath(const glm::vec3& position);

  // --- Look ----------------------------------------------------------------------------------
  // PlayAmimation on every member.
  void PlayAnim(TypeAnimLitte anim);
  // The label shows the number of entries of `allMan`.
  void UpdateUI();
  // The shared material and the label take `colorCrowned`.
  void ApplyColor();
  void OnChangeColor(const glm::vec4& colour);
  // Every member and the template show skin `keySkin`; -1 is ignored.
  void ChangeSkin(int keySkin);
  // Shows or hides the label holder (the parent of `txtAmount`).
  void ShowAmountLabel(bool visible);

  // ICrowd: what the level lifecycle asks of the crowd of the level (`Ins`).
  int LevelDiamonds() override;
  void RevealAmountLabel() override;
  void StartSteering() override;

  // Fills the pool, builds ring 0, makes the rings the pool's members would fill, adds the
  // starting members.
  void Start() override;
  // The per-frame routine while the level runs.
  void Update() override;
  void OnDestroy() override;

 private:
  void PathFollowStep();
  void ReadDevelopmentKeys();
  void LinkCircleCrowed(CircleMan& ring);
  CircleMan* MakeRing(int number);
  void AddRing(int amountMan, float radius);
  void PrepareRingsFor(int members);
  std::optional<SlotRows> RowsFor(float radius, int firstOrder) const;
  void RetireRing(CircleMan* ring);
  bool GrowCapacityFor(int count);
  int RoomLeft() const;
  void SpawnDeathEffect(const glm::vec3& position);
  bool Unlist(Man* man);
  void UnlistAll(const std::vector<Man*>& members);
  Man* TakeMember(PoolGame* pool, const glm::vec3& position);
  template <class Fill>
  void FillFreeSlots(int amount, Fill&& fill);
  // Notes that `slot` may be free now.
  void SlotFreed(const CheckPos& slot);

  std::vector<CircleMan*> spareCircles_;  // dropped rings kept for reuse, innermost on top
  std::vector<Man*> removing_;            // DecreCrowed's scratch list
  int freeFrom_ = 0;  // every slot before this ordinal (counted ring by ring) holds a member
};
