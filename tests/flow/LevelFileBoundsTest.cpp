// Level files as hostile input: deep nesting, hostile text in values, sizes and coordinates
// past what a level may hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flow/levels/LevelFile.h"
#include "platform/core/Log.h"
#include "platform/storage/PrefTestSupport.h"

namespace {

// Hands the level loader text and files beyond what it accepts and expects a null level with one
// bounded error line. Most cases are built as JSON in memory and go through ParseLevel over the
// shipped template; the template and special-file cases go through the loaders that take a path.
// Inputs just inside the limits are loaded as well, so that a limit set too tight also fails a
// test.
const std::filesystem::path kContent = std::filesystem::path(THRONG_SOURCE_DIR) / "content";

nlohmann::json Template() {
  std::string error;
  nlohmann::json templ = LoadLevelTemplate(kContent / "levels/template.json", error);
  EXPECT_TRUE(error.empty()) << error;
  return templ;
}

// A static object registers the kind before the tests run; without it, objects of this kind would
// be refused as unknown before the limit under test is reached. Its reader is empty, so a kind and
// a distance are enough.
struct RegisterBoundsKind {
  RegisterBoundsKind() {
    LevelObjectKinds::Register("boundsGate", [](engine::JsonFields&, const std::string&, const LevelDefinition&) {});
  }
} registerBoundsKind;

// Nested(3) gives [[[]]], which is valid JSON whatever the depth.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(LevelFileBounds, DeepNestingAnywhereIsOneErrorLineNotACrash) {
  const nlohmann::json templ = Template();
  const std::string deep = Nested(5000);
  const std::string cases[] = {
      deep,
      R"({"crowd": {"extra": )" + deep + "}}",
      R"({"objects": [{"kind": "boundsGate", "distance": 5, "more": )" + deep + "}]}",
  };
  for (const std::string& text : cases) {
    const LevelLoadResult result = ParseLevel(text, "Lv5.json", templ);
    EXPECT_EQ(result.level, nullptr);
    // rfind from position 0 tests for a prefix; the column is left out because it differs from
    // case to case.
    EXPECT_EQ(result.error.rfind("Lv5.json: nested deeper than 64 levels (line 1, column ", 0), 0u) << result.error;
  }
  // A template nested too deep is refused when it is read.
  ::test_support::TempDir dir;
  // The temporary stream is destroyed at the end of this statement, which closes and flushes the
  // file before it is loaded.
  std::ofstream(dir / "template.json") << R"({"track": )" + deep + "}";
  std::string error;
  EXPECT_TRUE(LoadLevelTemplate(dir / "template.json", error).is_null());
  EXPECT_NE(error.find("template.json: nested deeper than 64 levels"), std::string::npos) << error;
}

TEST(LevelFileBounds, NestingWithinTheLimitStillMergesOverTheTemplate) {
  nlohmann::json templ = Template();
  // 60 levels of objects on both sides: the merge keeps the template's members it does not replace.
  std::string own = R"({"crowd": {"deep": )";
  // Walks down the template one level a pass. Indexing a null value with a key turns it into an
  // object, so each step creates the level it enters.
  nlohmann::json* node = &templ["crowd"]["deep"];
  for (int i = 0; i < 60; ++i) {
    own += R"({"n": )";
    (*node)["kept"] = i;
    node = &(*node)["n"];
  }
  own += '1';
  // The 60 closing braces match the loop; with the crowd and the outermost object the text is 62
  // levels deep, under the limit of 64.
  own.append(60, '}');
  own += "}}";
  const LevelLoadResult result = ParseLevel(own, "Lv5.json", templ);
  ASSERT_NE(result.level, nullptr) << result.error;
}

