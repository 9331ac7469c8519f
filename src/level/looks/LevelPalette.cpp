/*
 * Builds the level palette once and answers colour lookups by name. Both go through ColourList,
 * which loads the file on first use and keeps the result, even a failed one, so the error is
 * logged once and the file is not tried again. Named colours fall back one by one, while the world
 * colours come as a group from either the list or the constants.
 */
#include "level/looks/LevelPalette.h"

#include "flow/content/GameplayColors.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"

namespace {

// Okabe-Ito, as in the colour list.
constexpr glm::vec4 kBlue{0.00f, 0.45f, 0.70f, 1.0f};
constexpr glm::vec4 kVermillion{0.84f, 0.37f, 0.00f, 1.0f};
constexpr glm::vec4 kSkyBlue{0.34f, 0.71f, 0.91f, 1.0f};
constexpr glm::vec4 kOrange{0.90f, 0.62f, 0.00f, 1.0f};
constexpr glm::vec4 kYellow{0.94f, 0.89f, 0.26f, 1.0f};
// Used only when the colour list cannot be read.
constexpr glm::vec4 kCrimson{0.74f, 0.08f, 0.22f, 1.0f};
constexpr glm::vec4 kGrass{0.47f, 0.72f, 0.38f, 1.0f};
constexpr glm::vec4 kKerb{0.55f, 0.60f, 0.68f, 1.0f};

const std::optional<GameplayColors>& ColourList() {
  // A function-local static is initialised once even when several threads arrive together; the
  // others wait for the load to finish.
  static const std::optional<GameplayColors> list = [] {
    std::string error;
    std::optional<GameplayColors> loaded = LoadGameplayColors(engine::ContentPath("gameplay/colors.json"), error);
    if (!loaded) engine::Debug::LogError(error + " (level objects use the built-in colours)");
    return loaded;
  }();
  return list;
}

glm::vec4 Pick(const char* name, const glm::vec4& fallback) {
  return NamedGameplayColor(name).value_or(fallback);
}

}  // namespace

const LevelPalette& LevelPalette::Get() {
  static const LevelPalette palette = [] {
    LevelPalette made;
    made.good = Pick("blue", kBlue);
    made.bad = Pick("vermillion", kVermillion);
    made.diamond = Pick("sky_blue", kSkyBlue);
    made.wood = Pick("orange", kOrange);
    made.warning = Pick("yellow", kYellow);
    const std::optional<GameplayColors>& list = ColourList();
    // The constants are positional and must keep the order hurtingGate, ground, trackEdge.
    const WorldColors world = list ? list->world : WorldColors{kCrimson, kGrass, kKerb};
    made.hurtingGate = world.hurtingGate;
    made.ground = world.ground;
    made.trackEdge = world.trackEdge;
    return made;
  }();
  return palette;
}

std::optional<glm::vec4> NamedGameplayColor(const std::string& name) {
  const std::optional<GameplayColors>& list = ColourList();
  if (!list) return std::nullopt;
  if (const GameplayColor* entry = list->Find(name)) return entry->color;
  return std::nullopt;
}

std::string GameplayColorNames() {
  std::string names;
  // Gives an empty string when the list could not be read; the separator goes before each name
  // except the first.
  if (const std::optional<GameplayColors>& list = ColourList())
    for (const GameplayColor& entry : list->colorSelect) names += (names.empty() ? "" : ", ") + entry.name;
  return names;
}
