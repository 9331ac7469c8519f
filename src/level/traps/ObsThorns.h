#pragma once
// A bed of thorns: kills what touches it (the default reaction). Its creation and per-frame
// steps are empty, so ResetItem is not called.
#include "level/Obs.h"

class ObsThorns : public Obs {
  ENGINE_COMPONENT(ObsThorns)

 public:
  ObsThorns() = default;
  void Fields(auto& v) { Obs::Fields(v); }

  void Start() override {}
};
