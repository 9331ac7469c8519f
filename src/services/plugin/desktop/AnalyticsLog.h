#pragma once
// The desktop stand-in's analytics back end: one JSON line per event appended to a file,
// {"t": <seconds since the epoch, UTC>, "event": <name>, "params": {<name>: <value>, ...}}.
// A file that cannot be written is reported once and the events are dropped.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class AnalyticsLog {
 public:
  explicit AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}
  void Append(const std::string& event, const nlohmann::json& params);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool failed_ = false;
};