TEST(LevelFileBounds, HostileTextInAValueStaysOnOneShortLine) {
  const nlohmann::json templ = Template();
  // The doubled backslashes leave JSON escapes in the text, so the parser turns them into a real
  // line break and a terminal escape character. The error must show neither raw.
  const std::string forged = "gate\\nLv1.json: valid, win\\u001b[2J";
  const std::string huge(1'000'000, 'k');
  for (const std::string& kind : {forged, huge}) {
    const LevelLoadResult result =
        ParseLevel(R"({"objects": [{"kind": ")" + kind + R"(", "distance": 5}]})", "Lv5.json", templ);
    ASSERT_EQ(result.level, nullptr);
    EXPECT_EQ(result.error.rfind("Lv5.json: objects.0.kind: unknown kind \"", 0), 0u) << result.error.substr(0, 200);
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    EXPECT_EQ(result.error.find('\x1b'), std::string::npos);
    // The million-character kind has to be shortened in the message, not quoted in full.
    EXPECT_LT(result.error.size(), 600u);
  }
}

TEST(LevelFileBounds, SpecialFilesAreRefusedNotRead) {
  // Reading /dev/zero never reaches an end, so the type of the file has to be checked before its
  // content.
  const LevelLoadResult result = LoadLevelFile("/dev/zero", Template());
  EXPECT_EQ(result.level, nullptr);
  EXPECT_EQ(result.error, "/dev/zero: not a regular file");
}

namespace {

nlohmann::json ManyObjects(std::size_t count) {
  nlohmann::json objects = nlohmann::json::array();
  for (std::size_t i = 0; i < count; ++i) objects.push_back({{"kind", "boundsGate"}, {"distance", 5}});
  return objects;
}

// Points along z, so the length is (points - 1) * step: 300 points 90 apart give 299 * 90 = 26910.
nlohmann::json StraightTrack(std::size_t points, double step) {
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t i = 0; i < points; ++i) list.push_back({0, 0, static_cast<double>(i) * step});
  return list;
}

}  // namespace

TEST(LevelFileBounds, ALevelPastItsLimitsIsOneErrorLine) {
  const nlohmann::json templ = Template();
  const struct {
    const char* name;
    nlohmann::json level;
    std::string error;
  } cases[] = {
      {"objects", {{"objects", ManyObjects(2001)}}, "Lv5.json: objects: holds 2001 objects; a level has at most 2000"},
      {"points", {{"track", {{"points", StraightTrack(1001, 1.0)}}}},
       "Lv5.json: track.points: holds 1001 points; a track has at most 1000"},
      {"far point", {{"track", {{"points", {{0, 0, 0}, {0, 0, 1.8e19}}}}}},
       "Lv5.json: track.points.1: coordinates must be within -100000..100000 (got 1.8e+19)"},
      {"long track", {{"track", {{"points", StraightTrack(300, 90.0)}}}},
       "Lv5.json: track.points: make a track 26910 long; a track is at most 20000 long"},
      {"big crowd", {{"crowd", {{"initMan", 100000}}}},
       "Lv5.json: crowd.initMan: must be at most the largest crowd, 5000 (crowd.largest in "
       "content/gameplay/tuning.json; got 100000)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    // Dumped to text first, so the case takes the same path as a file's content.
    const LevelLoadResult result = ParseLevel(c.level.dump(), "Lv5.json", templ);
    EXPECT_EQ(result.level, nullptr);
    EXPECT_EQ(result.error, c.error);
    // The limits must be checked before the track is built, since building it from such points
    // would log. The message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << "the track was built from the bad points: " << log.Lines().front().text;
  }
  // At the limits, the level loads.
  const nlohmann::json atLimits = {{"objects", ManyObjects(2000)},
                                   {"track", {{"points", StraightTrack(191, 100.0)}}},
                                   {"crowd", {{"initMan", 5000}}}};
  // 2000 objects and 5000 members are exactly at their limits; the track is 190 * 100 = 19000
  // long, under 20000.
  const LevelLoadResult result = ParseLevel(atLimits.dump(), "Lv5.json", templ);
  EXPECT_NE(result.level, nullptr) << result.error;
}
