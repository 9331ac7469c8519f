#pragma once
// Small helpers for building the look of level objects from the built-in meshes.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/Material.h"
#include "platform/graphics/Renderers.h"
#include "platform/scene/GameObject.h"

// A child of `parent` showing `mesh` at a local position, scale and rotation (Euler degrees).
engine::GameObject* AddPart(engine::Transform& parent, std::string name, engine::BuiltinMesh mesh,
                            const glm::vec3& position, const glm::vec3& scale, const engine::MaterialRef& material,
                            const glm::vec3& eulerDegrees = glm::vec3(0.0f));
// A lit, opaque material; a flat, see-through one; a flat, opaque one.
engine::MaterialRef Solid(const glm::vec4& colour);
engine::MaterialRef SeeThrough(const glm::vec4& colour, float alpha);
engine::MaterialRef Flat(const glm::vec4& colour);
// `colour` darkened (factor < 1) or lightened towards white (factor > 1), alpha kept.
glm::vec4 Shade(const glm::vec4& colour, float factor);
