#pragma once
// What the head accessory of one skin looks like: a built-in shape, its size, the height of its
// centre above the feet, and one material shared by every member that wears it.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/graphics/Material.h"
#include "platform/graphics/Renderers.h"

struct AccessoryLook {
  engine::BuiltinMesh mesh = engine::BuiltinMesh::Cylinder;
  glm::vec3 scale{1.0f};
  float height = 0.0f;
  engine::MaterialRef material;
};

// Skin k's look is entry k.
using AccessoryLooks = std::vector<AccessoryLook>;
