/*
 * Points file descriptor 2 at a scratch file when a test starts and back when it ends. The
 * listener methods and the crash handlers share three file-level variables, with `held` telling
 * whether captured text is still owed to the real stderr. A failed test that wrote something, or a
 * crash, goes through Release, which copies the file; otherwise the descriptor is just moved back
 * and the next start truncates the file.
 */
#include "support/QuietStderr.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define THRONG_TESTS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define THRONG_TESTS_SANITIZED 1
#endif
#endif
#ifdef THRONG_TESTS_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace test_support {
namespace {

// Plain file descriptors, so that a signal handler may use them.
int realStderr = -1;  // the stderr the program started with
int scratch = -1;     // where fd 2 points while a test runs
volatile std::sig_atomic_t held = 0;

// One write may take only part of the data: 4 of 10 bytes leaves 6 for the next round. An error
// ends the copy silently.
void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

// Copies the scratch file to the real stderr. Async-signal-safe.
void Release() {
  if (!held) return;
  // Cleared before the copy, so a fatal signal during it does not start a second one.
  held = 0;
  ::dup2(realStderr, STDERR_FILENO);
  char buffer[4096];
  ::lseek(scratch, 0, SEEK_SET);
  for (ssize_t got; (got = ::read(scratch, buffer, sizeof buffer)) > 0;) WriteAll(realStderr, buffer, static_cast<size_t>(got));
}

void OnFatalSignal(int signal) {
  Release();
  // With the default action back, the raised signal ends the process instead of running this
  // handler again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

#ifdef THRONG_TESTS_SANITIZED
void OnSanitizerDeath() { Release(); }
#endif

}  // namespace

QuietStderr::QuietStderr() {
  realStderr = ::dup(STDERR_FILENO);
  char name[] = "/tmp/throng-test-stderr-XXXXXX";
  scratch = ::mkstemp(name);
  // The open descriptor keeps the file usable without its name, so even a crash leaves nothing in
  // the folder.
  if (scratch >= 0) ::unlink(name);
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTERM}) std::signal(signal, OnFatalSignal);
#ifdef THRONG_TESTS_SANITIZED
  __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
}

QuietStderr::~QuietStderr() {
  Release();
  if (scratch >= 0) ::close(scratch);
  if (realStderr >= 0) ::close(realStderr);
}

void QuietStderr::OnTestStart(const ::testing::TestInfo&) {
  if (scratch < 0 || realStderr < 0) return;  // no scratch file: the test writes to stderr as it is
  std::fflush(stderr);
  if (::ftruncate(scratch, 0) != 0) return;
  ::lseek(scratch, 0, SEEK_SET);
  ::dup2(scratch, STDERR_FILENO);
  held = 1;
}

void QuietStderr::OnTestEnd(const ::testing::TestInfo& test) {
  if (!held) return;
  std::fflush(stderr);
  const ::testing::TestResult* result = test.result();
  // The end offset is the file's size; 0 means there is nothing to show, so no title is printed.
  const bool wrote = ::lseek(scratch, 0, SEEK_END) > 0;
  if (result != nullptr && result->Failed() && wrote) {
    const std::string title = std::string("--- stderr of ") + test.test_suite_name() + "." + test.name() + "\n";
    // Descriptor 2 still leads to the scratch file here, so the title goes straight to realStderr,
    // ahead of the copied lines.
    WriteAll(realStderr, title.data(), title.size());
    Release();
  } else {
    held = 0;
    ::dup2(realStderr, STDERR_FILENO);
  }
}

}  // namespace test_support
