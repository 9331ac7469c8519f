#pragma once
// The plugin's ad-configuration reply: seven fields joined by "-":
//   interstitial networks, rewarded networks, native networks (each like "4,4"),
//   largest released version, interstitial interval in seconds,
//   consent pair, confirm pair (two numbers joined by ",").
// Numbers that do not parse become 0; the pairs are read by ChooseConsent.
#include <optional>
#include <string>
#include <string_view>

struct PluginReply {
  std::string full;
  std::string gift;
  std::string native;
  int maxVer = 0;
  int time = 0;
  std::string consentPair;
  std::string confirmPair;
};

// nullopt for an empty text or one with fewer than seven fields (such replies are ignored).
std::optional<PluginReply> ParsePluginReply(std::string_view text);

struct ConsentChoice {
  int open = 0;  // consent value (0 when it does not parse)
  int cf = 1;    // 1: show the consent dialog first (1 when it does not parse)
};

// The second value of each pair, or the first when this build (`currentVersion`) is newer
// than the released version the plugin reports. nullopt when a pair has fewer than two values.
std::optional<ConsentChoice> ChooseConsent(const PluginReply& reply, int currentVersion);
