#pragma once
// Puts the GameHelper facade into the service home's `device` slot while it lives, so level
// objects and the level lifecycle reach vibration and analytics through it.
#include "platform/scene/Component.h"
#include "seams/Device.h"

class GameHelperDevice final : public engine::Component, public IDevice {
  ENGINE_COMPONENT_NOCOPY(GameHelperDevice)
 public:
  void Awake() override;
  void OnDestroy() override;

  void Vibration(bool isShort) override;
  void LogFirEventLevelStart(const std::string& level) override;
  void LogFirEventLevelEnd(const std::string& level, bool success) override;
  void LogFirEventSelectContent(const std::string& name, const std::string& content) override;
};
