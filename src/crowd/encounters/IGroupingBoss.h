#pragma once
// What the final grouping needs of the final boss besides what the giant's blows use
// (IObsBossFinal): the camera point the view flies to once the giant is formed, and whether the
// boss's trigger has seen the giant arrive. The final boss level object implements it.
#include "crowd/IObsBossFinal.h"
#include "platform/scene/Transform.h"

class IGroupingBoss : public IObsBossFinal {
 public:
  // Where the camera goes when the giant is complete (`posCamera`); nullptr when not set.
  virtual engine::Transform* CameraPoint() const = 0;
  // True while the boss still waits for the giant (`activeObs`); its trigger clears it when the
  // giant touches it.
  virtual bool IsWaiting() const = 0;
};
