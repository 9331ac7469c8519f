#pragma once
// Scene loads through the loading popup.
#include <functional>
#include <string>

#include "platform/scene/World.h"

class ILoading {
 public:
  virtual ~ILoading() = default;
  // Loads scene `name` behind the loading popup, holding it `delay` seconds, then runs `action`
  // (may be empty). Without a loading popup the scene is loaded directly, so the game still
  // reaches its level, and `action` runs at once.
  virtual void LoadScence(const std::string& name, std::function<void()> action, float /*delay*/) {
    engine::World::Current().scenes().LoadScene(name);
    if (action) action();
  }
  // Whether a load is under way (from the request until its screen has gone).
  virtual bool IsLoading() const { return false; }
};
