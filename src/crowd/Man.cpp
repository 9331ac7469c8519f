/*
 * Switches a member's looks and returns it to a neutral state between uses. Skin changes go
 * through OpenSkin, which toggles the skin objects, dresses the accessory and records the number
 * that ShowSkin compares against. References are resolved at each use, so a member without an
 * animator, body or accessory just skips that part.
 */
#include "crowd/Man.h"

#include <string>

#include "crowd/CheckPos.h"
#include "platform/core/Log.h"

namespace {

constexpr float kResetRadius = 0.1f;

}  // namespace

Man::~Man() = default;

engine::NavAgent* Man::navMeshAgent() {
  // The flag, not the pointer, marks the lookup as done, so a member without an agent does not
  // search again on each call.
  if (!agentLooked_) {
    agent_ = gameObject().GetComponent<engine::NavAgent>();
    agentLooked_ = true;
  }
  return agent_;
}

void Man::PlayAmimation(TypeAnimLitte anim) {
  engine::Animator* body = animator.get();
  if (!body) return;
  if (anim == TypeAnimLitte::Run) body->SetBool("Run", true);
  else if (anim == TypeAnimLitte::Idle) body->SetBool("Run", false);
}

void Man::OpenSkin(int skin) {
  engine::Debug::Log("Open Skin " + std::to_string(skin));
  for (size_t i = 0; i < transSkin.size(); ++i)
    if (engine::GameObject* object = transSkin[i].get()) object->SetActive(static_cast<int>(i) == skin);
  WearAccessory(skin);
  shownSkin_ = skin;
}

void Man::WearAccessory(int skin) {
  engine::MeshRenderer* worn = accessory.get();
  if (!worn) return;
  // With 9 looks, skins 0 to 8 are known; -1 or 9 leaves the old look in place and only hides the
  // object.
  const bool known = accessoryLooks && skin >= 0 && skin < static_cast<int>(accessoryLooks->size());
  if (known) {
    const AccessoryLook& look = (*accessoryLooks)[static_cast<size_t>(skin)];
    worn->mesh = look.mesh;
    worn->material = look.material;
    worn->transform().SetLocalPosition({0.0f, look.height, 0.0f});
    worn->transform().SetLocalScale(look.scale);
  }
  worn->gameObject().SetActive(known);
}

void Man::ShowSkin(int skin) {
  if (skin != shownSkin_) OpenSkin(skin);
}

void Man::ChangeMaterial(const engine::MaterialRef& material) {
  // Most hand-outs give back the material the member had: no reference count is touched then.
  if (engine::StickManRenderer* body = meshRender.get(); body && body->material != material) body->material = material;
}

void Man::ResetMan() {
  if (engine::NavAgent* agent = navMeshAgent()) agent->SetRadius(kResetRadius);
  if (engine::Animator* body = animator.get()) {
    // Cleared before the jump to Idle: with "Run" still true, the controller's Idle to Run
    // transition would start the run again.
    body->SetBool("Run", false);
    body->Play("Idle");
  }
  posCheck = nullptr;
}

