#pragma once
// A lone coloured figure on the track. A crowd member that touches it recruits it when the
// colours match exactly (it becomes a crowd member); otherwise the figure and that member both
// die.
#include <glm/vec4.hpp>

#include "level/Obs.h"

class ManEnemySingle : public Obs {
  ENGINE_COMPONENT(ManEnemySingle)

 public:
  glm::vec4 colorMan{1.0f};

  ManEnemySingle() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(colorMan);
  }

  // Leaves its parent (keeping its world placement); it and its first child get scale 1.
  void ResetItem() override;
  // Same colour: the figure joins the crowd (scale z = |y|, crowd material, "PortRight").
  // Otherwise: the member dies, the figure is destroyed and goes inert, the death sound plays.
  void OnCollisionWithMan(Man& man) override;
};
