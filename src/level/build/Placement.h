#pragma once
// Creates the root object of a level object at its pose.
#include "level/build/Pose.h"
#include "platform/scene/GameObject.h"

// An active object named pose.name: a child of `parent` at the pose taken as local placement,
// or a root at the pose taken as world placement.
inline engine::GameObject* CreateAt(const Pose& pose, engine::Transform* parent = nullptr) {
  engine::GameObject* object = engine::GameObject::Create(pose.name, parent);
  if (parent) {
    object->transform().SetLocalPositionAndRotation(pose.position, pose.rotation);
  } else {
    object->transform().SetPositionAndRotation(pose.position, pose.rotation);
  }
  return object;
}
