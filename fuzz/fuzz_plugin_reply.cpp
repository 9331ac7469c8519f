// libFuzzer target: the plugin's seven-part ad-configuration reply and the ad answers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/ads/AdsAnswerText.h"
#include "services/app/PluginReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The consent choice and both network lists need a parsed reply, while ParseAdsAnswer below gets
  // every input. No result is compared, so a run fails only by crashing.
  if (const auto reply = ParsePluginReply(text)) {
    ChooseConsent(*reply, 103);
    ParseNetworkList(reply->full, false);
    ParseNetworkList(reply->gift, true);
  }
  const auto [state, network] = ParseAdsAnswer(text, 7);
  (void)state;
  (void)network;
  return 0;
}
