#pragma once
// Level objects that watch the approaching crowd every frame (enemy crowds, the rewarded-video
// crowd, bosses) implement this alongside Obs.
class IActiveObs {
 public:
  virtual ~IActiveObs() = default;
  // One look at the crowd's progress; called once per frame by the object itself.
  virtual void UpdateActiveObs() = 0;
};
