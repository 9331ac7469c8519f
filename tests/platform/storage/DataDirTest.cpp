/*
 * Checks how the data folder is chosen and created: an explicit argument first, then
 * XDG_DATA_HOME, then HOME. Each test runs between SetUp, which copies both variables, and
 * TearDown, which puts them back, because the environment is shared by the whole process.
 */
#include "platform/storage/DataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PrefTestSupport.h"

using namespace engine;
using ::test_support::TempDir;

namespace {

// Sets XDG_DATA_HOME and HOME for one test and puts the old values back afterwards.
class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Remember("XDG_DATA_HOME", oldXdg_);
    Remember("HOME", oldHome_);
    Debug::SetStderrEnabled(false);
  }
  void TearDown() override {
    Restore("XDG_DATA_HOME", oldXdg_);
    Restore("HOME", oldHome_);
    Debug::SetStderrEnabled(true);
  }
  // An empty value differs from no value: nullopt removes the variable, while "" leaves it set but
  // empty, and the case table has a row for each.
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }

  TempDir dir_;

 private:
  // Copies the text, since a later setenv may invalidate what getenv returned. An unset variable
  // leaves the slot at nullopt, so Restore unsets it again.
  static void Remember(const char* name, std::optional<std::string>& slot) {
    if (const char* value = getenv(name)) slot = value;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) { Set(name, slot); }
  std::optional<std::string> oldXdg_;
  std::optional<std::string> oldHome_;
};

struct DirCase {
  const char* name;
  std::optional<std::string> xdg;  // under the temp folder; "rel:" marks a relative value kept as is
  std::string arg;                 // relative to the temp folder; empty for none
  std::string expected;            // relative to the temp folder
};

TEST_F(DataDirTest, ChoosesArgumentThenXdgThenHome) {
  const DirCase cases[] = {
      {"argument wins", "xdg", "mine/data", "mine/data"},
      {"xdg when set", "xdg", "", "xdg/throng"},
      {"home when xdg unset", std::nullopt, "", "home/.local/share/throng"},
      {"home when xdg empty", "", "", "home/.local/share/throng"},
      {"home when xdg relative", "rel:relative/xdg", "", "home/.local/share/throng"},
  };
  for (const DirCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> xdg = c.xdg;
    // Turns "xdg" into a path under the temp folder and "rel:relative/xdg" into "relative/xdg",
    // which must be passed over in favour of HOME. An empty value stays empty.
    if (xdg && !xdg->empty()) xdg = xdg->rfind("rel:", 0) == 0 ? xdg->substr(4) : (dir_ / *xdg).string();
    Set("XDG_DATA_HOME", xdg);
    Set("HOME", (dir_ / "home").string());
    const std::string arg = c.arg.empty() ? "" : (dir_ / c.arg).string();

    const std::optional<std::filesystem::path> resolved = ResolveDataDir(arg);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(*resolved, dir_ / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(*resolved));
    // DefaultDataDir takes no argument, so it is compared only for rows that give none.
    if (arg.empty()) {
      EXPECT_EQ(DefaultDataDir(), dir_ / c.expected);
    }
  }
}

// A plain file blocks the path twice, first as the folder itself and then as its parent. Each
// attempt gives nullopt and logs one line, hence the count of 2.
TEST_F(DataDirTest, FolderThatCannotBeMadeIsAnError) {
  const auto file = dir_ / "plain-file";
  engine::test::WriteBytes(file, {'x'});
  LogCapture log;
  EXPECT_EQ(ResolveDataDir(file.string()), std::nullopt);
  EXPECT_EQ(ResolveDataDir((file / "below").string()), std::nullopt);
  EXPECT_EQ(log.Count("data folder: cannot use"), 2);
}

}  // namespace
