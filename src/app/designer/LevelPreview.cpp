/*
 * Draws a level as a top-down map, with the traps' reach and the crowd's path taken from a real
 * run of the built-in player. RunLevelPreview loads the level, measures its track to set up a
 * MapLayout, and plays it with a RunRecorder that marks trap boxes in a SweptGround grid and
 * samples the crowd. MapPainter then draws track, swept ground, objects and path over one another,
 * so the run must be finished before painting starts. Map positions are pairs of world x and z, so
 * the y of such a pair is world z; MapLayout turns them into pixels.
 */
#include "app/designer/LevelPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/LevelFiles.h"
#include "app/LevelRuns.h"
#include "app/designer/Canvas.h"
#include "crowd/CrowedCtrl.h"
#include "flow/GameMananger.h"
#include "flow/levels/LevelFile.h"
#include "level/Obs.h"
#include "level/bot/TrackSurvey.h"
#include "level/looks/LevelPalette.h"
#include "platform/core/ContentPath.h"
#include "platform/path/SplinePath.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "platform/text/SafeText.h"

namespace throng::app::designer {
namespace {

namespace fs = std::filesystem;

constexpr float kScale = 9.0f;         // pixels per world unit
// At 9 pixels per unit a full row is 1350 pixels long, which with both margins makes the picture
// 1490 pixels wide.
constexpr float kRowLength = 150.0f;   // world units of track per row of the map
constexpr float kMargin = 70.0f;       // pixels left and right of every row
constexpr float kCell = 0.25f;         // world units per cell of the swept-ground grid
constexpr float kOverhead = 2.2f;      // colliders whose bottom is higher pass over the members
constexpr int kSweepEvery = 3;         // frames between looks at the traps
constexpr int kPathEvery = 10;         // frames between samples of the crowd

const glm::vec4 kInk{0.12f, 0.12f, 0.12f, 1.0f};
const glm::vec4 kTrack{0.88f, 0.88f, 0.86f, 1.0f};
const glm::vec4 kKerb{0.55f, 0.55f, 0.55f, 1.0f};
const glm::vec4 kSweep{0.84f, 0.37f, 0.00f, 0.35f};
const glm::vec4 kPath{0.00f, 0.30f, 0.55f, 0.9f};
const glm::vec4 kGain{0.00f, 0.62f, 0.45f, 1.0f};
const glm::vec4 kLoss{0.84f, 0.37f, 0.00f, 1.0f};
const glm::vec4 kTrap{0.20f, 0.20f, 0.20f, 1.0f};

// The level file `name` stands for: a path to a file, or "LvN" / "N" in content/levels.
fs::path LevelFileFor(const std::string& name) {
  // The error code overload keeps a failing file lookup from throwing; such a name is then tried
  // as a level number.
  std::error_code ignored;
  if (fs::is_regular_file(name, ignored)) return name;
  std::string number = name;
  // "Lv13", "13" and "Lv13.json" all come down to "13" here, and so to Lv13.json in the levels
  // folder.
  if (number.rfind("Lv", 0) == 0) number = number.substr(2);
  if (number.size() > 5 && number.compare(number.size() - 5, 5, ".json") == 0) number.resize(number.size() - 5);
  // An empty path tells the caller that the name is no level: nothing left after the prefix, a
  // character that is not a digit, or more than 6 digits. Whether the numbered file exists is not
  // checked here.
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 6) return {};
  return engine::ContentPath("levels") / ("Lv" + number + ".json");
}

// Ground on the map (world x, z) the level's traps covered during the run.
class SweptGround {
 public:
  // The extra column and row hold the high edge itself: a width of 15 units gives 15 / 0.25 + 1 =
  // 61 columns.
  SweptGround(glm::vec2 low, glm::vec2 high)
      : low_(low),
        columns_(static_cast<int>((high.x - low.x) / kCell) + 1),
        rows_(static_cast<int>((high.y - low.y) / kCell) + 1),
        cells_(static_cast<size_t>(columns_) * rows_, 0) {}

