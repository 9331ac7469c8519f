/*
 * Turns untrusted text or files into JSON under fixed limits. ReadBoundedJsonFile reads the file
 * through ReadBoundedFile, then hands the text to ParseBoundedJson, which checks size and nesting
 * before the parser runs. Failures come back as nullopt with a message in `error`; on success
 * `error` is left untouched, so callers must test the result and not the string.
 */
#include "platform/text/BoundedJson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/text/SafeText.h"

namespace engine {
namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

std::string Source(std::string_view source) { return SafeText(source, 160); }

// Uses a larger unit only when it divides exactly, so no limit is rounded in a message: 65536
// gives "64 KiB", while 1536 stays "1536 bytes".
std::string Bytes(std::size_t bytes) {
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string ParserMessage(const nlohmann::json::exception& e) {
  std::string_view text = e.what();
  if (!text.empty() && text.front() == '[')
    if (const std::size_t close = text.find("] "); close != std::string_view::npos) text.remove_prefix(close + 2);
  return SafeText(text, 200);
}

// Closes the descriptor on every return path of ReadBoundedFile. Copying is disabled because two
// owners would close the same number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::size_t MaxJsonBytes(JsonInput kind) {
  switch (kind) {
    case JsonInput::LevelFile: return 2 * kMiB;
    case JsonInput::LevelTemplate: return 64 * kKiB;
    case JsonInput::ContentFile: return 1 * kMiB;
    case JsonInput::PointerScript: return 16 * kMiB;
    case JsonInput::SavedRecord: return 64 * kKiB;
    case JsonInput::PluginReply: return 64 * kKiB;
    case JsonInput::ServerReply: return 256 * kKiB;
  }
  // Reached only by a value outside the enumerators; it gets the smallest limit in the table.
  return 64 * kKiB;
}

std::string_view JsonInputName(JsonInput kind) {
  switch (kind) {
    case JsonInput::LevelFile: return "level file";
    case JsonInput::LevelTemplate: return "level template";
    case JsonInput::ContentFile: return "content file";
    case JsonInput::PointerScript: return "pointer script";
    case JsonInput::SavedRecord: return "saved record";
    case JsonInput::PluginReply: return "plugin reply";
    case JsonInput::ServerReply: return "server reply";
  }
  return "input";
}

std::string CheckJsonDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth)
        return "nested deeper than " + std::to_string(maxDepth) + " levels (line " + std::to_string(line) +
               ", column " + std::to_string(i - lineStart + 1) + ")";
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return {};
}

std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, std::string_view source, JsonInput kind,
                                               std::string& error) {
  const std::size_t limit = MaxJsonBytes(kind);
  if (text.size() > limit) {
    error = Source(source) + ": larger than the " + Bytes(limit) + " a " + std::string(JsonInputName(kind)) +
            " may hold";
    return std::nullopt;
  }
  // Must come before the parse: the limit protects later code that walks the document recursively.
  if (std::string depth = CheckJsonDepth(text); !depth.empty()) {
    error = Source(source) + ": " + depth;
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    error = Source(source) + ": not valid JSON (" + ParserMessage(e) + ")";
  }
  return std::nullopt;
}

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error) {
  const std::string name = Source(file.string());
  // O_NONBLOCK: opening a FIFO with no writer must not hang; it is refused below anyway.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) {
    error = name + ": cannot be read (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    error = name + ": cannot be read (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = name + ": not a regular file";
    return std::nullopt;
  }
  // Refuses a file already known to be too large before any buffer is allocated. The size may
  // still change, so the count is checked again after reading.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    error = name + ": larger than the " + Bytes(maxBytes) + " allowed";
    return std::nullopt;
  }
  std::string text;
  // The extra byte leaves room for the read that reports the end of the file: a 10-byte file gets
  // an 11-byte buffer, and the second read returns 0 without growing it.
  text.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  // Reads until the end of the file, or one byte past the limit for a file that grew meanwhile.
  while (used <= maxBytes) {
    // Inside the loop a full buffer holds at most maxBytes bytes, so this always grows it. A read
    // with zero room would return 0 and look like the end of the file.
    if (used == text.size()) text.resize(std::min(text.size() * 2, maxBytes + 1));
    const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = name + ": cannot be read (" + std::strerror(errno) + ")";
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  if (used > maxBytes) {
    error = name + ": larger than the " + Bytes(maxBytes) + " allowed";
    return std::nullopt;
  }
  text.resize(used);
  return text;
}

std::optional<nlohmann::json> ReadBoundedJsonFile(const std::filesystem::path& file, JsonInput kind,
                                                  std::string& error) {
  std::optional<std::string> text = ReadBoundedFile(file, MaxJsonBytes(kind), error);
  if (!text) return std::nullopt;
  return ParseBoundedJson(*text, file.string(), kind, error);
}

}  // namespace engine
