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

// Colours of the world that are never a crowd's: gates that take members away must not be
// mistaken for a crowd of that colour.
struct WorldColors {
  glm::vec4 hurtingGate{1.0f};  // gates that subtract or divide
  glm::vec4 ground{1.0f};       // the land beside the track
  glm::vec4 trackEdge{1.0f};    // the kerbs along the track's sides
  glm::vec4 skyHorizon{1.0f};   // the sky at eye level, and the colour of the fog
  glm::vec4 skyZenith{1.0f};    // the sky straight up
};

struct GameplayColors {
  std::vector<GameplayColor> colorSelect;
  WorldColors world;
  // The colour named `name`, or nullptr. O(colours).
  const GameplayColor* Find(std::string_view name) const;
};

// Reads and checks the file: `colorSelect` non-empty, each entry a unique `name` and a unique
// `color` ([r, g, b] or [r, g, b, a] within 0..1, as level files write colours); `world` with
// its five colours, `world.hurtingGate` clearly apart from every crowd colour (its red, green
// and blue differ from each by kLeastApart or more in sum). nullopt with `error` set to one line
// naming file and field ("colorSelect.2.color").
constexpr float kLeastApart = 0.3f;
std::optional<GameplayColors> LoadGameplayColors(const std::filesystem::path& file, std::string& error);

// The world colours of content/gameplay/colors.json, read once (thread-safe); all white when the
// file cannot be used (the level objects' palette reports why, reading the same file).
const WorldColors& ShippedWorldColors();
