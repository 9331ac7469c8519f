/*
 * Forwards each named sound request to one shared, replaceable function, doing nothing while that
 * function is empty.
 */
#include "ui/notices/UiSound.h"

#include <utility>

namespace {
UiSound::Player& CurrentPlayer() {
  static UiSound::Player player;
  return player;
}
}  // namespace

void UiSound::SetPlayer(Player player) { CurrentPlayer() = std::move(player); }

void UiSound::Play(std::string_view name) {
  if (const UiSound::Player& player = CurrentPlayer()) player(name);
}
