#pragma once
// Runs the real throng binary the way a player or a script would, for tests of the executable.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"
#include "services/config/Config.h"

namespace throng::test {

struct Result {
  int exitCode;
  std::string output;  // standard output and standard error together
};

// `arguments` go through the shell as written; `prefix` goes before the binary (an `env` call).
inline Result RunThrong(const std::string& arguments, const std::string& prefix = "") {
  const std::string command = prefix + " " + std::string(THRONG_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The whole file, or "" when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), file)) text.append(buffer.data(), n);
    std::fclose(file);
  }
  return text;
}

// The environment of a windowed run in a test: the software renderer, no sound device. Under
// AddressSanitizer the game would also report the GL driver's and D-Bus's allocations, which
// those libraries keep for the life of the process; the leak check is left to the headless
// runs, which load neither.
inline constexpr const char* kSoftwareWindow =
    "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";

// Stores in the data folder `dataDir` (made if missing) that the privacy policy was accepted, as
// the policy dialog's accept button stores it, so a run starts on the home screen and not under
// the consent dialog of a first launch. The store is opened directly: PlayerPrefs::Open would
// claim the folder for this test process, and the game started next would play as a guest.
inline void StorePolicyAccepted(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  engine::PrefStore store(dataDir / engine::PlayerPrefs::kFileName);
  store.SetInt(Config::KEY_POLICY, 1);
  store.Save();
}

// Number of lines in `text` (a last line without a newline counts).
inline std::size_t LineCount(const std::string& text) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || i + 1 == text.size()) ++lines;
  return lines;
}

}  // namespace throng::test
