/*
 * Declares the service flags on a CLI11 parser and, after parsing, turns their text into a
 * ServicesOptions. AddServiceOptions binds each option to a field of the caller's ServiceArgs, so
 * that object must stay in place until parsing is over. ResolveServiceOptions then reads the same
 * object. Fixed word choices are refused by the parser itself, while the server address and the
 * insets are checked in the second step, which returns the error text.
 */
#include "app/ServiceOptions.h"

#include <cstdlib>
#include <vector>

#include "platform/text/IntText.h"
#include "services/config/Config.h"

namespace throng::app {

namespace {

constexpr int kMaxInset = 4096;  // pixels; larger than any phone's cut-out

// "L,T,R,B": four whole pixel counts 0..kMaxInset.
std::optional<glm::vec4> SafeArea(const std::string& text) {
  // Splits at the commas, so "0,90,0,60" gives 0, 90, 0 and 60; one bad part rejects the whole
  // text.
  std::vector<int> values;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const auto value = ParseInt32(std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!value || *value < 0 || *value > kMaxInset) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The loop takes any number of parts, so "10,20" is turned down only here.
  if (values.size() != 4) return std::nullopt;
  return glm::vec4(values[0], values[1], values[2], values[3]);
}

}  // namespace

void AddServiceOptions(CLI::App& cli, ServiceArgs& args) {
  cli.add_option("--plugin", args.plugin, "Native plugin bridge: jvm, desktop (the stand-in, default) or none")
      ->check(CLI::IsMember({"jvm", "desktop", "none"}));
  cli.add_option("--server", args.server,
                 "Settings server http(s)://host[:port] for all three endpoints (default $THRONG_SERVER)");
  cli.add_option("--safe-area", args.safeArea, "Pretend the screen has these insets L,T,R,B in pixels");
  cli.add_option("--ads-video", args.adsVideo,
                 "Desktop stand-in videos: play (3 s, closable; the window's default), watch (the headless default), close or none")
      ->check(CLI::IsMember({"play", "watch", "close", "none"}));
  cli.add_flag("--no-services", args.noServices, "Run without the platform services (no plugin, ads or settings server)");
  // The option pointer is kept because its count tells later whether the flag was given at all.
  args.adsReplyOption =
      cli.add_option("--ads-reply", args.adsReply, "Desktop stand-in's ad configuration reply, or fail (default 4,4-4,4-4,4-103-60-0,1-1,0)");
}

std::optional<std::string> ResolveServiceOptions(const ServiceArgs& args, bool headless, ServicesOptions& services) {
  services.enabled = !args.noServices;
  ServicesOptions::ParsePlugin(args.plugin, services.plugin);
  // Headless runs have nobody to watch: a video ends watched at its next frame.
  DesktopAnswers::ParseVideo(args.adsVideo.empty() ? (headless ? "watch" : "play") : args.adsVideo, services.desktop.video);
  // Without the flag the reply already in `services` stays; "fail" empties it.
  if (args.adsReplyOption && args.adsReplyOption->count()) {
    if (args.adsReply == "fail") services.desktop.adConfigReply.reset();
    else services.desktop.adConfigReply = args.adsReply;
  }
  std::string server = args.server;
  const char* fromEnvironment = std::getenv("THRONG_SERVER");
  // The flag wins over the environment, and an empty variable counts as unset.
  if (server.empty() && fromEnvironment && *fromEnvironment) server = fromEnvironment;
  if (!server.empty()) {
    std::string error;
    // The prefix tells the user which of the two sources held the bad address.
    if (!Config::IsServerAddress(server, error)) return (args.server.empty() ? "THRONG_SERVER: " : "--server: ") + error;
    services.server = server;
  }
  if (!args.safeArea.empty()) {
    services.safeArea = SafeArea(args.safeArea);
    if (!services.safeArea) return "--safe-area needs four whole pixel counts L,T,R,B from 0 to 4096";
  }
  return std::nullopt;
}

}  // namespace throng::app
