#pragma once
// A fresh folder under the system temp folder, removed with everything in it when the helper
// goes. It is made with mkdtemp, so no other process shares it, also when ctest runs many tests
// at once. Its name says whose it is (throng-NAME-XXXXXX); a folder made to keep what a failed
// test saw (a picture, a log) stays when the test has failed, and says where.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace test_support {

class TempDir {
 public:
  enum class Keep { Never, OnFailure };

  // `name` (no slash) goes into the folder's name, so a folder left behind is easy to place.
  explicit TempDir(const std::string& name = "test", Keep keep = Keep::Never) : keep_(keep) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("throng-" + name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr)
      path_ = pattern;
    else
      ADD_FAILURE() << "cannot make a temporary folder " << pattern;
  }
  ~TempDir() {
    if (path_.empty()) return;
    if (keep_ == Keep::OnFailure && ::testing::Test::HasFailure()) {
      std::fprintf(stderr, "kept for a look: %s\n", path_.c_str());
      return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The path of `name` inside the folder, as text.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  Keep keep_;
};

}  // namespace test_support
