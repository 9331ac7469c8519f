/*
 * Plays every content level with the built-in player, prints a table row for each and draws the
 * results as a four-panel PNG chart. RunLevelsChart loads and plays the files in turn and gathers
 * one LevelFigures per level. DrawChart then scales each panel to those rows and draws through
 * Panel, which maps level numbers and values to pixels. The order of Groups() ties the object
 * counts, the stacked bars and the legend together.
 */
#include "app/designer/LevelChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelFiles.h"
#include "app/LevelRuns.h"
#include "app/designer/Canvas.h"
#include "flow/levels/LevelFile.h"
#include "platform/text/SafeText.h"

namespace throng::app::designer {
namespace {

// Kinds drawn together in the objects panel; the final boss, which every level has, is left out.
struct KindGroup {
  const char* name;
  glm::vec4 colour;
  // Matched exactly against the kind of a level object.
  std::vector<std::string> kinds;
};

// Sizes both the group table and the counts in LevelFigures, so one index serves for both.
constexpr size_t kGroups = 8;

const std::array<KindGroup, kGroups>& Groups() {
  // The order sets the stacking from the bottom up as well as the legend, and each kind stands in
  // one group only, so no object is counted twice.
  static const std::array<KindGroup, kGroups> groups{{
      {"gates", {0.00f, 0.45f, 0.70f, 1.0f}, {"gate", "gatePair"}},
      {"colour gates", {0.80f, 0.47f, 0.65f, 1.0f}, {"colorGate", "colorGates"}},
      {"traps", {0.84f, 0.37f, 0.00f, 1.0f},
       {"saw", "rollBlock", "spinner", "activeInDistance", "hammer", "knife", "thorns", "thorn", "hole", "sortMan"}},
      {"crowds and figures", {0.00f, 0.62f, 0.45f, 1.0f}, {"enemyCrowd", "singleMan", "chaser"}},
      {"mid-level bosses", {0.35f, 0.35f, 0.35f, 1.0f}, {"boss"}},
      {"diamonds", {0.90f, 0.62f, 0.00f, 1.0f}, {"diamond"}},
      {"video offers", {0.94f, 0.89f, 0.26f, 1.0f}, {"neutralCrowd", "diamondMachine"}},
      {"stairs", {0.34f, 0.71f, 0.91f, 1.0f}, {"stairs"}},
  }};
  return groups;
}

struct LevelFigures {
  int number = 0;
  std::string result;
  // Empty when the run gave no count at the boss; the table and the bars then show 0.
  std::optional<int> membersAtBoss;
  int bossHealth = 0;
  double seconds = 0.0;
  int membersMax = 0;
  int diamonds = 0;
  std::array<int, kGroups> groups{};
  // Counts all the level's objects, including kinds that belong to no group, so it can exceed the
  // sum of the groups.
  int objects = 0;

  // 120 members against 100 health give 1.2. The 0 for a missing count or health also tells the
  // chart to draw no point.
  double Margin() const { return membersAtBoss && bossHealth > 0 ? static_cast<double>(*membersAtBoss) / bossHealth : 0.0; }
};

// A kind found in no group is passed over silently, so a new kind needs an entry in Groups() to
// show up in the chart.
std::array<int, kGroups> CountGroups(const LevelDefinition& level) {
  std::array<int, kGroups> counts{};
  for (const LevelObjectDefinition& object : level.objects)
    for (size_t g = 0; g < Groups().size(); ++g)
      if (std::find(Groups()[g].kinds.begin(), Groups()[g].kinds.end(), object.kind) != Groups()[g].kinds.end())
        ++counts[g];
  return counts;
}

const glm::vec4 kInk{0.12f, 0.12f, 0.12f, 1.0f};
const glm::vec4 kGrid{0.85f, 0.85f, 0.85f, 1.0f};
const glm::vec4 kMembers{0.00f, 0.45f, 0.70f, 1.0f};
const glm::vec4 kHealth{0.84f, 0.37f, 0.00f, 1.0f};
const glm::vec4 kStepLevel{0.90f, 0.62f, 0.00f, 1.0f};

// One plot area: levels across, a value range up, with its title, grid and value labels.
struct Panel {
  float left, top, right, bottom;
  // `high` must lie above `low`, and `levels` must be at least 1, since both are divided by.
  double low, high;
  int levels;

