#pragma once
// One process at a time owns a data folder: it holds an exclusive lock on the folder's
// "throng.lock" file (flock) from its first claim until it exits. The file holds the owner's
// process id, so a second process can say who has the folder. The kernel drops the lock when
// the owner dies, however it dies, so a killed game never leaves the folder locked.
#include <filesystem>
#include <string>

namespace engine {

struct DataFolderClaim {
  enum class Outcome {
    Owned,     // this process owns the folder (now or since an earlier claim)
    InUse,     // another process owns it; `detail` names it ("process 1234")
    Unlocked,  // no lock could be made (read-only folder, say); `detail` says why
  } outcome;
  std::string detail;
};

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "throng.lock";
  // Claims `folder` for the rest of this process's life. Claiming a folder this process
  // already owns again is free and answers Owned.
  static DataFolderClaim Claim(const std::filesystem::path& folder);
};

}  // namespace engine
