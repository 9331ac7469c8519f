#pragma once
// The bridge with no plugin behind it: every call answers its failure value and sends nothing
// back, so the game must play through on failures alone.
#include "services/plugin/PluginBridge.h"

class NonePlugin final : public PluginBridge {
 public:
  std::string_view Name() const override { return "none"; }
  void CallVoid(std::string_view, std::string_view, const PluginArgs&) override {}
  bool CallBool(std::string_view, std::string_view, const PluginArgs&, bool failure) override { return failure; }
  int CallInt(std::string_view, std::string_view, const PluginArgs&, int failure) override { return failure; }
};
