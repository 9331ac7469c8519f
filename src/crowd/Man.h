#pragma once
// One crowd member: a stick-man body with interchangeable skin objects, an animator (bool "Run",
// state "Idle"), a navigation agent that walks it to its formation slot, and a collider on the
// crowd-member layer through which level objects notice it. A member is dead exactly when its
// object is inactive: it dies by going back to the pool (PoolGame), never by being destroyed.
#include <memory>
#include <vector>

#include "crowd/AccessoryLook.h"
#include "crowd/TypeAnimLitte.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderers.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class CheckPos;

class Man : public engine::Component {
  ENGINE_COMPONENT(Man)

 public:
  // The physics layer of every crowd member; level objects recognise members by it.
  static constexpr int kLayer = 8;

  // One object per skin: skin i is entry i (skin objects made in a scene's own data).
  std::vector<engine::Ref<engine::GameObject>> transSkin;
  // One accessory object worn on the head, drawn as the shown skin's look from
  // `accessoryLooks` and hidden for a skin outside the list: one object per member instead of
  // one per skin. The looks are shared by every copy of the member.
  engine::Ref<engine::MeshRenderer> accessory;
  std::shared_ptr<const AccessoryLooks> accessoryLooks;
  // The formation slot the member holds, or none.
  engine::Ref<CheckPos> posCheck;
  engine::Ref<engine::Animator> animator;
  // Body renderer; its material carries the crowd colour.
  engine::Ref<engine::StickManRenderer> meshRender;

  Man() = default;
  ~Man() override;
  // Copies keep these (references moved onto the copied tree), not the cached agent.
  void Fields(auto& v) { v(transSkin, accessory, accessoryLooks, posCheck, animator, meshRender, shownSkin_); }

  // True exactly when the member's object is inactive. O(1).
  bool isDead() const { return !gameObject().activeSelf(); }
  // The member's own navigation agent, looked up once and kept (nullptr when it has none).
  engine::NavAgent* navMeshAgent();

  // Run: "Run" true. Idle: "Run" false. Anything else: nothing. O(animator parameters).
  virtual void PlayAmimation(TypeAnimLitte anim);
  // Logs "Open Skin <skin>", then shows skin object `skin` and hides every other one (a number
  // outside the list hides them all), and dresses the accessory as that skin (hidden outside
  // the looks). O(skin objects).
  void OpenSkin(int skin);
  // The skin last shown by OpenSkin (-1 before any).
  int shownSkin() const { return shownSkin_; }
  // OpenSkin unless that skin is already the one shown: the pool's hand-out path, which must
  // not write a log line per member.
  void ShowSkin(int skin);
  // Both set the body renderer's material (a member changing sides).
  void ChangeMaterial(const engine::MaterialRef& material);
  void ChangeColor(const engine::MaterialRef& material) { ChangeMaterial(material); }
  // Navigation radius 0.1, "Run" false, state "Idle" at once, no slot.
  void ResetMan();

 private:
  friend class PoolGame;
  friend class CrowedCtrl;
  void WearAccessory(int skin);

  engine::NavAgent* agent_ = nullptr;
  bool pooled_ = false;  // idle in a pool's queue
  bool agentLooked_ = false;
  bool unlisting_ = false;  // marked for the crowd's one-pass removal from its list
  int shownSkin_ = -1;
};
