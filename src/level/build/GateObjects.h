#pragma once
// Gates, gate pairs, diamonds and colour gates, built in code with their look and trigger.
// Each function creates the objects in the active scene (under `parent` when given, else as a
// root placed at `pose`) and returns the level object. Cost: a handful of objects each.
//
// Looks: an arithmetic gate is a see-through panel between two posts with its label ("+10",
// "X2", "-5", ":3") and a chevron above it: blue with the chevron up when it adds or multiplies,
// vermillion with the chevron down when it subtracts, divides or multiplies by 0 or less. A
// colour gate is a panel in the colour it gives with a ring of that colour on it. A diamond is
// a turning double cone in sky blue floating above a faint ring.
#include <vector>

#include <glm/vec4.hpp>

#include "level/Obs.h"
#include "level/build/Pose.h"
#include "level/gates/TypePort.h"
#include "platform/scene/Transform.h"

class Diamond;
class Item2Port;
class ItemChangeColor;
class ItemPairChangeColor;
class PortX;

inline constexpr float kGateHeight = 2.4f;

struct GateSettings {
  TypePort typePort = TypePort::Plus;
  int value = 10;
  float width = 3.6f;
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct GatePairSettings {
  GateSettings portIncre;
  GateSettings portDicre{TypePort::Apart, 5};
  bool increOnLeft = true;
  float width = 8.0f;  // of the pair; each gate takes half, less a small gap
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct DiamondSettings {
  float height = 0.8f;  // of its centre above the track
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct ColorGateSettings {
  glm::vec4 color{1.0f};
  float width = 3.6f;
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct ColorGateGroupSettings {
  std::vector<glm::vec4> colors;  // one gate each, left to right
  float width = 8.0f;             // of the whole group
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

// True for gates drawn as helping the crowd: Plus with a value of 0 or more, Multi of 1 or more.
bool GateHelps(TypePort type, int value);

PortX* BuildGate(const GateSettings& settings, const Pose& pose, engine::Transform* parent = nullptr);
Item2Port* BuildGatePair(const GatePairSettings& settings, const Pose& pose);
Diamond* BuildDiamond(const DiamondSettings& settings, const Pose& pose);
ItemChangeColor* BuildColorGate(const ColorGateSettings& settings, const Pose& pose, engine::Transform* parent = nullptr);
ItemPairChangeColor* BuildColorGateGroup(const ColorGateGroupSettings& settings, const Pose& pose);
