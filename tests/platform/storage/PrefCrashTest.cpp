// A child process writes keys in a loop and reports each acknowledged write over a pipe; it is
// killed with SIGKILL at some point, and every write it reported must be in the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include "platform/core/Log.h"
#include "platform/storage/PrefStore.h"
#include "platform/storage/PrefTestSupport.h"

using namespace engine;
using namespace engine::test;
using ::test_support::TempDir;

namespace {

constexpr int kMaxChildWrites = 200000;  // the child stops by itself if it is never killed

// Built with append: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string here.
std::string KeyOf(int n) { return std::string("k").append(std::to_string(n)); }
std::string StringKeyOf(int n) { return std::string("s").append(std::to_string(n)); }
std::string TextOf(int n) { return "value '" + std::to_string(n) + "'"; }

// Runs in the child: an int per key, a string on every third, a Save every 64 writes so the
// kill can also land inside a checkpoint. Reports n after both writes of key n returned true.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int first, int reportFd) {
  Debug::SetStderrEnabled(false);
  PrefStore store(file);
  if (!store.IsPersistent()) _exit(2);
  for (int n = first; n < first + kMaxChildWrites; ++n) {
    if (!store.SetInt(KeyOf(n), n)) _exit(3);
    if (n % 3 == 0 && !store.SetString(StringKeyOf(n), TextOf(n))) _exit(3);
    if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    if (n % 64 == 0) store.Save();
  }
  _exit(0);
}

// Starts the child, kills it after `killAfter` reports, and returns every reported key.
std::vector<int> RunAndKill(const std::filesystem::path& file, int first, int killAfter) {
  int fds[2];
  if (pipe(fds) != 0) ADD_FAILURE() << "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    WriteUntilKilled(file, first, fds[1]);
  }
  close(fds[1]);
  std::vector<int> acknowledged;
  FILE* reports = fdopen(fds[0], "rb");
  int n = 0;
  bool killed = false;
  while (std::fread(&n, sizeof n, 1, reports) == 1) {
    acknowledged.push_back(n);
    if (!killed && static_cast<int>(acknowledged.size()) >= killAfter) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  std::fclose(reports);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  return acknowledged;
}

TEST(PrefCrash, KilledWriterLosesNoAcknowledgedWrite) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  std::map<int, bool> written;  // every acknowledged key over all rounds
  const int killPoints[] = {1, 700, 2500, 6000};
  for (std::size_t round = 0; round < std::size(killPoints); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<int> acknowledged = RunAndKill(file, static_cast<int>(round) * 1000000, killPoints[round]);
    ASSERT_GE(acknowledged.size(), static_cast<std::size_t>(killPoints[round]));
    for (int n : acknowledged) written[n] = true;

    EXPECT_EQ(IntegrityCheck(file), "ok");
    LogCapture log;
    Debug::SetStderrEnabled(false);
    PrefStore store(file);
    Debug::SetStderrEnabled(true);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "prefs"));
    int missing = 0;
    for (const auto& [n, unused] : written) {
      if (store.GetInt(KeyOf(n), -1) != n) ++missing;
      if (n % 3 == 0 && store.GetString(StringKeyOf(n)) != TextOf(n)) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << written.size() << " acknowledged keys";
  }
}

}  // namespace
