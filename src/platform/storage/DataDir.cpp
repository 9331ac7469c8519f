/*
 * Picks the folder for saved data and makes sure it exists. A non-empty argument wins; otherwise
 * the environment is tried first, then the password database. An empty path means "not found"
 * throughout, so each helper hands failure on without an error object, and only ResolveDataDir
 * turns it into a message.
 */
#include "platform/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/text/SafeText.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kGameFolder = "throng";

fs::path AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

fs::path HomeFromPasswordDatabase() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry yields 0 with `found` left null, so both are checked. The strings of
  // `entry` live in `buffer`; returning a path copies them out in time.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  if (found->pw_dir == nullptr || *found->pw_dir == '\0') return {};
  return found->pw_dir;
}

}  // namespace

fs::path DefaultDataDir() {
  if (fs::path xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / kGameFolder;
  fs::path home = AbsoluteFromEnv("HOME");
  if (home.empty()) home = HomeFromPasswordDatabase();
  if (home.empty()) return {};
  return home / ".local" / "share" / kGameFolder;
}

std::optional<fs::path> ResolveDataDir(std::string_view dataDirArg, std::string* error) {
  const auto fail = [error](const std::string& line) -> std::optional<fs::path> {
    if (error != nullptr) *error = line;
    else Debug::LogError(line);
    return std::nullopt;
  };
  fs::path dir = dataDirArg.empty() ? DefaultDataDir() : fs::path(dataDirArg);
  if (dir.empty()) return fail("data folder: no home folder found; pass --data-dir");
  std::error_code ec;
  dir = fs::absolute(dir, ec);
  if (!ec) fs::create_directories(dir, ec);
  // Each step runs only while `ec` is clear, so the first failure is the one reported.
  if (!ec && !fs::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) return fail("data folder: cannot use " + SafeText(dir.string(), 160) + " (" + ec.message() + ")");
  return dir.lexically_normal();
}

}  // namespace engine