  // Marks each cell the rectangle touches, both ends included. The ranges are clamped to the grid,
  // so a rectangle wholly outside it leaves a start beyond its end and marks nothing.
  void Mark(glm::vec2 from, glm::vec2 to) {
    const int x0 = std::max(0, Column(from.x)), x1 = std::min(columns_ - 1, Column(to.x));
    const int z0 = std::max(0, Row(from.y)), z1 = std::min(rows_ - 1, Row(to.y));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(z) * columns_ + x] = 1;
  }
  // Visits the marked cells with the world position of their low corner, not of their middle.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (int z = 0; z < rows_; ++z)
      for (int x = 0; x < columns_; ++x)
        if (cells_[static_cast<size_t>(z) * columns_ + x]) visit(low_ + glm::vec2(x, z) * kCell);
  }

 private:
  // Rounding down matters just below the low edge: 0.1 units before it gives cell -1, which Mark
  // can tell from cell 0. A plain cast would give 0 and mark ground the box never reached.
  int Column(float x) const { return static_cast<int>(std::floor((x - low_.x) / kCell)); }
  int Row(float z) const { return static_cast<int>(std::floor((z - low_.y) / kCell)); }
  glm::vec2 low_;
  int columns_, rows_;
  std::vector<uint8_t> cells_;
};

// One point of the crowd's path, which Path joins into a line and labels with the count.
struct CrowdSample {
  glm::vec2 at;  // world x, z
  int members = 0;
};

// Watches the built-in player's run: where the crowd goes with how many members, and where
// the traps reach.
class RunRecorder {
 public:
  // The grid is held by reference, so it must outlive the recorder.
  explicit RunRecorder(SweptGround& ground) : ground_(ground) {}

  void operator()(engine::World& world) {
    const CrowedCtrl* crowd = CrowedCtrl::Ins;
    // Without a crowd the call does nothing at all, so the traps are listed at the first call that
    // finds one.
    if (!crowd) return;
    if (!listed_) List(world);
    const int64_t frame = world.time().frameCount;
    // The traps are looked at more often than the crowd because they can move between looks;
    // ground crossed only between two looks stays unmarked. Active state is tested each time, so a
    // collider counts only while it is switched on.
    if (frame % kSweepEvery == 0)
      for (const auto& ref : colliders_)
        if (const engine::Collider* collider = ref.get(); collider && collider->isActiveAndEnabled()) {
          const engine::Aabb box = collider->bounds();
          // The box is aligned to the axes, so a slanted collider marks its whole bounding
          // rectangle.
          if (box.min.y <= kOverhead) ground_.Mark({box.min.x, box.min.z}, {box.max.x, box.max.z});
        }
    // Samples are taken only while the game is being played, which keeps the crowd's waiting time
    // out of the path.
    if (frame % kPathEvery == 0 && GameMananger::isPlayGame()) {
      const glm::vec3 at = crowd->transform().position();
      path.push_back({{at.x, at.z}, crowd->GetAmountmanCurr()});
    }
  }
  std::vector<CrowdSample> path;

 private:
  // Runs once per recorder. The collider list is not refreshed, so a trap added to the world later
  // is not watched.
  void List(engine::World& world) {
    listed_ = true;
    for (Obs* obs : world.FindObjectsOfType<Obs>(true)) {
      if (!bot::IsTrap(*obs)) continue;
      std::vector<engine::Collider*> found;
      obs->gameObject().GetComponentsInChildren(found, true);
      colliders_.insert(colliders_.end(), found.begin(), found.end());
    }
  }
  SweptGround& ground_;
  bool listed_ = false;
  std::vector<engine::Ref<engine::Collider>> colliders_;
};

// Where world points land on the map: the track is cut into rows of kRowLength along z, each
// drawn left to right with the runner's right downwards.
struct MapLayout {
  // RunLevelPreview fills in the extents, the row count and the row height; none of the methods
  // gives right pixels before that.
  float zStart = 0.0f;
  float xLow = 0.0f, xHigh = 0.0f;
  int rows = 1;
  float rowHeight = 0.0f;
  float top = 90.0f;
  static constexpr float kRowGap = 60.0f;

