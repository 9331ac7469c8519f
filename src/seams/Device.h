#pragma once
// The device and analytics facade and the app services, as the game's layers call them.
#include <string>

// Vibration and analytics events. Without a provider nothing happens.
class IDevice {
 public:
  virtual ~IDevice() = default;
  // A short or long vibration of the device.
  virtual void Vibration(bool /*isShort*/) {}
  // Analytics: a level started or ended; `level` is "Level " + the level number.
  virtual void LogFirEventLevelStart(const std::string& /*level*/) {}
  virtual void LogFirEventLevelEnd(const std::string& /*level*/, bool /*success*/) {}
  // Analytics: a "select content" event.
  virtual void LogFirEventSelectContent(const std::string& /*name*/, const std::string& /*content*/) {}
};

// The store-rating dialog and local notifications. Without a provider nothing happens.
class IApp {
 public:
  virtual ~IApp() = default;
  virtual void ShowRateDialog(int /*type*/) {}
  // Asks the device for permission to show local notifications.
  virtual void RequestDeviceNotify() {}
  // True once the player has answered the consent step; ads wait for it (nobody there: never).
  virtual bool ConsentDone() const { return false; }
};
