#include "services/plugin/desktop/AnalyticsLog.h"

#include <ctime>
#include <fstream>

#include "platform/core/Log.h"

void AnalyticsLog::Append(const std::string& event, const nlohmann::json& params) {
  if (file_.empty() || failed_) return;
  nlohmann::json line = {{"t", static_cast<long long>(std::time(nullptr))}, {"event", event}, {"params", params}};
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  // Replace keeps an event name or value that is not valid UTF-8 from stopping the writer.
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) {
    failed_ = true;
    engine::Debug::LogError("analytics: cannot write " + file_.string() + "; events are dropped");
  }
}
