/*
 * Each log line goes through Debug::Write, which holds one process-wide mutex while it hands the
 * line to the live captures, then to stderr, then to the early buffer or the log file. The setters
 * and the registration of captures take the same mutex, so none of them can change the state
 * halfway through a line. Each LogCapture guards its own lines with a second mutex, taken inside
 * the first during delivery and alone when a reader queries it.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/SafeText.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  LogLevel stderrLevel = LogLevel::Debug;
  bool stderrEnabled = true;
  std::FILE* file = nullptr;
  std::string filePath;
  // Lines written before the first log file was set (the device probing at start-up), kept
  // for it up to a bound.
  std::vector<std::string> early;
  // Stays true once a file has opened, even after it is closed, so the early lines are replayed
  // once and no longer collected.
  bool fileEverSet = false;
};

constexpr size_t kEarlyLines = 256;

// Built on first use, so a line logged while other static objects are being constructed still
// finds a ready state.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

// Longer lines are cut with an ellipsis.
constexpr std::size_t kLongestLogLine = 2000;

}  // namespace

// The mutex is not recursive: nothing called while it is held may log, or the thread would block
// on itself.
void Debug::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  for (LogCapture* capture : state.captures) capture->Add(level, text);
  if (state.stderrEnabled && level >= state.stderrLevel) {
    // A line is one line on the terminal, whatever outside text reached it.
    const std::string shown = OneLine(text, kLongestLogLine);
    std::fprintf(stderr, "%s%s\n", Prefix(level), shown.c_str());
  }
  // The first 256 lines are kept and later ones dropped. The prefix is stored with the text
  // because the level is not kept for the replay.
  if (!state.fileEverSet && state.early.size() < kEarlyLines)
    state.early.push_back(Prefix(level) + std::string(text));
  if (state.file) {
    std::fprintf(state.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    // Warnings and errors reach the disk at once: they are what a crash report needs.
    if (level != LogLevel::Debug) std::fflush(state.file);
  }
}

bool Debug::SetLogFile(const std::string& path) {
  std::lock_guard lock(State().mutex);
  LogState& state = State();
  // Opening the same path again with "w" would wipe the lines already written.
  if (state.file && path == state.filePath) return true;  // already writing there
  if (state.file) std::fclose(state.file);
  // The old file is closed by now, so a failed open leaves no file at all. If none has ever
  // opened, the early lines stay buffered for the next attempt.
  state.file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  state.filePath = state.file ? path : std::string();
  if (state.file && !state.fileEverSet)
    for (const std::string& line : state.early) std::fprintf(state.file, "%s\n", line.c_str());
  if (state.file) {
    state.fileEverSet = true;
    state.early = {};
  }
  return path.empty() || state.file != nullptr;
}

// Matching is case-sensitive, and `level` keeps its old value when the name is unknown.
bool Debug::ParseLevel(std::string_view name, LogLevel& level) {
  if (name == "debug") level = LogLevel::Debug;
  else if (name == "warning") level = LogLevel::Warning;
  else if (name == "error") level = LogLevel::Error;
  else return false;
  return true;
}

void Debug::SetStderrLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().stderrLevel = level;
}

void Debug::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().stderrEnabled = enabled;
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

// Taking the shared mutex waits for a Write in progress, so no line can be delivered to this
// capture once its members are destroyed.
LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& captures = State().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(fragment) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
