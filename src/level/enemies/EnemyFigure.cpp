/*
 * Assembles the figures on the track and later converts recruited ones. Both builders let
 * LookHolder choose the object for renderer and animator, then call AddLook and AddTrigger;
 * BuildEnemyFigure goes on to add Man, the optional agent and the skins. BecomeCrowdMemberBody
 * rewrites the collider, agent and body scale in place.
 */
#include "level/enemies/EnemyFigure.h"

#include "crowd/CrowdBuilder.h"
#include "crowd/MemberLook.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Renderers.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

// The agent radius the enemy layout gives its members.
constexpr float kFigureAgentRadius = 0.2f;
// LookHolder creates the child under this name and BecomeCrowdMemberBody finds it by the same
// name.
constexpr const char* kBodyName = "Body";

void AddTrigger(engine::GameObject& object, const EnemyFigureSettings& settings) {
  auto* collider = object.AddComponent<engine::CapsuleCollider>();
  collider->isTrigger = true;
  collider->radius = settings.triggerRadius;
  collider->height = settings.triggerHeight;
  // Half the height puts the capsule's foot at the object's origin: height 1.1 gives centre 0.55,
  // spanning 0 to 1.1.
  collider->center = {0.0f, settings.triggerHeight * 0.5f, 0.0f};
}

// The object that carries the look: the figure itself, or its body child when it is mirrored.
engine::GameObject& LookHolder(engine::GameObject& object, const EnemyFigureSettings& settings) {
  object.SetLayer(kEnemyFigureLayer);
  engine::Physics::IgnoreLayerCollision(kEnemyFigureLayer, kEnemyFigureLayer);
  if (!settings.mirrored) return object;
  object.transform().SetLocalScale({1.0f, 1.0f, -1.0f});
  engine::GameObject* body = engine::GameObject::Create(kBodyName, &object.transform());
  body->SetLayer(kEnemyFigureLayer);
  // Together with the parent's z of -1 this gives (-1, 1, -1), a half turn about y, so the drawn
  // body is no longer a mirror image.
  body->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  return *body;
}

engine::StickManRenderer* AddLook(engine::GameObject& holder, const engine::MaterialRef& material) {
  auto* body = holder.AddComponent<engine::StickManRenderer>();
  body->material = material;
  holder.AddComponent<engine::Animator>(MemberController());
  return body;
}

}  // namespace

void BuildFigureBody(engine::GameObject& object, const engine::MaterialRef& material,
                     const EnemyFigureSettings& settings) {
  AddLook(LookHolder(object, settings), material);
  AddTrigger(object, settings);
}

Man* BuildEnemyFigure(engine::GameObject& object, const engine::MaterialRef& material,
                      const EnemyFigureSettings& settings) {
  engine::GameObject& holder = LookHolder(object, settings);
  engine::StickManRenderer* body = AddLook(holder, material);
  AddTrigger(object, settings);
  auto* man = object.AddComponent<Man>();
  man->meshRender = body;
  // Taken from the holder, since a mirrored figure's animator sits on its Body child and not on
  // the object itself.
  man->animator = holder.GetComponent<engine::Animator>();
  if (settings.agent) {
    const MemberSettings member;
    engine::NavAgentSettings agent = member.agent;
    agent.speed = settings.speed;
    agent.angularSpeed = 0.0f;  // a mirrored figure keeps facing the crowd it walks at
    agent.radius = kFigureAgentRadius;
    object.AddComponent<engine::NavAgent>()->SetSettings(agent);
  }
  BuildSkinAccessory(holder, *man);
  return man;
}

void BecomeCrowdMemberBody(engine::GameObject& figure) {
  const MemberSettings member;
  // An unmirrored figure has no Body child, so this step is skipped for it.
  if (engine::Transform* body = figure.transform().Find(kBodyName)) body->SetLocalScale(glm::vec3(1.0f));
  if (auto* collider = figure.GetComponent<engine::CapsuleCollider>()) {
    collider->isTrigger = false;
    collider->radius = member.colliderRadius;
    collider->height = member.colliderHeight;
    collider->center = {0.0f, member.colliderHeight * 0.5f, 0.0f};
  }
  // It walks with the crowd from now on, as fast as the crowd's own members.
  if (auto* agent = figure.GetComponent<engine::NavAgent>()) agent->SetSettings(member.agent);
}
