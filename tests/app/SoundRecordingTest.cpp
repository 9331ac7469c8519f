// Plays the real game in a window under Xvfb with SDL's disk audio driver and listens to the
// recording: the moments of a level (gates, deaths, the final fight, the win, the loss) each
// start a sound that is heard there, the mix never reaches full scale, and the sound switch
// silences all of it. The runs are on --fixed-step, so they play the same on a busy machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/ThrongProcess.h"
#include "platform/render/GlTestDisplay.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace {

using namespace throng::test;

struct Recording {
  std::vector<float> samples;  // interleaved
  int rate = 0;
  int channels = 0;
  // Sound name -> output frames at which the game started it.
  std::map<std::string, std::vector<long>> starts;

  float Peak(long fromFrame, long toFrame) const {
    float peak = 0.0f;
    const long last = std::min<long>(toFrame, static_cast<long>(samples.size()) / std::max(channels, 1));
    for (long f = std::max<long>(fromFrame, 0); f < last; ++f)
      for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(samples[f * channels + c]));
    return peak;
  }
  float Rms(long fromFrame, long toFrame) const {
    double sum = 0;
    long n = 0;
    const long last = std::min<long>(toFrame, static_cast<long>(samples.size()) / std::max(channels, 1));
    for (long f = std::max<long>(fromFrame, 0); f < last; ++f, ++n)
      for (int c = 0; c < channels; ++c) sum += samples[f * channels + c] * samples[f * channels + c];
    return n ? static_cast<float>(std::sqrt(sum / (n * channels))) : 0.0f;
  }
  // True when a sound started at `frame` is heard: something audible within a quarter second,
  // louder than the quarter second before it.
  bool HeardAt(long frame) const {
    const long quarter = rate / 4;
    const float during = Rms(frame, frame + quarter);
    return Peak(frame, frame + quarter) > 0.02f && during > Rms(frame - quarter, frame) * 1.2f;
  }
};

// Runs the game windowed on a fixed step for `seconds` of game time with the disk driver recording.
Recording Record(const std::filesystem::path& dir, const std::string& arguments, double seconds) {
  const auto raw = dir / "out.raw";
  const auto data = dir / "data";
  const std::string command = "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw.string() +
                              " ASAN_OPTIONS=detect_leaks=0 " + THRONG_BINARY + " " + arguments +
                              " --fixed-step --size 270x480 --seconds " + std::to_string(seconds) + " --data-dir " + data.string() +
                              " > " + (dir / "out.txt").string() + " 2>&1";
  Recording recording;
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << command << "\n" << ReadText(dir / "out.txt");
    return recording;
  }
  const std::string log = ReadText(data / "throng.log");
  std::smatch match;
  if (std::regex_search(log, match, std::regex(R"(Audio: disk device open, (\d+) Hz, (\d+) channel)"))) {
    recording.rate = std::stoi(match[1]);
    recording.channels = std::stoi(match[2]);
  }
  const std::regex start(R"(sound '([^']+)' at output frame (\d+))");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), start); it != std::sregex_iterator(); ++it)
    recording.starts[(*it)[1]].push_back(std::stol((*it)[2]));
  std::ifstream in(raw, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  recording.samples.resize(bytes.size() / sizeof(float));
  std::memcpy(recording.samples.data(), bytes.data(), recording.samples.size() * sizeof(float));
  return recording;
}

// The folder of one recording, with the policy accepted in its data folder (no consent dialog
// over the level).
struct Folder : test_support::TempDir {
  explicit Folder(const std::string& name) : TempDir("sound-" + name) { StorePolicyAccepted(*this / "data"); }
};

// Of the starts of any of `names`, how many are heard.
int Heard(const Recording& recording, std::initializer_list<const char*> names, int& started) {
  int heard = 0;
  started = 0;
  for (const char* name : names) {
    auto found = recording.starts.find(name);
    if (found == recording.starts.end()) continue;
    for (long frame : found->second) {
      ++started;
      heard += recording.HeardAt(frame);
    }
  }
  return heard;
}

}  // namespace

TEST(SoundRecording, TheMomentsOfALevelAreHeardAndTheSwitchSilencesThem) {
  std::string error;
  ASSERT_TRUE(engine::test_support::EnsureDisplay(error)) << error;

  struct Moment {
    const char* what;
    std::initializer_list<const char*> names;
  };
  // Level 4 played by the built-in player: gates, members dying in a fight, the final fight
  // and the win (at about 35 s, the loading screens included).
  {
    const Folder dir("win");
    const Recording won = Record(dir.path(), "--level 4 --bot", 42.0);
    ASSERT_GT(won.rate, 0) << ReadText(dir / "data" / "throng.log");
    for (const Moment& moment : {Moment{"gate", {"PortRight", "PortWrong"}},
                                 Moment{"death", {"member death", "trap death"}},
                                 Moment{"fight", {"giant", "TrapBoss 1", "TrapBoss 2", "TrapBoss 3", "TrapBoss 4"}},
                                 Moment{"win", {"win"}}}) {
      int started = 0;
      const int heard = Heard(won, moment.names, started);
      EXPECT_GT(started, 0) << moment.what << " never started a sound";
      EXPECT_GT(heard, 0) << moment.what << ": " << started << " starts, none heard";
    }
    // Gates, deaths and blows overlap the footsteps; the limited mix stays under full scale.
    const float peak = won.Peak(0, static_cast<long>(won.samples.size()));
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.5f);
  }
  // Level 2 started and then left to run straight: the crowd meets the final boss too small and
  // the giant loses (at about 33 s, the loading screens included).
  {
    const Folder dir("lose");
    const auto script = dir / "start.jsonl";
    std::ofstream(script) << "{\"frame\": 0, \"pointer\": \"down\", \"x\": 0.5, \"y\": 0.3}\n"
                             "{\"frame\": 10, \"pointer\": \"move\", \"x\": 0.5, \"y\": 0.4}\n"
                             "{\"frame\": 20, \"pointer\": \"up\", \"x\": 0.5, \"y\": 0.4}\n";
    const Recording lost = Record(dir.path(), "--level 2 --input " + script.string(), 40.0);
    int started = 0;
    EXPECT_GT(Heard(lost, {"die", "lose"}, started), 0) << started << " loss sounds started";
  }
  // The switch off: the same play makes no sound at all.
  {
    const Folder dir("off");
    engine::PlayerPrefs::Open(dir / "data");
    engine::PlayerPrefs::SetInt("KeySound", 0);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    const Recording silent = Record(dir.path(), "--level 4 --bot", 12.0);
    ASSERT_GT(silent.samples.size(), 0u) << "nothing recorded";
    EXPECT_EQ(silent.Peak(0, static_cast<long>(silent.samples.size())), 0.0f);
    EXPECT_TRUE(silent.starts.empty());
  }
}
