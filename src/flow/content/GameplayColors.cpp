/*
 * Turns the colour file into a checked GameplayColors and shares one copy of its world part.
 * LoadGameplayColors reads the crowd list first, then the world colours, and last compares the
 * two, giving up the result at the first failure. ShippedWorldColors runs that load once and keeps
 * only `world`.
 */
#include "flow/content/GameplayColors.h"

#include <glm/common.hpp>

#include "platform/core/ContentPath.h"
#include "platform/core/JsonFields.h"
#include "progression/content/ContentFile.h"

// The pointer aims into colorSelect, so it must not outlive the list or any change to it.
const GameplayColor* GameplayColors::Find(std::string_view name) const {
  for (const GameplayColor& entry : colorSelect)
    if (entry.name == name) return &entry;
  return nullptr;
}

std::optional<GameplayColors> LoadGameplayColors(const std::filesystem::path& file, std::string& error) {
  const std::optional<nlohmann::json> document = ReadContentFile(file, error);
  if (!document) return std::nullopt;
  engine::JsonFields fields(*document, file.string());
  GameplayColors colors;
  const std::size_t count = ContentArraySize(fields, "colorSelect");
  for (std::size_t i = 0; i < count && fields.ok(); ++i) {
    const std::string where = "colorSelect." + std::to_string(i);
    GameplayColor entry{fields.String(where + ".name"), fields.Colour(where + ".color")};
    if (fields.ok() && entry.name.empty()) fields.Fail(where + ".name", "must not be empty");
    // The new entry is not in the list yet, so it meets only earlier ones: entry 2 is compared
    // with 0 and 1, and the later of two equals gets the error.
    for (const GameplayColor& earlier : colors.colorSelect) {
      if (fields.ok() && earlier.name == entry.name)
        fields.Fail(where + ".name", "\"" + entry.name + "\" is used twice");
      if (fields.ok() && earlier.color == entry.color)
        fields.Fail(where + ".color", "is the same colour as \"" + earlier.name + "\"");
    }
    colors.colorSelect.push_back(std::move(entry));
  }
  if (fields.ok()) {
    colors.world.hurtingGate = fields.Colour("world.hurtingGate");
    colors.world.ground = fields.Colour("world.ground");
    colors.world.trackEdge = fields.Colour("world.trackEdge");
    colors.world.skyHorizon = fields.Colour("world.skyHorizon");
    colors.world.skyZenith = fields.Colour("world.skyZenith");
  }
  for (const GameplayColor& crowd : colors.colorSelect) {
    // Alpha is left out of the sum. A crowd of (0.9, 0.2, 0.2) beside a gate of (1.0, 0.25, 0.2)
    // differs by 0.15, below 0.3, and is refused.
    const glm::vec4 d = glm::abs(crowd.color - colors.world.hurtingGate);
    if (fields.ok() && d.r + d.g + d.b < kLeastApart)
      fields.Fail("world.hurtingGate", "is too close to the crowd colour \"" + crowd.name + "\"");
  }
  if (!fields.ok()) {
    error = fields.error();
    return std::nullopt;
  }
  return colors;
}

// A failed load is remembered too: the white colours then stay for the rest of the run.
const WorldColors& ShippedWorldColors() {
  static const WorldColors colours = [] {
    std::string error;
    const std::optional<GameplayColors> loaded = LoadGameplayColors(engine::ContentPath("gameplay/colors.json"), error);
    return loaded ? loaded->world : WorldColors{};
  }();
  return colours;
}
