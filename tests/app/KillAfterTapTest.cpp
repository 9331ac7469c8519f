// The consent and the settings' switches are stored by their taps themselves: the real game,
// killed with SIGKILL right after the frame that handled the tap (no later save, none at exit),
// leaves them in its store, which opens healthy.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ThrongProcess.h"
#include "audio/AudioMananger.h"
#include "platform/storage/PrefTestSupport.h"
#include "progression/prefs/PrefData.h"
#include "support/TempDir.h"

namespace {

// Plays `script` headless in `dataDir` and waits for the game; true when it ended by SIGKILL.
bool KilledAfterScript(const std::filesystem::path& dataDir, const std::filesystem::path& script) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("THRONG_KILL_AFTER_INPUT", "1", 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execl(THRONG_BINARY, THRONG_BINARY, "--headless", "--seconds", "120", "--data-dir", dataDir.c_str(), "--input",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct Stored {
  int policy;
  bool sound;
  bool vibrate;
};

// Read back through the game's own store, as the next launch reads it.
Stored ReadBack(const std::filesystem::path& dataDir) {
  engine::PlayerPrefs::Open(dataDir);
  const Stored stored{engine::PlayerPrefs::GetInt(Config::KEY_POLICY, 0), AudioMananger::isSound(),
                      PrefData::Data::Vibrate()};
  engine::PlayerPrefs::Close();
  return stored;
}

struct Case {
  const char* name;
  bool acceptedBefore;  // the consent already stored in the folder
  const char* script;
  Stored expected;
};

TEST(KillAfterTap, TheConsentAndTheSwitchesSurviveAKillRightAfterTheirTap) {
  const Case cases[] = {
      {"policy", false, "{\"time\": 0.5, \"tap\": \"btnAccept\"}\n", {1, true, true}},
      {"sound", true,
       "{\"time\": 0.5, \"tap\": \"mBtnSetting\"}\n"
       "{\"time\": 1.0, \"tap\": \"btnAudio\"}\n",
       {1, false, true}},
      {"vibration", true,
       "{\"time\": 0.5, \"tap\": \"mBtnSetting\"}\n"
       "{\"time\": 1.0, \"tap\": \"btnVibration\"}\n",
       {1, true, false}},
  };
  for (const Case& c : cases) {
    const test_support::TempDir dir(std::string("killtap-") + c.name);
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    if (c.acceptedBefore) throng::test::StorePolicyAccepted(data);
    const auto script = dir / "taps.jsonl";
    std::ofstream(script) << c.script;
    ASSERT_TRUE(KilledAfterScript(data, script)) << c.name << ": the game was not killed";
    EXPECT_EQ(engine::test::IntegrityCheck(data / engine::PlayerPrefs::kFileName), "ok") << c.name;
    const Stored stored = ReadBack(data);
    EXPECT_EQ(stored.policy, c.expected.policy) << c.name;
    EXPECT_EQ(stored.sound, c.expected.sound) << c.name;
    EXPECT_EQ(stored.vibrate, c.expected.vibrate) << c.name;
  }
}

}  // namespace
