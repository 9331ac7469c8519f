#pragma once
// A material shared by everything drawn with it: changing its colour recolours every user at
// once (the crowd's members share one). Lives headless too: game code reads and sets colours
// whether or not anything is drawn.
#include <memory>

#include <glm/vec4.hpp>

#include "platform/render/RenderTypes.h"

namespace engine {

class Material {
 public:
  explicit Material(glm::vec4 colour = glm::vec4(1.0f), bool lit = true, bool transparent = false)
      : colour_(colour), lit_(lit), transparent_(transparent) {}

  const glm::vec4& color() const { return colour_; }
  void SetColor(const glm::vec4& colour) {
    colour_ = colour;
    ++version_;
  }
  bool lit() const { return lit_; }
  bool transparent() const { return transparent_; }
  void SetDoubleSided(bool doubleSided) {
    doubleSided_ = doubleSided;
    ++version_;
  }
  bool doubleSided() const { return doubleSided_; }

  // Renderer-side handle, kept in step by the render system.
  MaterialId gpuId = 0;
  unsigned gpuVersion = 0;
  unsigned version() const { return version_; }

 private:
  glm::vec4 colour_;
  bool lit_;
  bool transparent_;
  bool doubleSided_ = false;
  unsigned version_ = 1;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(glm::vec4 colour, bool lit = true, bool transparent = false) {
  return std::make_shared<Material>(colour, lit, transparent);
}

}  // namespace engine
