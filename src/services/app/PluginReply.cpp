/*
 * Turns the plugin's dash-joined text into a PluginReply and later picks one consent and one
 * confirm value from its two comma pairs. Both steps share Split, whose views point into the text
 * given to it. The pairs stay as text until ChooseConsent, because the choice also needs the
 * current build's version.
 */
#include "services/app/PluginReply.h"

#include <vector>

#include "platform/text/IntText.h"

namespace {

// Splits at every `separator`, keeping empty fields.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    // When the text ends in a separator, start equals its size here, and substr gives an empty
    // last field instead of throwing.
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

std::optional<PluginReply> ParsePluginReply(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto parts = Split(text, '-');
  if (parts.size() < 7) return std::nullopt;
  PluginReply reply;
  reply.full = parts[0];
  reply.gift = parts[1];
  reply.native = parts[2];
  reply.maxVer = ParseInt32(parts[3]).value_or(0);
  reply.time = ParseInt32(parts[4]).value_or(0);
  reply.consentPair = parts[5];
  reply.confirmPair = parts[6];
  return reply;
}

std::optional<ConsentChoice> ChooseConsent(const PluginReply& reply, int currentVersion) {
  const auto consent = Split(reply.consentPair, ',');
  const auto confirm = Split(reply.confirmPair, ',');
  if (consent.size() < 2 || confirm.size() < 2) return std::nullopt;
  // For build 103, a reported 102 picks index 0 and a reported 103 picks index 1.
  const size_t pick = reply.maxVer < currentVersion ? 0 : 1;
  return ConsentChoice{ParseInt32(consent[pick]).value_or(0), ParseInt32(confirm[pick]).value_or(1)};
}