  // Points before the first row or past the last are kept on the nearest row. With zStart 0 and 3
  // rows, z 310 falls in row 2, and z 460 would be row 3 but is held at 2. The clamp needs rows to
  // be at least 1.
  int RowOf(float z) const { return std::clamp(static_cast<int>((z - zStart) / kRowLength), 0, rows - 1); }
  float RowTop(int row) const { return top + static_cast<float>(row) * (rowHeight + kRowGap); }
  // World z runs across the picture and world x down it. With zStart 0, z 160 on row 1 lies 10
  // units into the row, at pixel 70 + 10 * 9 = 160. The row is the caller's choice, so a point may
  // land beyond the row's ends, in the margin.
  glm::vec2 At(glm::vec2 world, int row) const {
    return {kMargin + (world.y - zStart - static_cast<float>(row) * kRowLength) * kScale,
            RowTop(row) + (world.x - xLow) * kScale};
  }
  glm::vec2 At(glm::vec2 world) const { return At(world, RowOf(world.y)); }
  float Width() const { return kMargin * 2.0f + kRowLength * kScale; }
  // RowTop(rows) is where one more row would begin, so the height includes the gap below the last
  // row.
  float Height() const { return RowTop(rows) + 50.0f; }
};

// A missing type reads as "Plus" and a missing value as 0, giving "+0"; a "Multi" gate of 3 gives
// "X3". A type outside the four gets the bare number. The defaults stand in for absent keys only:
// a value of the wrong type makes the json library throw.
std::string GateText(const nlohmann::json& gate) {
  const std::string type = gate.value("typePort", "Plus");
  const int value = gate.value("value", 0);
  const char* prefix = type == "Plus" ? "+" : type == "Apart" ? "-" : type == "Multi" ? "X" : type == "Divide" ? ":" : "";
  std::string text(prefix);
  text += std::to_string(value);
  return text;
}

bool GateGains(const nlohmann::json& gate) {
  const std::string type = gate.value("typePort", "Plus");
  const int value = gate.value("value", 0);
  // A gate that leaves the count as it is, such as "+0" or "X1", does not count as a gain and gets
  // the loss colour.
  return (type == "Plus" && value > 0) || (type == "Multi" && value > 1);
}

// A label in a white box, so it stays readable over the track and the path.
void Label(Canvas& canvas, const std::string& text, glm::vec2 at, glm::vec2 pivot, glm::vec4 colour = kInk,
           float size = 13.0f) {
  const glm::vec2 box = canvas.MeasureText(text, size);
  // The pivot is the part of the text box that sits on the point: a box of 40 by 16 with pivot
  // (0.5, 1) at (100, 100) starts at (80, 84), centred above the point.
  const glm::vec2 corner = at - pivot * box;
  canvas.FillRect(corner - 2.0f, corner + box + 2.0f, {1.0f, 1.0f, 1.0f, 0.85f});
  canvas.Text(text, at, size, colour, pivot);
}

// Keeps references to the canvas, level, track and layout, so all four must outlive the painter.
// What is drawn later covers what came before, which makes the order of the calls part of the
// result.
class MapPainter {
 public:
  MapPainter(Canvas& canvas, const LevelDefinition& level, const engine::SplinePath& track, const MapLayout& layout)
      : canvas_(canvas), level_(level), track_(track), layout_(layout) {}

  void Track() {
    for (int row = 0; row < layout_.rows; ++row) {
      std::vector<glm::vec2> centre = Centre(row);
      // The kerb is the same line drawn 4 pixels wider underneath, so 2 pixels of it show along
      // each side.
      canvas_.Polyline(centre, level_.track.width * kScale + 4.0f, kKerb);
      canvas_.Polyline(centre, level_.track.width * kScale, kTrack);
      const float z0 = layout_.zStart + static_cast<float>(row) * kRowLength;
      char text[48];
      std::snprintf(text, sizeof text, "z %.0f", z0);
      canvas_.Text(text, {8.0f, layout_.RowTop(row) + 4.0f}, 13.0f, kInk);
    }
  }

