// Level scenes through the build list: level files, the stand-in file of a level without one,
// broken files, object builders, and a level played headless.
#include <cstdlib>
#include <fstream>

#include <glm/geometric.hpp>

#include "CrowdFixture.h"
#include "crowd/LevelObjectBuilders.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/CustomMeshRenderer.h"
#include "platform/nav/NavigationSystem.h"

namespace crowd_test {
namespace {

using engine::LogCapture;

// A content folder of the test's own, named by THRONG_CONTENT_DIR while the test runs.
class ContentFolder {
 public:
  ContentFolder() {
    std::filesystem::create_directories(dir_.path() / "levels");
    // The template must be copied before the variable changes, because ContentPath would then look
    // in the new, still empty folder.
    std::filesystem::copy_file(engine::ContentPath("levels/template.json"), dir_.path() / "levels/template.json");
    const char* previous = std::getenv("THRONG_CONTENT_DIR");
    // Copied into a string at once, since the pointer from getenv may no longer be valid after
    // setenv.
    if (previous) previous_ = previous;
    // Kept apart from the text so that a variable set to an empty value is restored as empty and
    // not removed.
    hadPrevious_ = previous != nullptr;
    setenv("THRONG_CONTENT_DIR", dir_.path().c_str(), 1);
  }
  // The body runs before dir_ is destroyed, so the variable has stopped naming the folder by the
  // time the folder goes.
  ~ContentFolder() {
    if (hadPrevious_) setenv("THRONG_CONTENT_DIR", previous_.c_str(), 1);
    else unsetenv("THRONG_CONTENT_DIR");
  }
  // A copy would restore the environment a second time, possibly while the other object still
  // needs its folder.
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  void Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // test reads it.
    std::ofstream(dir_.path() / "levels" / name) << text;
  }
  std::filesystem::path levels() const { return dir_.path() / "levels"; }

 private:
  ::test_support::TempDir dir_;
  std::string previous_;
  bool hadPrevious_ = false;
};

class LevelSceneTest : public CrowdTest {
 protected:
  // Puts a Start scene with nothing but a name ahead of Lv1 to Lv<count>, so one scene can load
  // without any level file.
  void RegisterLevels(int count) {
    std::vector<engine::SceneDefinition> scenes;
    engine::SceneDefinition start;
    start.name = "Start";
    scenes.push_back(std::move(start));
    for (int n = 1; n <= count; ++n) scenes.push_back(LevelSceneDefinition(n));
    world.scenes().SetBuildList(std::move(scenes));
  }
};

TEST_F(LevelSceneTest, ALevelWithoutItsOwnFileUsesTheFilesInTurn) {
  ContentFolder content;
  content.Write("Lv1.json", R"({"objects": []})");
  content.Write("Lv2.json", R"({"objects": []})");
  content.Write("Lv4.json", R"({"objects": []})");  // after a gap: not counted
  struct Case {
    int number;
    std::string file;
  };
  // Two files count, as the run stops at the missing Lv3. A level without a file takes number (n -
  // 1) % 2 + 1: 3 gives 1, 6 gives 2 and 57 gives 1. Level 4 still finds its own file.
  for (const Case& c : {Case{1, "Lv1.json"}, Case{2, "Lv2.json"}, Case{3, "Lv1.json"}, Case{4, "Lv4.json"},
                        Case{5, "Lv1.json"}, Case{6, "Lv2.json"}, Case{57, "Lv1.json"}}) {
    // A fresh capture for each case, so a message about one level can't satisfy the check for
    // another.
    LogCapture log;
    std::string error;
    const std::filesystem::path file = ResolveLevelFile(content.levels(), c.number, error);
    EXPECT_EQ(error, "") << c.number;
    EXPECT_EQ(file.filename().string(), c.file) << c.number;
    const bool own = c.file == "Lv" + std::to_string(c.number) + ".json";
    EXPECT_EQ(log.Contains("no level file of its own"), !own) << c.number;
  }
  std::string error;
  // Level numbers start at 1, so 0 gives an empty path and an error text.
  EXPECT_TRUE(ResolveLevelFile(content.levels(), 0, error).empty());
  EXPECT_NE(error, "");
}

TEST_F(LevelSceneTest, NoFirstLevelFileIsAnError) {
  ContentFolder content;
  std::string error;
  // The folder holds only template.json, which doesn't count as a level. The error names Lv1.json
  // although level 3 was asked for, since that is the file the turn starts from.
  EXPECT_TRUE(ResolveLevelFile(content.levels(), 3, error).empty());
  EXPECT_NE(error.find("Lv1.json"), std::string::npos) << error;
}

TEST_F(LevelSceneTest, ABrokenLevelFileKeepsThePreviousSceneAndSaysWhy) {
  ContentFolder content;
  // Well-formed JSON with a radius out of range, so the load fails on the value and not on the
  // syntax.
  content.Write("Lv1.json", R"({"crowd": {"cRadius": -1}})");
  RegisterLevels(1);
  ASSERT_TRUE(world.scenes().LoadScene("Start"));
  // Capturing starts after Start has loaded, so the messages checked below come from the failed
  // load.
  LogCapture log;
  EXPECT_FALSE(world.scenes().LoadScene("Lv1"));
  EXPECT_EQ(world.activeScene().name(), "Start");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "crowd.cRadius")) << "the file's own error line";
  EXPECT_TRUE(log.Contains("staying on 'Start'"));
  // The failed load must not leave a crowd behind.
  EXPECT_EQ(CrowedCtrl::Ins, nullptr);
}

