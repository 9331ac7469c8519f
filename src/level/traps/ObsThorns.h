#pragma once
// A bed of thorns: kills what touches it (the default reaction). Its creation and per-frame
// steps are empty, so ResetItem is not called.
#include "level/Obs.h"

class ObsThorns : public Obs {
  ENGINE_COMPONENT(ObsThorns)

 public:
  ObsThorns() = default;
  ObsThorns(const ObsThorns& other) = default;

  void Start() override {}
};
