/*
 * Checks how a level file becomes a LevelDefinition: its JSON is laid over the shared template,
 * then read field by field. The shipped levels must load, a small level must change just the
 * fields it names, and a broken one must give a null level and one line that starts with the file
 * and, where there is one, the field. Both loaders return the level and the error together, so the
 * tests look at the error before they use the level.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/levels/LevelFile.h"

namespace {

nlohmann::json Template() {
  std::string error;
  nlohmann::json templ = LoadLevelTemplate(std::filesystem::path(THRONG_SOURCE_DIR) / "content/levels/template.json", error);
  EXPECT_TRUE(error.empty()) << error;
  return templ;
}

// Registered by a static object before the tests run. The reader is given the object's path, so a
// value missing from the first object is reported as objects.0.value; it asks for a whole number
// within 1..100.
struct RegisterTestKind {
  RegisterTestKind() {
    LevelObjectKinds::Register("testGate", [](engine::JsonFields& fields, const std::string& path, const LevelDefinition&) {
      fields.Integer(path + ".value", 1, 100);
    });
  }
} registerTestKind;

}  // namespace

TEST(LevelFile, EveryShippedLevelLoads) {
  const nlohmann::json templ = Template();
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(THRONG_SOURCE_DIR) / "content/levels")) {
    // The template lies in the same folder but is not a level.
    if (entry.path().filename() == "template.json") continue;
    const LevelLoadResult result = LoadLevelFile(entry.path(), templ);
    EXPECT_TRUE(result.error.empty()) << result.error;
    ++count;
  }
  // Keeps the test from passing on an empty folder, where the loop would check nothing.
  EXPECT_GE(count, 3);
}

// The merge goes member by member at every depth shown here: replacing crowd.player.speed leaves
// crowd.player.clamp at the template's 3.4.
TEST(LevelFile, LevelOverridesOnlyWhatDiffersFromTemplate) {
  const LevelLoadResult result = ParseLevel(
      R"({"crowd": {"forwardSpeed": 11, "player": {"speed": 3}},
          "objects": [{"kind": "testGate", "distance": 20, "offset": -1, "value": 10}]})",
      "Lv9.json", Template());
  // Stops the test here on failure, because the next line dereferences the level.
  ASSERT_TRUE(result.error.empty()) << result.error;
  const LevelDefinition& level = *result.level;
  EXPECT_FLOAT_EQ(level.crowd.forwardSpeed, 11.0f);
  EXPECT_FLOAT_EQ(level.crowd.player.speed, 3.0f);
  EXPECT_FLOAT_EQ(level.crowd.player.clamp, 3.4f);  // from the template
  EXPECT_EQ(level.crowd.cAmountPerCircleMan, 6);
  // The level names no track, so this length comes from the template's points; the tolerance
  // allows for a measured curve.
  EXPECT_NEAR(level.track.length, 180.0f, 0.5f);
  ASSERT_EQ(level.objects.size(), 1u);
  EXPECT_EQ(level.objects[0].kind, "testGate");
  EXPECT_FLOAT_EQ(level.objects[0].distance, 20.0f);
  EXPECT_FLOAT_EQ(level.objects[0].offset, -1.0f);
  // The object keeps its raw JSON fields, so what belongs to its kind can still be read from it
  // later.
  EXPECT_EQ(level.objects[0].fields["value"], 10);
}

TEST(LevelFile, BrokenFilesGiveOneLineNamingFileAndField) {
  const nlohmann::json templ = Template();
  // The limits on distance follow from the track: 500 is refused because the template's track is
  // 180 long. The last case gives no offset and is refused for its value alone, so an offset may
  // be left out.
  const std::pair<const char*, const char*> cases[] = {
      {"{not json", "Lv5.json: not valid JSON"},
      {"[1, 2]", "Lv5.json: must be a JSON object"},
      {R"({"crowd": {"cAmountPerCircleMan": 0}})",
       "Lv5.json: crowd.cAmountPerCircleMan: must be a whole number within 1..1000 (got 0)"},
      {R"({"crowd": {"cRadius": "wide"}})", "Lv5.json: crowd.cRadius: must be a number"},
      {R"({"crowd": {"colorCrowned": [1, 2, 0]}})",
       "Lv5.json: crowd.colorCrowned: must be three or four numbers within 0..1 [r, g, b, a]"},
      {R"({"track": {"points": [[0, 0, 0]]}})", "Lv5.json: track.points: must list at least two points"},
      {R"({"track": {"points": [[0, 0, 0], [0, "x", 4]]}})", "Lv5.json: track.points.1: must be three numbers [x, y, z]"},
      {R"({"track": {"endOfPath": "Bounce"}})",
       "Lv5.json: track.endOfPath: must be one of Loop, Reverse, Stop (got \"Bounce\")"},
      {R"({"objects": [{"kind": "dragon", "distance": 5}]})", "Lv5.json: objects.0.kind: unknown kind \"dragon\""},
      {R"({"objects": [{"kind": "testGate", "distance": 500, "value": 3}]})",
       "Lv5.json: objects.0.distance: must be a number within 0..180"},
      {R"({"objects": [{"kind": "testGate", "distance": 5, "offset": 9, "value": 3}]})",
       "Lv5.json: objects.0.offset: must be a number within -4..4 (got 9)"},
      {R"({"objects": [{"kind": "testGate", "distance": 5}]})", "Lv5.json: objects.0.value: is missing"},
  };
  for (const auto& [text, expected] : cases) {
    const LevelLoadResult result = ParseLevel(text, "Lv5.json", templ);
    EXPECT_EQ(result.level, nullptr) << text;
    // A prefix check, so that the parser's own details may follow the expected text.
    EXPECT_EQ(result.error.rfind(expected, 0), 0u) << "got: " << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
  }
}

TEST(LevelFile, MissingFileIsAnErrorNotACrash) {
  const LevelLoadResult result = LoadLevelFile("/no/such/Lv77.json", Template());
  EXPECT_EQ(result.level, nullptr);
  // The loader names the file by the path it was given and adds the system's reason.
  EXPECT_EQ(result.error, "/no/such/Lv77.json: cannot be read (No such file or directory)");
}
