// libFuzzer target: a headless pointer script, parsed and fed to an input queue.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<engine::InputScript> script = engine::InputScript::Parse(std::string(fuzz::Text(data, size)), "fuzz", error);
  if (!script) {
    if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  engine::InputQueue queue;
  // At most four frames are fed, 0 to 3, which bounds the work per input however long the script
  // is. Both time arguments grow by 1000 a frame, so the last call gets 3000 unless the script
  // finishes sooner.
  for (int64_t frame = 0; frame < 4 && !script->finished(); ++frame)
    script->Feed(queue, frame * 1000, static_cast<double>(frame) * 1000.0, {540.0f, 960.0f});
  return 0;
}
