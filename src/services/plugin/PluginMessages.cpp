/*
 * Routes named messages to handlers on the main thread. Send wraps its texts in a Loom step, and
 * that step calls Deliver, which looks the receiver up in the map that Register and Unregister
 * change. The map has no lock, so those three must stay on the main thread.
 */
#include "services/plugin/PluginMessages.h"

#include <map>

#include "platform/core/Log.h"
#include "services/loom/Loom.h"

namespace {

std::map<std::string, PluginMessages::Handler, std::less<>>& Handlers() {
  static std::map<std::string, PluginMessages::Handler, std::less<>> handlers;
  return handlers;
}

}  // namespace

void PluginMessages::Register(std::string_view receiver, Handler handler) {
  Handlers()[std::string(receiver)] = std::move(handler);
}

void PluginMessages::Unregister(std::string_view receiver) {
  auto& handlers = Handlers();
  if (auto it = handlers.find(receiver); it != handlers.end()) handlers.erase(it);
}

void PluginMessages::Send(std::string_view receiver, std::string_view method, std::string_view text) {
  Loom* loom = Loom::Instance();
  if (!loom) {
    engine::Debug::LogWarning("plugin message " + std::string(receiver) + "." + std::string(method) +
                              " dropped: no main-thread dispatcher");
    return;
  }
  // The views may point at memory that is gone by the next frame, so the step owns copies.
  loom->QueueOnMainThread([receiver = std::string(receiver), method = std::string(method), text = std::string(text)] {
    Deliver(receiver, method, text);
  });
}

void PluginMessages::Deliver(const std::string& receiver, const std::string& method, const std::string& text) {
  auto& handlers = Handlers();
  auto it = handlers.find(receiver);
  // An empty handler counts as unknown, because calling it would throw.
  if (it == handlers.end() || !it->second) {
    engine::Debug::LogWarning("plugin message for unknown receiver " + receiver + " (" + method + ") dropped");
    return;
  }
  Handler handler = it->second;  // a handler may unregister itself while it runs
  handler(method, text);
}
