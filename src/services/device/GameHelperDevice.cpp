/*
 * Connects the device slot in Seams to the static GameHelper functions: Awake plugs this component
 * in, OnDestroy takes it out, and the calls in between are passed on unchanged.
 */
#include "services/device/GameHelperDevice.h"

#include "seams/Seams.h"
#include "services/device/GameHelper.h"

void GameHelperDevice::Awake() { Seams::Get().device.Plug(*this); }
void GameHelperDevice::OnDestroy() { Seams::Get().device.Unplug(*this); }

// The saved vibration setting and Config::BUILD_VIDEO are checked in GameHelper, so callers need
// not test them.
void GameHelperDevice::Vibration(bool isShort) { GameHelper::Vibration(isShort); }
void GameHelperDevice::LogFirEventLevelStart(const std::string& level) { GameHelper::LogFirEventLevelStart(level); }
void GameHelperDevice::LogFirEventLevelEnd(const std::string& level, bool success) {
  GameHelper::LogFirEventLevelEnd(level, success);
}
void GameHelperDevice::LogFirEventSelectContent(const std::string& name, const std::string& content) {
  GameHelper::LogFirEventSelectContent(name, content);
}
