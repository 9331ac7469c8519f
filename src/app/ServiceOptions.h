#pragma once
// The command-line options of the platform services: which plugin bridge, the settings server,
// a simulated safe area and the desktop stand-in's answers.
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "services/ServicesSetup.h"

namespace throng::app {

struct ServiceArgs {
  std::string plugin = "desktop";
  std::string server;     // empty: THRONG_SERVER, else the built-in servers
  std::string safeArea;   // "L,T,R,B"
  std::string adsVideo;   // empty: "play" in a window, "watch" headless
  std::string adsReply;   // empty: the stand-in's default reply; "fail": the failure message
  CLI::Option* adsReplyOption = nullptr;
  bool noServices = false;
};

// Declares --plugin, --server, --safe-area, --ads-video and --ads-reply on `cli`.
void AddServiceOptions(CLI::App& cli, ServiceArgs& args);
// Turns the parsed values into `services`; an error message for a bad value.
std::optional<std::string> ResolveServiceOptions(const ServiceArgs& args, bool headless, ServicesOptions& services);

}  // namespace throng::app