TEST_F(LevelSceneTest, ObjectsAreMadeByTheBuilderOfTheirKindAndUnknownBuildersAreSkipped) {
  LevelObjectKinds::Register("crowdTestMarker", [](engine::JsonFields&, const std::string&, const LevelDefinition&) {});
  // This kind can be read from a level but gets no builder, so its object gets as far as the build
  // step and is skipped there.
  LevelObjectKinds::Register("crowdTestUnbuilt", [](engine::JsonFields&, const std::string&, const LevelDefinition&) {});
  std::vector<glm::vec3> made;
  LevelObjectBuilders::Register("crowdTestMarker", [&](const LevelObjectDefinition& object, const LevelBuildContext& context) {
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->transform().SetPosition(context.TrackPoint(object.distance, object.offset));
    made.push_back(marker->transform().position());
    // The crowd has to exist before the object builders run.
    EXPECT_NE(context.crowd, nullptr);
  });
  LogCapture log;
  Build({{"track", {{"points", {{0, 0, 0}, {0, 0, 100}}}}},
         {"objects",
          {{{"kind", "crowdTestMarker"}, {"distance", 30}, {"offset", -2}},
           {{"kind", "crowdTestUnbuilt"}, {"distance", 40}, {"offset", 0}},
           {{"kind", "crowdTestMarker"}, {"distance", 50}, {"offset", 1.5}}}}});
  // The marker after the skipped object is still made. Stopping here on a wrong count also keeps
  // the indexing below in range.
  ASSERT_EQ(made.size(), 2u);
  // On this straight track the distance becomes z and the offset x: distance 30 with offset -2
  // gives (-2, 0, 30).
  EXPECT_LT(glm::distance(made[0], glm::vec3(-2, 0, 30)), 1e-3f);
  EXPECT_LT(glm::distance(made[1], glm::vec3(1.5f, 0, 50)), 1e-3f);
  // The index in the message counts from 0, so objects.1 is the second object.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.json: objects.1: no builder for kind 'crowdTestUnbuilt'"));
}

TEST_F(LevelSceneTest, TheFirstLevelLoadsThroughTheBuildListAndItsCrowdRunsAlongTheTrackWhenDragged) {
  ContentFolder content;  // a curved track with nothing on it
  content.Write("Lv1.json", R"({"track": {"points": [[0, 0, 0], [0, 0, 50], [3, 0, 100], [0, 0, 150], [0, 0, 200]]},
                                "objects": []})");
  RegisterLevels(3);
  ASSERT_TRUE(world.scenes().LoadScene("Lv1"));
  Frames(1);
  ASSERT_NE(CrowedCtrl::Ins, nullptr);
  CrowedCtrl& crowd = Crowd();
  EXPECT_EQ(world.activeScene().name(), "Lv1");
  engine::GameObject* track = engine::GameObject::Find("Track");
  ASSERT_NE(track, nullptr);
  ASSERT_NE(track->GetComponent<engine::CustomMeshRenderer>(), nullptr);
  EXPECT_FALSE(track->GetComponent<engine::CustomMeshRenderer>()->mesh->Empty());
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_NE(world.System<engine::NavigationSystem>().walkableArea().kind(), engine::WalkableArea::Kind::Everywhere)
      << "members are kept on the track";
  // With the one member already there this makes 30, the number the label must show later.
  crowd.IncreCrowed(29);

  Frames(30);
  EXPECT_EQ(Follower().distanceTravelled, 0.0f) << "waits for the first drag";
  const glm::vec3 cameraStart = engine::Camera::main()->transform().position();

  glm::vec2 pointer = Centre();
  Press(pointer);
  for (int i = 0; i < 60; ++i) {
    // Thirty moves right and thirty back, 120 pixels each way, so the crowd is steered both ways
    // and the pointer ends at the centre.
    pointer.x += i < 30 ? 4.0f : -4.0f;
    MoveTo(pointer);
  }
  Seconds(3.0f);

  EXPECT_TRUE(GameMananger::isAvailGame());
  EXPECT_TRUE(crowd.txtAmount->transform().parent()->gameObject().activeSelf());
  EXPECT_EQ(crowd.txtAmount->text, "30");
  const float travelled = Follower().distanceTravelled;
  // One second of dragging and three of waiting at 8 units per second make 32; the 0.5 leaves room
  // for the frames before the drag starts the level.
  EXPECT_NEAR(travelled, 8.0f * 4.0f, 0.5f) << "about four seconds at the track's forward speed";
  const engine::SplinePath& path = *Follower().path;
  // This test loads by scene name and doesn't call Build, so the level definition may be null; 4
  // units then serve as the half width.
  const float halfWidth = level_ ? level_->track.width * 0.5f : 4.0f;
  for (const auto& entry : crowd.allMan) {
    const glm::vec3 at = entry->transform().position();
    // The track bends, so each member is measured from the nearest point of the path and not by
    // its x alone.
    const glm::vec3 centre = path.PointAtDistance(path.ClosestDistance(at));
    EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(centre.x, centre.z)), halfWidth) << "on the track";
    EXPECT_LT(glm::distance(at, crowd.transform().position()), 3.0f) << "with the crowd";
    EXPECT_GT(at.z, 20.0f);
  }
  EXPECT_GT(engine::Camera::main()->transform().position().z, cameraStart.z + 20.0f);
}

}  // namespace
}  // namespace crowd_test
