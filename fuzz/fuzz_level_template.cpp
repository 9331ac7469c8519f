// libFuzzer target: the level template read from a file, then a shipped level merged over it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "flow/levels/LevelFile.h"
#include "level/entries/LevelKinds.h"
#include "platform/core/ContentPath.h"

namespace {
// Filled once by LLVMFuzzerInitialize and only read after that, so each input is tested against
// the same level text.
std::string shippedLevel;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  RegisterAllLevelKinds();
  std::ifstream in(engine::ContentPath("levels/Lv3.json"));
  std::ostringstream text;
  text << in.rdbuf();
  shippedLevel = text.str();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::MemoryFile file(data, size);
  std::string error;
  const nlohmann::json levelTemplate = LoadLevelTemplate(file.path(), error);
  // A null template is a refusal, and a refusal must give its reason as one non-empty line.
  if (levelTemplate.is_null()) {
    if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  const LevelLoadResult result = ParseLevel(shippedLevel, "Lv3.json", levelTemplate);
  // A level that fails over an accepted template must also say why, though here the message may
  // span lines.
  if (!result.level && result.error.empty()) __builtin_trap();
  return 0;
}
