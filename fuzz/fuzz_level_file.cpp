// libFuzzer target: a level file merged over the shipped template, validated with every kind.
// Any input must give a level or one safe error line, never a crash or a hang.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "flow/levels/LevelFile.h"
#include "level/entries/LevelKinds.h"
#include "platform/core/ContentPath.h"

namespace {
nlohmann::json levelTemplate;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  RegisterAllLevelKinds();
  std::string error;
  levelTemplate = LoadLevelTemplate(engine::ContentPath("levels/template.json"), error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const LevelLoadResult result = ParseLevel(std::string(fuzz::Text(data, size)), "fuzz.json", levelTemplate);
  if (!result.level && (result.error.empty() || result.error.find('\n') != std::string::npos)) __builtin_trap();
  return 0;
}
