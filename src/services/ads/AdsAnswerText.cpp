/*
 * Turns plugin answers and network lists into integers, replacing a part that does not parse
 * instead of reporting an error.
 */
#include "services/ads/AdsAnswerText.h"

#include "platform/text/IntText.h"

std::pair<int, int> ParseAdsAnswer(std::string_view text, int fallbackState) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return {fallbackState, 0};
  const int state = ParseInt32(text.substr(0, dash)).value_or(fallbackState);
  const std::string_view rest = text.substr(dash + 1);
  if (const auto whole = ParseInt32(rest)) return {state, *whole};
  // "3-5-x" ends here: the rest "5-x" is no number, so its first field gives network 5.
  return {state, ParseInt32(rest.substr(0, rest.find('-'))).value_or(0)};
}

std::vector<int> ParseNetworkList(std::string_view text, bool allZero) {
  std::vector<int> networks;
  for (size_t start = 0;;) {
    const size_t at = text.find(',', start);
    const std::string_view field = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    networks.push_back(allZero ? 0 : ParseInt32(field).value_or(0));
    if (at == std::string_view::npos) return networks;
    // For "4," start becomes 2, the text's length, so substr yields one last empty field.
    start = at + 1;
  }
}