  void Sweeps(const SweptGround& ground) {
    canvas_.BeginLayer();
    ground.ForEach([&](glm::vec2 cell) {
      // Half a cell is added along z so that the row is chosen by the cell's middle, and a cell on
      // a row boundary is drawn whole on one row. The x stays at the cell's low edge, which is why
      // the rectangle extends both ways across but only downwards.
      const glm::vec2 a = layout_.At(cell + glm::vec2(0.0f, kCell * 0.5f));
      canvas_.FillRect({a.x - kCell * 0.5f * kScale, a.y}, {a.x + kCell * 0.5f * kScale, a.y + kCell * kScale},
                       kSweep);
    });
    canvas_.EndLayer(kSweep);
  }

  void Objects() {
    // Labels beside the track alternate between above and below by index, which keeps those of
    // neighbouring objects apart.
    for (size_t i = 0; i < level_.objects.size(); ++i) Object(level_.objects[i], i % 2 == 0);
  }

  void Path(const std::vector<CrowdSample>& path) {
    std::vector<glm::vec2> points;
    int row = path.empty() ? 0 : layout_.RowOf(path.front().at.y);
    for (const CrowdSample& sample : path) {
      const int now = layout_.RowOf(sample.at.y);
      if (now != row) {  // carry the line to the row's end, then start the next row
        // The first sample of the new row is drawn on the old one too, a little past its end, so
        // the line shows no gap at the break.
        points.push_back(layout_.At(sample.at, row));
        canvas_.Polyline(points, 3.0f, kPath);
        points.clear();
        row = now;
      }
      points.push_back(layout_.At(sample.at, row));
    }
    canvas_.Polyline(points, 3.0f, kPath);
    // The low start value gets the first sample labelled. After that a label needs at least 12
    // units of progress in z: one at z 30 is followed by the first sample at z 42 or more.
    float next = -1e9f;
    for (const CrowdSample& sample : path)
      if (sample.at.y >= next) {
        const glm::vec2 at = layout_.At(sample.at);
        canvas_.FillCircle(at, 3.5f, kPath);
        Label(canvas_, std::to_string(sample.members), at + glm::vec2(0.0f, -6.0f), {0.5f, 1.0f}, kPath, 12.0f);
        next = sample.at.y + 12.0f;
      }
  }

 private:
  std::vector<glm::vec2> Centre(int row) const {
    std::vector<glm::vec2> points;
    const float z0 = layout_.zStart + static_cast<float>(row) * kRowLength;
    // Walks the whole track in half-unit steps and keeps the points of this row with one unit to
    // spare at both ends. With zStart 0, row 1 takes z 149 to 301, all mapped on that row, so the
    // drawn track runs slightly past the cut.
    for (float d = 0.0f; d <= track_.Length(); d += 0.5f) {
      const glm::vec3 p = track_.PointAtDistance(d, engine::EndOfPathInstruction::Stop);
      if (p.z >= z0 - 1.0f && p.z <= z0 + kRowLength + 1.0f) points.push_back(layout_.At({p.x, p.z}, row));
    }
    return points;
  }

  // World x, z of `offset` to the right of the track at `distance`, and the right direction.
  glm::vec2 Place(float distance, float offset, glm::vec2* right = nullptr) const {
    const glm::vec3 centre = track_.PointAtDistance(distance, engine::EndOfPathInstruction::Stop);
    // The track's rotation turns the local x axis into its right-hand direction, so offsets follow
    // the bends. Only the x and z parts are used.
    const glm::vec3 side = track_.RotationAtDistance(distance, engine::EndOfPathInstruction::Stop) * glm::vec3(1, 0, 0);
    if (right) *right = {side.x, side.z};
    return glm::vec2(centre.x, centre.z) + glm::vec2(side.x, side.z) * offset;
  }

  // A bar across the track (a gate, a line) of `width` centred `offset` to the right.
  glm::vec2 Bar(const LevelObjectDefinition& object, float offset, float width, float thickness, glm::vec4 colour) {
    glm::vec2 right;
    const glm::vec2 middle = Place(object.distance, offset, &right);
    canvas_.Line(Map(middle - right * (width * 0.5f)), Map(middle + right * (width * 0.5f)), thickness,
                 colour);
    // Returns the bar's middle in pixels, ready for a label.
    return Map(middle);
  }

