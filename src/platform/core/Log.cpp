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
};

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

void Debug::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  for (LogCapture* capture : state.captures) capture->Add(level, text);
  if (state.stderrEnabled && level >= state.stderrLevel) {
    // A line is one line on the terminal, whatever outside text reached it.
    const std::string shown = OneLine(text, kLongestLogLine);
    std::fprintf(stderr, "%s%s\n", Prefix(level), shown.c_str());
  }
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
