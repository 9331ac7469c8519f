#pragma once
// The member pool of a level: idle crowd members (inactive children of the pool) handed out by
// the crowd and taken back when they die, and a fixed set of small pop effects shown where a
// member dies. Members are created only when no idle one is left; effects never.
#include "crowd/Man.h"
#include "crowd/RingQueue.h"
#include "platform/core/Object.h"
#include "platform/graphics/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class PoolGame : public engine::Component {
  ENGINE_COMPONENT(PoolGame)

 public:
  // --- Set before the crowd starts -----------------------------------------------------------
  int initMan = 0;                // members created by Init
  engine::Ref<Man> objMan;        // member template
  int initEffPop = 0;             // pop effects created by Init
  engine::Ref<engine::GameObject> objPop;  // pop effect template

  // --- Filled by Init --------------------------------------------------------------------------
  RingQueue<engine::Ref<Man>> mans;                 // idle members
  RingQueue<engine::Ref<engine::GameObject>> allEff;  // idle pop effects

  PoolGame() = default;
  // Copies keep the settings and templates; their queues start empty.
  void Fields(auto& v) { v(initMan, objMan, initEffPop, objPop); }

  // The cached pool; when none is cached or it went with its scene, the first pool found in
  // the loaded scenes (then cached). nullptr when there is none. O(1) once cached.
  static PoolGame* Ins();

  // Empties the member queue, then creates `initMan` members and `initEffPop` pop effects as
  // inactive children of the pool and queues them, and makes room for `initMan` members in the
  // lists they enter when handed out. Reads the current skin once. O(initMan + initEffPop)
  // object copies.
  void Init();
  // An idle member (a new copy of `objMan` when none is idle) showing the current skin, with
  // its navigation agent enabled, made a child of `parent` at the world position `position`
  // and given `material`. It is still inactive: the caller activates it. O(1) and no
  // allocation with an idle member.
  Man* GetMan(engine::Transform* parent, const engine::MaterialRef& material, const glm::vec3& position);
  // Takes a member back: child of the pool, inactive (dead), reset, queued. A member that is
  // already idle in the pool is left alone, so it is never queued twice. O(1).
  void DestroyMan(Man* man);
  // The next idle pop effect made a child of `parent` (nullptr: top level) and activated, or
  // nullptr when none is idle. O(1).
  engine::GameObject* SpawnEff(engine::Transform* parent);
  // Queues an effect that has deactivated itself. O(1).
  void DestroyEff(engine::GameObject* effect);

  // The skin members are handed out with: read from the player's data by Init, then kept in
  // step by the crowd's ChangeSkin and by every store of the worn skin.
  int currentSkin() const { return currentSkin_; }
  void SetCurrentSkin(int skin) { currentSkin_ = skin; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnSkinStored();
  Man* CreateMan();
  void FetchAhead() const;

  int currentSkin_ = -1;
  static inline engine::Ref<PoolGame> instance_;
};
