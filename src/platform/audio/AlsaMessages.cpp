#include "platform/audio/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

// The shape of ALSA's error handler and of the call that installs it; looked up at run time,
// so the game neither needs ALSA's headers nor links against it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* format, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void ToLog(const char* file, int line, const char* function, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Debug::Log(std::string("ALSA ") + (file ? file : "?") + ":" + std::to_string(line) + " (" +
             (function ? function : "?") + "): " + text);
}

}  // namespace

void RouteAlsaMessagesToLog() {
#if defined(__linux__) && !defined(__ANDROID__)
  static std::once_flag once;
  std::call_once(once, [] {
    // Kept loaded for the life of the process: the handler must stay installed while SDL uses ALSA.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ToLog);
  });
#endif
}

}  // namespace engine
