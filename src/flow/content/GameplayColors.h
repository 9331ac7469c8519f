#pragma once
// The crowd colours a level can use (the colour list of the level's gameplay settings), read
// from content/gameplay/colors.json. Colours compare exactly, component by component, so every
// place that uses one of these takes it from this list.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

struct GameplayColor {
  std::string name;  // designer's name, e.g. "blue"
  glm::vec4 color{1.0f};
};

struct GameplayColors {
  std::vector<GameplayColor> colorSelect;
  // The colour named `name`, or nullptr. O(colours).
  const GameplayColor* Find(std::string_view name) const;
};

// Reads and checks the file: `colorSelect` non-empty, each entry a unique `name` and a unique
// `color` ([r, g, b] or [r, g, b, a] within 0..1, as level files write colours). nullopt with
// `error` set to one line naming file and field ("colorSelect.2.color").
std::optional<GameplayColors> LoadGameplayColors(const std::filesystem::path& file, std::string& error);
