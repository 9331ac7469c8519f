#pragma once
// A plugin double for the ad manager's tests: records every call as "method(args)" and answers
// the show calls and the reward status from tables the test fills. (The maker's plugin cannot
// run here; the desktop stand-in answers every show with "shown".)
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/plugin/PluginBridge.h"

class RecordingPlugin final : public PluginBridge {
 public:
  std::string_view Name() const override { return "recording"; }
  void CallVoid(std::string_view, std::string_view method, const PluginArgs& args) override { Record(method, args); }
  bool CallBool(std::string_view, std::string_view method, const PluginArgs& args, bool failure) override {
    Record(method, args);
    if (method == "showFullWithType" || method == "showGiftWithType") return showsOn.count(std::get<int>(args.at(0))) > 0;
    return failure;
  }
  int CallInt(std::string_view, std::string_view method, const PluginArgs& args, int failure) override {
    Record(method, args);
    if (method == "getStatusGift") {
      auto it = status.find(std::get<int>(args.at(0)));
      return it == status.end() ? -1 : it->second;
    }
    return failure;
  }
  // The calls of `method` so far, as "method(args)".
  std::vector<std::string> Of(std::string_view method) const {
    std::vector<std::string> found;
    for (const std::string& call : calls)
      if (call.compare(0, method.size() + 1, std::string(method) + "(") == 0) found.push_back(call);
    return found;
  }

  std::vector<std::string> calls;
  std::set<int> showsOn;          // networks whose show answers true
  std::map<int, int> status;      // getStatusGift answer per network (else -1)

 private:
  void Record(std::string_view method, const PluginArgs& args) {
    std::string call(method);
    call += '(';
    for (size_t i = 0; i < args.size(); ++i) {
      if (i) call += ',';
      std::visit([&](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) call += value;
        else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) call += value ? "true" : "false";
        else call += std::to_string(value);
      }, args[i]);
    }
    calls.push_back(call + ')');
  }
};