  // Accepts a colour name or an array whose first three entries are numbers. An unknown name, a
  // missing value or a shorter array gets the fallback colour, so the object is still drawn.
  glm::vec4 NamedColour(const nlohmann::json& value) const {
    if (value.is_string()) {
      if (auto colour = NamedGameplayColor(value.get<std::string>())) return *colour;
    } else if (value.is_array() && value.size() >= 3) {
      return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1.0f};
    }
    return {0.80f, 0.47f, 0.65f, 1.0f};
  }

  void Object(const LevelObjectDefinition& object, bool above) {
    // Must come before the first use of Map, which reads row_. Otherwise the object would be
    // placed on the row of the one drawn before it, and a wide bar on a bend could be split
    // between two rows.
    row_ = layout_.RowOf(Place(object.distance, 0.0f).y);  // the whole object on the row of its middle
    const nlohmann::json& f = object.fields;
    const std::string& kind = object.kind;
    const float width = level_.track.width;
    const glm::vec2 at = Map(Place(object.distance, object.offset));
    // A track 10 units wide puts the labels (5 + 0.8) * 9 = 52.2 pixels from the centre line.
    const float edge = (width * 0.5f + 0.8f) * kScale;  // from the centre line to beside the track
    const glm::vec2 centre = Map(Place(object.distance, 0.0f));
    const glm::vec2 outside = above ? centre - glm::vec2(0.0f, edge) : centre + glm::vec2(0.0f, edge);
    const glm::vec2 pivot = above ? glm::vec2(0.5f, 1.0f) : glm::vec2(0.5f, 0.0f);
    if (kind == "gate") {
      const float w = f.value("width", 3.6f);
      Bar(object, object.offset, w, 5.0f, GateGains(f) ? kGain : kLoss);
      Label(canvas_, GateText(f), at, {0.5f, 0.5f}, GateGains(f) ? kGain : kLoss, 14.0f);
    } else if (kind == "gatePair") {
      const float w = f.value("width", width);
      const bool increRight = f.value("increSide", "left") == "right";
      const nlohmann::json incre = f.value("portIncre", nlohmann::json::object());
      const nlohmann::json dicre = f.value("portDicre", nlohmann::json::object());
      // For a width of 8 the gates are centred 2 units to either side and are 3.8 wide, leaving
      // 0.2 between them. The increasing gate goes left unless increSide is "right".
      const float quarter = w * 0.25f;
      for (const auto& [gate, side] : {std::pair{&incre, increRight ? quarter : -quarter},
                                       std::pair{&dicre, increRight ? -quarter : quarter}}) {
        const glm::vec2 middle = Bar(object, object.offset + side, w * 0.5f - 0.2f, 5.0f, GateGains(*gate) ? kGain : kLoss);
        Label(canvas_, GateText(*gate), middle, {0.5f, 0.5f}, GateGains(*gate) ? kGain : kLoss, 14.0f);
      }
    } else if (kind == "colorGate" || kind == "colorGates") {
      std::vector<nlohmann::json> colours;
      if (kind == "colorGate")
        colours.push_back(f.value("color", nlohmann::json()));
      else
        for (const auto& c : f.value("colors", nlohmann::json::array())) colours.push_back(c);
      const float w = f.value("width", kind == "colorGate" ? 3.6f : width);
      // The lower bound of 1 avoids dividing by zero for an empty list. Three colours over a width
      // of 9 get slots of 3, centred at -3, 0 and 3 from the object's offset.
      const float slot = w / static_cast<float>(std::max<size_t>(colours.size(), 1));
      for (size_t i = 0; i < colours.size(); ++i) {
        const float x = object.offset - w * 0.5f + slot * (static_cast<float>(i) + 0.5f);
        Bar(object, x, slot - 0.2f, 8.0f, NamedColour(colours[i]));
      }
      Label(canvas_, kind == "colorGate" ? "colour gate" : "colour gates", outside, pivot);
    } else if (kind == "diamond") {
      canvas_.FillCircle(at, 5.0f, {0.34f, 0.71f, 0.91f, 1.0f});
      canvas_.FillCircle(at, 2.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    } else if (kind == "enemyCrowd") {
      const int amount = f.value("amountEnemy", 0);
      // The square root makes the circle's area, not its radius, follow the size: 25 members give
      // 6 + 5 * 1.6 = 14 pixels and 100 give 22.
      canvas_.FillCircle(at, 6.0f + std::sqrt(static_cast<float>(amount)) * 1.6f, NamedColour(f.value("colorCrowned", nlohmann::json())));
      const bool chase = f.value("typeCrowed", "Crowed") == "Single";
      Label(canvas_, std::to_string(amount) + (chase ? " chasing" : " crowd"), at, {0.5f, 0.5f}, kInk, 13.0f);
    } else if (kind == "neutralCrowd") {
      canvas_.FillCircle(at, 14.0f, {0.60f, 0.60f, 0.60f, 1.0f});
      glm::vec2 right;
      // The bar belongs to the same object but stands manAdsGap before it along the track. The
      // numbers in the label below are fixed text, not read from the level.
      const glm::vec2 middle = Place(object.distance - f.value("manAdsGap", 2.5f), object.offset, &right);
      const float w = f.value("manAdsWidth", 3.0f);
      canvas_.Line(Map(middle - right * (w * 0.5f)), Map(middle + right * (w * 0.5f)), 4.0f,
                   {0.6f, 0.6f, 0.6f, 1.0f});
      Label(canvas_, "neutral crowd 8-11 (video)", outside, pivot);
    } else if (kind == "diamondMachine") {
      canvas_.FillRect(at - 8.0f, at + 8.0f, {0.90f, 0.62f, 0.00f, 1.0f});
      Label(canvas_, "diamond machine (video)", outside, pivot);
    } else if (kind == "singleMan") {
      canvas_.FillCircle(at, 5.0f, NamedColour(f.value("colorMan", nlohmann::json())));
    } else if (kind == "chaser") {
      canvas_.FillCircle(at, 5.0f, kTrap);
      Label(canvas_, "chaser", at + glm::vec2(0.0f, 8.0f), {0.5f, 0.0f}, kInk, 11.0f);
    } else if (kind == "boss" || kind == "finalBoss") {
      canvas_.FillCircle(at, kind == "boss" ? 14.0f : 20.0f, NamedColour(f.value("colorBoss", nlohmann::json("reddish_purple"))));
      Label(canvas_, std::string(kind == "boss" ? "boss " : "final boss ") + std::to_string(f.value("health", 10)), outside,
            pivot, kInk, 15.0f);
    } else if (kind == "stairs") {
      // The thickness is the depth in world units times the scale, so the stairs are drawn to size
      // along the track, unlike the fixed thickness of gates.
      Bar(object, object.offset, f.value("width", width), f.value("depth", 1.0f) * kScale, {0.34f, 0.71f, 0.91f, 0.6f});
      Label(canvas_, "stairs", outside, pivot);
    } else if (kind == "sortMan") {
      Bar(object, object.offset, f.value("width", width), 2.0f, kInk);
      Label(canvas_, "sort line", outside, pivot);
    } else {  // a trap: its swept ground is shaded; here its place and name
      canvas_.FillCircle(at, 3.5f, kTrap);
      std::string name = kind == "activeInDistance" ? "waits: " + f.value("look", std::string("saw")) : kind;
      Label(canvas_, name, outside, pivot, kTrap, 12.0f);
    }
  }

  glm::vec2 Map(glm::vec2 world) const { return layout_.At(world, row_); }

  Canvas& canvas_;
  int row_ = 0;  // of the object being drawn
  const LevelDefinition& level_;
  const engine::SplinePath& track_;
  const MapLayout& layout_;
};

