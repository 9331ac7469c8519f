#pragma once
// The texts the ad manager reads from outside: the plugin's answers ("state-network") and the
// comma-separated network lists of the ad configuration.
#include <string_view>
#include <utility>
#include <vector>

// State and network of an answer. A text without a "-" gives `fallbackState` and network 0; a
// state that does not parse is `fallbackState`. The network is the rest after the first "-"
// when that is a number (so "7--2" reports network -2), else the second "-" field, else 0.
std::pair<int, int> ParseAdsAnswer(std::string_view text, int fallbackState);

// One network per "," field, 0 for a field that does not parse (every one 0 with `allZero`).
// Never empty: an empty text is one field.
std::vector<int> ParseNetworkList(std::string_view text, bool allZero);
