#pragma once
// The game's debug log: plain lines at three levels. Lines go to standard error by default
// (from a chosen level up), to a log file when one is set (every line), and to LogCapture.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  static void Log(std::string_view text) { Write(LogLevel::Debug, text); }
  static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are not printed to stderr (they still reach captures).
  static void SetStderrLevel(LogLevel level);
  // Silences stderr entirely (captures still see every line).
  static void SetStderrEnabled(bool enabled);
  // Writes every line, at every level, to `path` (emptied first; kept open when it already is
  // the log file); an empty path closes the file. False (and no file) when it cannot be opened.
  static bool SetLogFile(const std::string& path);
  // Reads "debug", "warning" or "error"; false for anything else.
  static bool ParseLevel(std::string_view name, LogLevel& level);
};

// Records every line written while it lives; safe to use from several threads.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // True when some captured line contains `fragment` (at any level when level is omitted).
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear();

 private:
  friend class Debug;
  void Add(LogLevel level, std::string_view text);
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