void Legend(Canvas& canvas, float y) {
  float x = kMargin;
  auto entry = [&](glm::vec4 colour, const char* text) {
    canvas.FillRect({x, y}, {x + 16.0f, y + 14.0f}, colour);
    const glm::vec4 box = canvas.Text(text, {x + 22.0f, y - 1.0f}, 14.0f, kInk);
    // Moves past the text just drawn, whose extent comes from Text, so entries follow one another
    // whatever their length.
    x = box.x + box.z + 22.0f;
  };
  entry(kGain, "gate that adds");
  entry(kLoss, "gate that takes");
  entry(kSweep, "ground the traps swept");
  entry(kPath, "built-in player's path, members along it");
}

}  // namespace

int RunLevelPreview(const Options& options) {
  LevelTool tool;
  // Comes first because the level template and the play options used below are taken from the
  // prepared tool.
  if (!tool.Prepare(options)) return 1;
  std::string error;
  const fs::path file = LevelFileFor(options.previewLevel);
  if (file.empty()) {
    std::fprintf(stderr, "throng: %s is not a level (LvN, N or a level file)\n",
                 engine::Quoted(options.previewLevel, 80).c_str());
    return 1;
  }
  const LevelLoadResult loaded = LoadLevelFile(file, tool.levelTemplate);
  if (!loaded.level) {
    std::fprintf(stderr, "throng: %s\n", loaded.error.c_str());
    return 1;
  }
  const LevelDefinition& level = *loaded.level;
  const engine::SplinePath track(level.track.points);

  MapLayout layout;
  float zHigh = 0.0f;
  layout.zStart = 1e9f;
  layout.xLow = 1e9f;
  layout.xHigh = -1e9f;
  // The starting values lie far outside any track, so the first point replaces them.
  for (float d = 0.0f; d <= track.Length(); d += 1.0f) {
    const glm::vec3 p = track.PointAtDistance(d, engine::EndOfPathInstruction::Stop);
    layout.zStart = std::min(layout.zStart, p.z);
    zHigh = std::max(zHigh, p.z);
    layout.xLow = std::min(layout.xLow, p.x);
    layout.xHigh = std::max(layout.xHigh, p.x);
  }
  // Half the track's width plus 2.5 units leaves room for what lies beside it. A straight track 10
  // wide gives 15 units across, a row 135 pixels high.
  layout.xLow -= level.track.width * 0.5f + 2.5f;
  layout.xHigh += level.track.width * 0.5f + 2.5f;
  // The added 0.01 gives a point exactly on a row's end a row to land on: 300 units make 3 rows,
  // matching RowOf, which puts the far end in row 2.
  layout.rows = std::max(1, static_cast<int>(std::ceil((zHigh - layout.zStart + 0.01f) / kRowLength)));
  layout.rowHeight = (layout.xHigh - layout.xLow) * kScale;

  // The grid reaches 5 units past both ends of the track, 45 pixels on the map, which fits in the
  // 70 pixel margin.
  SweptGround ground({layout.xLow, layout.zStart - 5.0f}, {layout.xHigh, zHigh + 5.0f});
  RunRecorder recorder(ground);
  // The recorder goes in through std::ref because a copy would collect the path in its own vector
  // and leave this one empty. A level number below 1 is raised to 1.
  const std::optional<LevelRunResult> run =
      PlayLevel(tool.playOptions, std::max(1, LevelNumber(file)), true, loaded.level, error, std::ref(recorder));
  if (!run) {
    std::fprintf(stderr, "throng: %s: not played: %s\n", engine::SafeText(file.string(), 160).c_str(), error.c_str());
    return 1;
  }

  Canvas canvas(static_cast<int>(layout.Width()), static_cast<int>(layout.Height()), {1.0f, 1.0f, 1.0f, 1.0f}, error);
  if (!canvas.Ok()) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 1;
  }
  MapPainter painter(canvas, level, track, layout);
  painter.Track();
  painter.Sweeps(ground);
  painter.Objects();
  painter.Path(recorder.path);
  char title[200];
  // A run without a count at the final boss shows 0 members. A long file name is cut off by the
  // buffer's size and cannot overrun it.
  std::snprintf(title, sizeof title, "%s: track %.0f units; built-in player: %s, %d members at the final boss, %.1f s",
                file.filename().string().c_str(), track.Length(), run->result.c_str(), run->membersAtBoss.value_or(0),
                run->report.value("seconds", 0.0));
  canvas.Text(engine::SafeText(title, 190), {kMargin, 20.0f}, 22.0f, kInk);
  // The title at 20 and the legend at 58 fit above the first row, which starts at pixel 90.
  Legend(canvas, 58.0f);
  if (!canvas.Save(options.pictureOut, error)) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 1;
  }
  std::printf("throng: map of %s written to %s\n", file.filename().string().c_str(),
              engine::SafeText(options.pictureOut, 160).c_str());
  return 0;
}

}  // namespace throng::app::designer
