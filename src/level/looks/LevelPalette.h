#pragma once
// The colours level objects are drawn in. The crowd colours come from the level's colour list
// (content/gameplay/colors.json: "blue" for gates that help, "vermillion" for gates that hurt,
// "sky_blue" for diamonds, "orange" and "yellow" for trap bodies and warnings); when that file
// cannot be read the same Okabe-Ito values are used, with one error line. The greys and the
// dark of holes are fixed here.
#include <optional>
#include <string>

#include <glm/vec4.hpp>

struct LevelPalette {
  glm::vec4 good;       // gates that add or multiply
  glm::vec4 bad;        // enemy crowds' default colour, danger marks
  glm::vec4 hurtingGate;  // gates that subtract or divide: never a crowd colour
  glm::vec4 ground;     // the land beside the track
  glm::vec4 trackEdge;  // the kerbs along the track
  glm::vec4 diamond;
  glm::vec4 wood;       // rolling blocks, hammer handles
  glm::vec4 warning;    // hazard stripes
  glm::vec4 metal{0.72f, 0.74f, 0.78f, 1.0f};
  glm::vec4 darkMetal{0.25f, 0.26f, 0.30f, 1.0f};
  glm::vec4 frame{0.95f, 0.95f, 0.95f, 1.0f};
  glm::vec4 hole{0.06f, 0.06f, 0.08f, 1.0f};

  // The palette, read once per process (thread-safe).
  static const LevelPalette& Get();
};

// A colour of the level's colour list by name (thread-safe; the list is read once). nullopt
// when the list has no such name or cannot be read.
std::optional<glm::vec4> NamedGameplayColor(const std::string& name);
// The names the colour list offers, for error lines ("blue, vermillion, ...").
std::string GameplayColorNames();
