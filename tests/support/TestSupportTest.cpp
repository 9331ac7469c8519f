// The test program's own support: the process state put back before every test, stderr kept for
// the tests that fail, and the temporary folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "flow/GameMananger.h"
#include "platform/core/Log.h"
#include "services/config/Config.h"
#include "services/device/GameHelper.h"
#include "support/FreshProcess.h"
#include "support/TempDir.h"
#include "ui/fitting/SafeArea.h"

namespace {

TEST(FreshProcess, PutsBackWhatAFreshStartHas) {
  const std::string defaultServer = Config::API_DT_1;
  int raised = 0;
  GameMananger::isOverGame = true;
  GameMananger::isPauseGame = true;
  GameMananger::todayOfMonth = [] { return 7; };
  GameMananger::actionGameOver.Add([&] { ++raised; });
  GameMananger::actionCompleteGame.Add([&](int) { ++raised; });
  GameMananger::actionUpdateTimeReward.Add([&](float, float) { ++raised; });
  CrowedCtrl::Ins = reinterpret_cast<CrowedCtrl*>(&raised);
  AudioMananger::Ins = reinterpret_cast<AudioMananger*>(&raised);
  SafeArea::deviceHasNotch = [] { return true; };
  GameHelper::SetClock([] { return int64_t{5}; });
  Config::BUILD_VIDEO = true;
  std::string error;
  ASSERT_TRUE(Config::ApplyServerOverride("http://127.0.0.1:1", error)) << error;

  test_support::ResetProcessWideState();

  EXPECT_FALSE(GameMananger::isOverGame);
  EXPECT_FALSE(GameMananger::isPauseGame);
  EXPECT_FALSE(GameMananger::todayOfMonth);
  GameMananger::actionGameOver.Raise();
  GameMananger::actionCompleteGame.Raise(1);
  GameMananger::actionUpdateTimeReward.Raise(1.0f, 1.0f);
  EXPECT_EQ(raised, 0) << "a handler of an earlier test is still subscribed";
  EXPECT_EQ(CrowedCtrl::Ins, nullptr);
  EXPECT_EQ(AudioMananger::Ins, nullptr);
  EXPECT_FALSE(SafeArea::deviceHasNotch);
  EXPECT_FALSE(Config::BUILD_VIDEO);
  EXPECT_EQ(Config::API_DT_1, defaultServer);
}

// The probes exist only in the child program the QuietStderr tests start (with
// THRONG_STDERR_PROBE set), so a normal run neither lists nor skips them.
class PassingProbe : public ::testing::Test {
 public:
  void TestBody() override {
    engine::Debug::LogError("probe line of a passing test");
    std::fprintf(stderr, "probe text of a passing test\n");
  }
};

class FailingProbe : public ::testing::Test {
 public:
  void TestBody() override {
    engine::Debug::LogError("probe line of a failing test");
    ADD_FAILURE() << "the probe fails on purpose";
  }
};

class CrashingProbe : public ::testing::Test {
 public:
  void TestBody() override {
    std::fprintf(stderr, "probe line before a crash\n");
    std::abort();
  }
};

// Fails with a temporary folder that holds a file, and says where the folder is.
template <test_support::TempDir::Keep keep>
class FolderProbe : public ::testing::Test {
 public:
  void TestBody() override {
    const test_support::TempDir dir("probe", keep);
    std::ofstream(dir / "seen.txt") << "seen";
    std::fprintf(stderr, "folder: %s\n", dir.path().c_str());
    ADD_FAILURE() << "the probe fails on purpose";
  }
};

const bool kProbesRegistered = [] {
  if (std::getenv("THRONG_STDERR_PROBE") == nullptr) return false;
  ::testing::RegisterTest("QuietStderrProbe", "Passes", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> ::testing::Test* { return new PassingProbe; });
  ::testing::RegisterTest("QuietStderrProbe", "Fails", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> ::testing::Test* { return new FailingProbe; });
  ::testing::RegisterTest("QuietStderrProbe", "Crashes", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> ::testing::Test* { return new CrashingProbe; });
  using Keep = test_support::TempDir::Keep;
  ::testing::RegisterTest("TempDirProbe", "FailsKeepingItsFolder", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> ::testing::Test* { return new FolderProbe<Keep::OnFailure>; });
  ::testing::RegisterTest("TempDirProbe", "FailsWithAFolderItDoesNotKeep", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> ::testing::Test* { return new FolderProbe<Keep::Never>; });
  return true;
}();

// Runs this test program on the probes of `filter`; what the child wrote to stderr.
std::string ProbeStderr(const std::string& filter) {
  test_support::TempDir dir;
  const std::filesystem::path err = dir.path() / "stderr.txt";
  const std::string command = "THRONG_STDERR_PROBE=1 /proc/" + std::to_string(::getpid()) +
                              "/exe --gtest_filter=" + filter + " >/dev/null 2>" + err.string();
  [[maybe_unused]] const int status = std::system(command.c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(QuietStderr, APassingTestWritesNothingAndAFailingOneShowsItsLinesUnderItsName) {
  const std::string passing = ProbeStderr("QuietStderrProbe.Passes");
  EXPECT_EQ(passing, "");
  const std::string both = ProbeStderr("QuietStderrProbe.Passes:QuietStderrProbe.Fails");
  EXPECT_EQ(both.find("passing test"), std::string::npos) << both;
  EXPECT_NE(both.find("--- stderr of QuietStderrProbe.Fails\nerror: probe line of a failing test\n"), std::string::npos)
      << both;
}

TEST(QuietStderr, ACrashShowsTheLinesWrittenBeforeIt) {
  const std::string crashed = ProbeStderr("QuietStderrProbe.Crashes");
  EXPECT_NE(crashed.find("probe line before a crash"), std::string::npos) << crashed;
}

// Folders of one name made at once (as by tests that ctest runs side by side) are apart, carry
// the name, and are gone with what they hold afterwards, also those kept only for a failure.
TEST(TempDir, FoldersOfOneNameAreApartNamedAndRemovedAfterwards) {
  std::filesystem::path first, second;
  {
    const test_support::TempDir a("same"), b("same", test_support::TempDir::Keep::OnFailure);
    first = a.path();
    second = b.path();
    ASSERT_TRUE(std::filesystem::is_directory(first));
    ASSERT_TRUE(std::filesystem::is_directory(second));
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_EQ(first.filename().string().rfind("throng-same-", 0), 0u) << first;
    EXPECT_EQ(second.filename().string().rfind("throng-same-", 0), 0u) << second;
    std::filesystem::create_directories(a / "inner");
    std::ofstream(a / "inner" / "file.txt") << "x";
    std::ofstream(b / "file.txt") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
}

// The folder of a failed test stays, with what it holds, when it is made to be kept, and the
// test's output says where; otherwise it goes as after a pass.
TEST(TempDir, AFailedTestKeepsOnlyTheFolderMadeToBeKeptAndSaysWhere) {
  for (const bool kept : {true, false}) {
    const std::string output =
        ProbeStderr(kept ? "TempDirProbe.FailsKeepingItsFolder" : "TempDirProbe.FailsWithAFolderItDoesNotKeep");
    const size_t at = output.find("folder: ");
    ASSERT_NE(at, std::string::npos) << output;
    const std::string folder = output.substr(at + 8, output.find('\n', at) - at - 8);
    EXPECT_EQ(folder.rfind((std::filesystem::temp_directory_path() / "throng-probe-").string(), 0), 0u) << folder;
    EXPECT_EQ(std::filesystem::exists(std::filesystem::path(folder) / "seen.txt"), kept) << output;
    EXPECT_EQ(output.find("kept for a look: " + folder + "\n") != std::string::npos, kept) << output;
    if (kept && folder.size() > 20) std::filesystem::remove_all(folder);
  }
}

}  // namespace
