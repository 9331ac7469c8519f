#include "platform/render/GlTestDisplay.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

// The GL driver, its X11 glue and D-Bus (opened by SDL) keep allocations for the life of the
// process on purpose; LeakSanitizer is told so, and only about them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libX11.so\n";
}

namespace engine::test_support {
namespace {

// SDL unloads the GL library when a window closes; a driver that is gone by exit leaves
// allocations LeakSanitizer cannot attribute. Pinning it keeps the suppressions above precise.
void PinGlDriver() {
  for (const char* library :
       {"libGL.so.1", "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(library, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
}

// Owns the Xvfb process for the life of the test program. Xvfb picks a free display number
// itself (-displayfd) and writes it back once it accepts connections, so test processes that
// start at the same time never share or steal a server.
class PrivateXvfb {
 public:
  ~PrivateXvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  bool Start(std::string& error) {
    int channel[2];
    if (pipe(channel) != 0) {
      error = "cannot create a pipe to start Xvfb";
      return false;
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      close(channel[0]);
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive a crashed test
      if (getppid() != parent) _exit(1);
      const std::string fd = std::to_string(channel[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(channel[1]);
    const std::string display = pid_ > 0 ? ReadDisplayNumber(channel[0]) : "";
    close(channel[0]);
    if (display.empty()) {
      error = "could not start Xvfb (is the xvfb package installed?)";
      if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
      }
      pid_ = -1;
      return false;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return true;
  }

 private:
  // The display number Xvfb reports, or "" when it exits or stays silent for 10 seconds.
  static std::string ReadDisplayNumber(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd wait{fd, POLLIN, 0};
      if (poll(&wait, 1, 100) <= 0) continue;
      char c = 0;
      if (read(fd, &c, 1) != 1) return {};  // Xvfb exited
      if (c == '\n') return number;
      if (c >= '0' && c <= '9') number.push_back(c);
    }
    return {};
  }

  pid_t pid_ = -1;
};

}  // namespace

bool EnsureDisplay(std::string& error) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  static bool ready = false;
  static std::string startError;
  static PrivateXvfb xvfb;
  static bool tried = false;
  if (!tried) {
    tried = true;
    PinGlDriver();
    const char* display = std::getenv("DISPLAY");
    ready = (display && *display) || xvfb.Start(startError);
  }
  error = startError;
  return ready;
}

GlContext OpenGlContext(int width, int height, std::string& error) {
  GlContext context;
  if (!EnsureDisplay(error)) return context;
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  context.window = Window::Create(options, error);
  if (!context.window) return context;
  context.renderer = Renderer::Create(*context.window, error);
  if (!context.renderer) context.window.reset();
  return context;
}

}  // namespace engine::test_support
