#pragma once
// Shared pieces of the trigger-contact tests: a component that writes the trigger hooks it
// hears into a journal and may react to them, and a fixture that builds members and traps.
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "support/WorldFixture.h"

// Writes "Receiver:Enter:Other" / "Receiver:Exit:Other" and runs the optional reactions.
class TriggerProbe : public engine::Component {
  ENGINE_COMPONENT(TriggerProbe)
 public:
  std::vector<std::string>* journal = nullptr;
  std::function<void(TriggerProbe&, engine::Collider&)> onEnter;
  std::function<void(TriggerProbe&, engine::Collider&)> onExit;
  int enters = 0;
  int exits = 0;

  void OnTriggerEnter(engine::Collider& other) override {
    ++enters;
    Note("Enter", other);
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerExit(engine::Collider& other) override {
    ++exits;
    Note("Exit", other);
    if (onExit) onExit(*this, other);
  }

 private:
  void Note(const char* what, engine::Collider& other) {
    if (journal) journal->push_back(gameObject().name() + ":" + what + ":" + other.gameObject().name());
  }
};

class ContactFixture : public WorldFixture {
 protected:
  static constexpr int kMemberLayer = 8;

  engine::PhysicsWorld& physics() { return world.System<engine::PhysicsWorld>(); }

  engine::GameObject* Place(const std::string& name, glm::vec3 position, int layer = 0,
                            engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform().SetPosition(position);
    object->SetLayer(layer);
    return object;
  }
  TriggerProbe* Probe(engine::GameObject* object) {
    auto* probe = object->AddComponent<TriggerProbe>();
    probe->journal = &journal;
    return probe;
  }
  // A crowd member: a small plain sphere on the member layer, with a probe.
  engine::GameObject* Member(const std::string& name, glm::vec3 position) {
    engine::GameObject* object = Place(name, position, kMemberLayer);
    object->AddComponent<engine::SphereCollider>()->radius = 0.15f;
    Probe(object);
    return object;
  }
  // A level object: a box trigger 2 x 1 x 1, with a probe.
  engine::GameObject* Trap(const std::string& name, glm::vec3 position, glm::vec3 size = {2, 1, 1}) {
    engine::GameObject* object = Place(name, position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    Probe(object);
    return object;
  }
  // "Man" and 7 -> "Man7".
  static std::string Numbered(const char* prefix, int n) {
    std::string name(prefix);
    name += std::to_string(n);
    return name;
  }
  static TriggerProbe& ProbeOf(engine::GameObject* object) { return *object->GetComponent<TriggerProbe>(); }
  static engine::Collider& ColliderOf(engine::GameObject* object) { return *object->GetComponent<engine::Collider>(); }
};
