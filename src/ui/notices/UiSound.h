#pragma once
// Where the UI effects send their sound requests (by sound name). The game's sound player
// installs itself at start-up; until then, and in tests without a player, requests go nowhere.
#include <functional>
#include <string_view>

class UiSound {
 public:
  using Player = std::function<void(std::string_view name)>;
  // Replaces the player (an empty function removes it).
  static void SetPlayer(Player player);
  static void Play(std::string_view name);
};
