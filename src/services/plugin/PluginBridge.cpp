/*
 * Holds the bridge in use, a NonePlugin from the first access and never null, so Plugin() can
 * dereference it unchecked.
 */
#include "services/plugin/PluginBridge.h"

#include "services/plugin/NonePlugin.h"

namespace {

std::unique_ptr<PluginBridge>& Installed() {
  static std::unique_ptr<PluginBridge> bridge = std::make_unique<NonePlugin>();
  return bridge;
}

}  // namespace

PluginBridge& Plugin() { return *Installed(); }

std::unique_ptr<PluginBridge> SetPlugin(std::unique_ptr<PluginBridge> bridge) {
  if (!bridge) bridge = std::make_unique<NonePlugin>();
  std::swap(bridge, Installed());
  return bridge;
}
