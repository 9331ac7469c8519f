/*
 * Builds looks from built-in meshes: AddPart makes the child object with its renderer, and the
 * other functions supply its material or tint.
 */
#include "level/looks/LookParts.h"

#include <glm/glm.hpp>

engine::GameObject* AddPart(engine::Transform& parent, std::string name, engine::BuiltinMesh mesh,
                            const glm::vec3& position, const glm::vec3& scale, const engine::MaterialRef& material,
                            const glm::vec3& eulerDegrees) {
  engine::GameObject* part = engine::GameObject::Create(std::move(name), &parent);
  part->transform().SetLocalPosition(position);
  part->transform().SetLocalEulerAngles(eulerDegrees);
  part->transform().SetLocalScale(scale);
  auto* renderer = part->AddComponent<engine::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->material = material;
  return part;
}

engine::MaterialRef Solid(const glm::vec4& colour) { return engine::MakeMaterial(colour); }

engine::MaterialRef SeeThrough(const glm::vec4& colour, float alpha) {
  // `alpha` replaces the colour's own alpha.
  auto material = engine::MakeMaterial(glm::vec4(glm::vec3(colour), alpha), false, true);
  material->SetDoubleSided(true);
  return material;
}

engine::MaterialRef Flat(const glm::vec4& colour) { return engine::MakeMaterial(colour, false); }

glm::vec4 Shade(const glm::vec4& colour, float factor) {
  const glm::vec3 rgb(colour);
  // Up to 1 the factor scales each channel; above 1 the excess is the blend towards white. A
  // channel of 0.5 becomes 0.25 at factor 0.5 and 0.65 at 1.3, and from 2 on the result is white.
  const glm::vec3 shaded = factor <= 1.0f ? rgb * factor : glm::mix(rgb, glm::vec3(1.0f), glm::min(factor - 1.0f, 1.0f));
  return {shaded, colour.a};
}
