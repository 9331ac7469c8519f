// scripts/include-cycles.py over the real src/ (no folder may reach itself through #include
// lines) and over small trees that show what it finds.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

// What one run of the script left behind. The exit code is -1 when the script could not be started
// or did not exit normally, so it cannot be mistaken for a result of the script.
struct ScriptRun {
  int exitCode;
  std::string output;
};

// Runs the script through the shell and waits for it to end. The single quotes keep a path with
// spaces in one argument, and 2>&1 is needed because popen reads standard output only: a Python
// error would otherwise be missing from the failure message.
ScriptRun IncludeCycles(const std::filesystem::path& src) {
  const std::string command = std::string(THRONG_PYTHON) + " " + THRONG_SOURCE_DIR "/scripts/include-cycles.py '" +
                              src.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot start: " + command};
  std::string output;
  // The output is read to its end before pclose, so the script is never cut off while it is still
  // writing.
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  // pclose returns a wait status, not the exit code; the code can be taken from it only after a
  // normal exit.
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Both the exit code and the summary line are checked, so a script that ends quietly without
// reporting does not pass.
TEST(IncludeCycles, NoneBetweenTheFoldersOfSrc) {
  const ScriptRun run = IncludeCycles(std::filesystem::path(THRONG_SOURCE_DIR) / "src");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("0 include cycle(s)"), std::string::npos) << run.output;
}

// A tree of files, each with its text, and the lines the script must print for it.
struct Tree {
  std::string name;
  // Paths are relative to the temporary source folder and may contain subfolders.
  std::vector<std::pair<std::string, std::string>> files;
  int exitCode;
  // Each is looked for anywhere in the output; their order and further output are not checked.
  std::vector<std::string> lines;
};

void PrintTo(const Tree& tree, std::ostream* out) { *out << tree.name; }

class IncludeCyclesIn : public ::testing::TestWithParam<Tree> {};

TEST_P(IncludeCyclesIn, PrintsEachCycleWithTheIncludesThatCloseIt) {
  const Tree& tree = GetParam();
  test_support::TempDir src;
  for (const auto& [file, text] : tree.files) {
    // A file stream does not create folders, so they are made first; one that already exists is no
    // error.
    std::filesystem::create_directories((src.path() / file).parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the script runs.
    std::ofstream(src.path() / file) << text;
  }
  const ScriptRun run = IncludeCycles(src.path());
  EXPECT_EQ(run.exitCode, tree.exitCode) << run.output;
  for (const std::string& line : tree.lines) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Trees, IncludeCyclesIn,
    ::testing::Values(
        Tree{"TwoFolders",
             {{"a/A.h", "#include \"b/B.h\"\n"}, {"b/B.h", "#pragma once\n"}, {"b/B.cpp", "#include \"a/A.h\"\n"}},
             1,
             {"cycle: a <-> b", "a -> b   a/A.h:1: #include \"b/B.h\"", "b -> a   b/B.cpp:1: #include \"a/A.h\"",
              "1 include cycle(s)"}},
        Tree{"ThreeFoldersInARing",
             {{"a/A.h", "#include \"b/B.h\"\n"}, {"b/B.h", "#include \"c/C.h\"\n"}, {"c/C.h", "\n#include \"a/A.h\"\n"}},
             1,
             {"cycle: a <-> b <-> c", "c -> a   c/C.h:2: #include \"a/A.h\""}},
        Tree{"FolderAndItsSubfolder",
             {{"screens/Setup.cpp", "#include \"screens/common/Calls.h\"\n"},
              {"screens/common/Calls.h", "#include \"screens/Setup.h\"\n"},
              {"screens/Setup.h", "#pragma once\n"}},
             1,
             {"cycle: screens <-> screens/common"}},
        Tree{"TwoSeparateCycles",
             {{"a/A.h", "#include \"b/B.h\"\n"}, {"b/B.h", "#include \"a/A.h\"\n"},
              {"c/C.h", "#include \"d/D.h\"\n"}, {"d/D.h", "#include \"c/C.h\"\n"}},
             1,
             {"cycle: a <-> b", "cycle: c <-> d", "2 include cycle(s)"}},
        Tree{"OneWay",
             {{"a/A.h", "#include \"b/B.h\"\n"}, {"b/B.h", "#include \"c/C.h\"\n"}, {"c/C.h", "#pragma once\n"}},
             0,
             {"0 include cycle(s)"}},
        Tree{"IncludesOfHeadersOutsideTheTree",
             {{"a/A.h", "#include \"b/Missing.h\"\n#include <b/B.h>\n"},
              {"b/B.h", "#include \"a/A.h\"\n"}},
             0,
             {"0 include cycle(s)"}}),
    test_support::CaseName());

}  // namespace
