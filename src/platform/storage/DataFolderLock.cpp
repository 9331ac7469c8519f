#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct Owned {
  std::mutex mutex;
  std::map<std::filesystem::path, int> folders;  // folder -> descriptor holding its lock
};

// Never destroyed: the locks are meant to last until the process ends.
Owned& OwnedFolders() {
  static auto* owned = new Owned();
  return *owned;
}

bool pidUnwritten = false;

std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  int pid = 0;
  if (n > 0 && std::sscanf(text, "%d", &pid) == 1 && pid > 0) return "process " + std::to_string(pid);
  return "another process";
}

}  // namespace

DataFolderClaim DataFolderLock::Claim(const std::filesystem::path& folder) {
  Owned& owned = OwnedFolders();
  std::lock_guard lock(owned.mutex);
  const std::filesystem::path key = folder.lexically_normal();
  if (owned.folders.count(key) > 0) return {DataFolderClaim::Outcome::Owned, {}};
  // Folders removed since they were claimed (a test's temporary folder) hold nothing to guard.
  std::error_code ec;
  for (auto it = owned.folders.begin(); it != owned.folders.end();)
    if (!std::filesystem::exists(it->first, ec)) {
      ::close(it->second);
      it = owned.folders.erase(it);
    } else {
      ++it;
    }
  const std::filesystem::path file = folder / kFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return {DataFolderClaim::Outcome::Unlocked, std::strerror(errno)};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    DataFolderClaim claim{DataFolderClaim::Outcome::InUse, HolderOf(fd)};
    if (error != EWOULDBLOCK) claim = {DataFolderClaim::Outcome::Unlocked, std::strerror(error)};
    ::close(fd);
    return claim;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The id only serves messages of a second process; failing to write it changes nothing.
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) pidUnwritten = true;
  owned.folders.emplace(key, fd);
  return {DataFolderClaim::Outcome::Owned, {}};
}

}  // namespace engine