  float X(int number) const {  // centre of level `number`'s column
    // With left 90, right 1770 and 20 levels a column is 84 wide, so level 1 is centred at 132 and
    // level 20 at 1728.
    return left + (right - left) * (static_cast<float>(number) - 0.5f) / static_cast<float>(levels);
  }
  float Column() const { return (right - left) / static_cast<float>(levels); }
  float Y(double value) const {
    // Values outside the range are drawn on the panel's edge rather than beyond it.
    const double t = (std::clamp(value, low, high) - low) / (high - low);
    // Pixels count downwards, so larger values are subtracted from the bottom. With 0.8 to 1.8
    // over 420 to 110, a margin of 1.0 lands at 358.
    return bottom - static_cast<float>(t) * (bottom - top);
  }

  void Frame(Canvas& canvas, const std::string& title, double step, const char* format) const {
    canvas.Text(title, {left, top - 30.0f}, 20.0f, kInk);
    // The small allowance keeps the top grid line when repeated adding of a step such as 0.2 ends
    // slightly above `high`.
    for (double v = low; v <= high + 1e-9; v += step) {
      canvas.Line({left, Y(v)}, {right, Y(v)}, 1.0f, kGrid);
      char label[32];
      // The format must take exactly one double, such as "%.1f".
      std::snprintf(label, sizeof label, format, v);
      canvas.Text(label, {left - 8.0f, Y(v)}, 14.0f, kInk, {1.0f, 0.5f});
    }
    canvas.Line({left, top}, {left, bottom}, 1.5f, kInk);
    canvas.Line({left, bottom}, {right, bottom}, 1.5f, kInk);
    for (int n = 1; n <= levels; ++n) {
      canvas.Line({X(n), bottom}, {X(n), bottom + 4.0f}, 1.0f, kInk);
      canvas.Text(std::to_string(n), {X(n), bottom + 6.0f}, 12.0f, kInk, {0.5f, 0.0f});
    }
  }
};

// A legend entry: a swatch and its text; returns the x after it.
float LegendEntry(Canvas& canvas, float x, float y, const glm::vec4& colour, const std::string& text, bool dot = false) {
  if (dot)
    canvas.FillCircle({x + 7.0f, y + 8.0f}, 6.0f, colour);
  else
    canvas.FillRect({x, y + 1.0f}, {x + 14.0f, y + 15.0f}, colour);
  const glm::vec4 box = canvas.Text(text, {x + 20.0f, y}, 15.0f, kInk);
  // The text starts 20 pixels after the swatch and 24 more follow it: an entry at 100 with
  // 50-pixel text puts the next one at 194.
  return box.x + box.z + 24.0f;
}

// Rounds up to a multiple of the step, so panels end on a grid line: 1.65 by 0.2 becomes 1.8,
// while 90 by 15 stays 90.
double Ceil(double value, double step) { return std::ceil(value / step) * step; }

void DrawChart(Canvas& canvas, const std::vector<LevelFigures>& rows) {
  // The last row's number sets the column count, so the rows must come in rising order; a missing
  // number leaves its column empty.
  const int levels = rows.empty() ? 1 : rows.back().number;
  const float left = 90.0f, right = static_cast<float>(canvas.Width()) - 30.0f;
  canvas.Text("Levels 1-" + std::to_string(levels) + " played by the built-in player", {left, 18.0f}, 26.0f, kInk);

  // Margin: members at the final boss per point of its health.
  double highMargin = 1.6;
  // Starting from 1.6 keeps the scale steady for ordinary results, and only a higher margin
  // stretches it.
  for (const LevelFigures& row : rows) highMargin = std::max(highMargin, row.Margin());
  const Panel margin{left, 110.0f, right, 420.0f, 0.8, Ceil(highMargin + 0.05, 0.2), levels};
  margin.Frame(canvas, "Margin at the final boss: members brought / boss health (the boss wins at 1 or less)", 0.2,
               "%.1f");
  canvas.Line({left, margin.Y(1.0)}, {right, margin.Y(1.0)}, 2.0f, kHealth);
  std::vector<glm::vec2> line;
  for (const LevelFigures& row : rows)
    if (row.Margin() > 0.0) line.push_back({margin.X(row.number), margin.Y(row.Margin())});
  canvas.Polyline(line, 2.5f, kMembers);
  for (const LevelFigures& row : rows) {
    if (row.Margin() <= 0.0) continue;
    const bool step = row.number % 5 == 0;
    canvas.FillCircle({margin.X(row.number), margin.Y(row.Margin())}, step ? 6.5f : 4.5f, step ? kStepLevel : kMembers);
    // Any result other than "win" is labelled as lost.
    if (row.result != "win")
      canvas.Text("lost", {margin.X(row.number), margin.Y(row.Margin()) + 8.0f}, 12.0f, kHealth, {0.5f, 0.0f});
  }
  float x = left + 10.0f;
  x = LegendEntry(canvas, x, margin.top + 6.0f, kMembers, "margin", true);
  x = LegendEntry(canvas, x, margin.top + 6.0f, kStepLevel, "every fifth level (before a gift or trial)", true);
  LegendEntry(canvas, x, margin.top + 6.0f, kHealth, "margin 1");

  // Members brought and the boss's health.
  int most = 10;
  // The floor of 10 keeps the range above zero even if no level has figures; the axis then ends at
  // 50.
  for (const LevelFigures& row : rows) most = std::max({most, row.membersAtBoss.value_or(0), row.bossHealth});
  const Panel members{left, 490.0f, right, 760.0f, 0.0, Ceil(most * 1.05, 50.0), levels};
  members.Frame(canvas, "Members at the final boss and the boss's health", 50.0, "%.0f");
  for (const LevelFigures& row : rows) {
    const float cx = members.X(row.number), half = members.Column() * 0.32f;
    canvas.FillRect({cx - half, members.Y(row.membersAtBoss.value_or(0))}, {cx + half, members.bottom}, kMembers);
    // The health mark is a little wider than the bar, so it can be seen both above and across it.
    canvas.Line({cx - half - 3.0f, members.Y(row.bossHealth)}, {cx + half + 3.0f, members.Y(row.bossHealth)}, 3.0f,
                kHealth);
  }
  x = LegendEntry(canvas, left + 10.0f, members.top + 6.0f, kMembers, "members at the final boss");
  LegendEntry(canvas, x, members.top + 6.0f, kHealth, "final boss health");

  // Length.
  double longest = 90.0;
  // Starting at 90 keeps the limit line inside the panel when all runs are shorter.
  for (const LevelFigures& row : rows) longest = std::max(longest, row.seconds);
  const Panel length{left, 830.0f, right, 1060.0f, 0.0, Ceil(longest, 15.0), levels};
  length.Frame(canvas, "Length of the built-in player's run, game seconds (wanted 30-60, at most 90)", 15.0, "%.0f");
  // The faint band goes in before the bars so that they cover it.
  canvas.FillRect({left, length.Y(60.0)}, {right, length.Y(30.0)}, {0.00f, 0.62f, 0.45f, 0.12f});
  canvas.Line({left, length.Y(90.0)}, {right, length.Y(90.0)}, 2.0f, kHealth);
  for (const LevelFigures& row : rows) {
    const float cx = length.X(row.number), half = length.Column() * 0.32f;
    canvas.FillRect({cx - half, length.Y(row.seconds)}, {cx + half, length.bottom}, {0.35f, 0.35f, 0.35f, 1.0f});
  }

  // Objects by kind, stacked.
  int objects = 10;
  for (const LevelFigures& row : rows) {
    int sum = 0;
    for (int count : row.groups) sum += count;
    // The axis follows the grouped sum, not `objects`, because only grouped kinds are stacked.
    objects = std::max(objects, sum);
  }
  const Panel kinds{left, 1130.0f, right, 1400.0f, 0.0, Ceil(objects, 10.0), levels};
  kinds.Frame(canvas, "Objects by kind (each level also has its final boss)", 10.0, "%.0f");
  for (const LevelFigures& row : rows) {
    const float cx = kinds.X(row.number), half = kinds.Column() * 0.36f;
    int below = 0;
    for (size_t g = 0; g < Groups().size(); ++g) {
      if (row.groups[g] == 0) continue;
      // Each piece starts where the last one ended: counts of 3 and 2 fill 0 to 3 and then 3 to 5.
      canvas.FillRect({cx - half, kinds.Y(below + row.groups[g])}, {cx + half, kinds.Y(below)}, Groups()[g].colour);
      below += row.groups[g];
    }
  }
  x = left;
  // Each entry returns where the next begins, so the names set the spacing.
  for (const KindGroup& group : Groups()) x = LegendEntry(canvas, x, 1440.0f, group.colour, group.name);
  canvas.Text("Level", {right, kinds.bottom + 24.0f}, 15.0f, kInk, {1.0f, 0.0f});
}

}  // namespace

// Returns 0 once the picture is written and 1 at the first failure. A level that cannot be loaded
// or played ends the run before any picture is made, though the rows printed so far remain.
int RunLevelsChart(const Options& options) {
  LevelTool tool;
  if (!tool.Prepare(options)) return 1;
  std::string error;
  const std::vector<std::filesystem::path> files = ContentLevelFiles();
  if (files.empty()) {
    std::fputs("throng: no level files to chart\n", stderr);
    return 1;
  }

  std::vector<LevelFigures> rows;
  std::printf("%-6s %-6s %8s %8s %7s %8s %8s %9s %8s\n", "level", "result", "at boss", "health", "margin", "seconds",
              "largest", "diamonds", "objects");
  for (const std::filesystem::path& file : files) {
    const LevelLoadResult loaded = LoadLevelFile(file, tool.levelTemplate);
    if (!loaded.level) {
      std::fprintf(stderr, "throng: %s\n", loaded.error.c_str());
      return 1;
    }
    const int number = LevelNumber(file);
    // Plays the definition loaded above, so the run's figures and the object counts describe the
    // same level.
    const std::optional<LevelRunResult> run = PlayLevel(tool.playOptions, number, true, loaded.level, error);
    if (!run) {
      std::fprintf(stderr, "throng: %s: not played: %s\n", engine::SafeText(file.string(), 160).c_str(), error.c_str());
      return 1;
    }
    LevelFigures row;
    row.number = number;
    row.result = run->result;
    row.membersAtBoss = run->membersAtBoss;
    row.bossHealth = run->bossHealth;
    // A key missing from the report counts as 0 here and in the two lines below.
    row.seconds = run->report.value("seconds", 0.0);
    row.membersMax = run->report.value("members_max", 0);
    row.diamonds = run->report.value("diamonds", 0);
    row.groups = CountGroups(*loaded.level);
    row.objects = static_cast<int>(loaded.level->objects.size());
    std::printf("%-6d %-6s %8d %8d %7.2f %8.1f %8d %9d %8d\n", row.number, row.result.c_str(),
                row.membersAtBoss.value_or(0), row.bossHealth, row.Margin(), row.seconds, row.membersMax, row.diamonds,
                row.objects);
    // Playing takes a while, so each row is pushed out at once even when the output goes to a pipe
    // or file.
    std::fflush(stdout);
    rows.push_back(std::move(row));
  }

  // DrawChart places its panels and the legend at fixed heights down to 1440, so the picture must
  // stay taller than that.
  Canvas canvas(1800, 1480, {1.0f, 1.0f, 1.0f, 1.0f}, error);
  // Checked before drawing, since without a font all labels would be missing.
  if (!canvas.Ok()) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 1;
  }
  DrawChart(canvas, rows);
  if (!canvas.Save(options.pictureOut, error)) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 1;
  }
  std::printf("throng: chart of %zu levels written to %s\n", rows.size(),
              engine::SafeText(options.pictureOut, 160).c_str());
  return 0;
}

}  // namespace throng::app::designer
