#pragma once
// Where a camera must stand to show a scene whole: the fight between the giant and the final
// boss seen from the side, a figure seen from in front, and how far the trailing camera must
// pull back for a wide crowd. Plain functions of positions and the lens; no scene access.
// Framed figures stay below the top strip of the picture where the HUD shows the level label
// and the progress bar.
#include <glm/vec3.hpp>

struct CameraPose {
  glm::vec3 position{0.0f};
  glm::vec3 eulerAngles{0.0f};  // degrees: x pitches down, y turns right, as the camera's own
};

struct Lens {
  float verticalFov = 60.0f;  // degrees
  float aspect = 1.0f;        // width / height
};

// How a framed view sits: the room kept around what it frames, how far it looks down, and the
// share of the picture, each way, that the framed span may fill.
struct Framing {
  float margin = 0.0f;
  float pitch = 0.0f;  // degrees down
  float fill = 1.0f;
};

// A camera looking across the line from `from` to `to` (both on the ground), from its right
// side as seen walking from `from` to `to`, pitched down by the framing's pitch, far enough
// that both ends, `height` tall, with the margin around, fill at most its share of the picture.
CameraPose FrameFromSide(const glm::vec3& from, const glm::vec3& to, float height, const Framing& framing,
                         const Lens& lens);

// A camera looking at `subject` (standing on the ground, `height` tall) along `facing` (the
// direction the camera looks, on the ground plane), pitched down by the framing's pitch, far
// enough to show it whole with the margin around.
CameraPose FrameFigure(const glm::vec3& subject, const glm::vec3& facing, float height, const Framing& framing,
                       const Lens& lens);

// How much further than its set distance a trailing camera must be for a crowd `radius` wide
// to fill at most `fill` of the picture's width: 1 or more.
float PullBackFor(float radius, float distance, float fill, const Lens& lens);
