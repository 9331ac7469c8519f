/*
 * Parses the remote settings body through ParseBoundedJson and copies seven named members out as
 * text, so callers get the same empty string for a missing member as for one of an unusable type.
 */
#include "services/app/ServerSettings.h"

#include "platform/text/BoundedJson.h"

namespace {

std::string Member(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  // dump writes a whole number as its digits, so 1 and "1" in the reply both read as the text 1.
  if (it->is_number_integer() || it->is_number_unsigned()) return it->dump();
  return {};
}

}  // namespace

std::optional<ServerSettings> ParseServerSettings(std::string_view body, std::string& error) {
  auto document = engine::ParseBoundedJson(body, "server reply", engine::JsonInput::ServerReply, error);
  if (!document) return std::nullopt;
  // Valid JSON may also be an array or a bare value, which would otherwise come out as settings
  // with every member empty instead of an error.
  if (!document->is_object()) {
    error = "server reply: not a JSON object";
    return std::nullopt;
  }
  ServerSettings settings;
  settings.link = Member(*document, "link");
  settings.text = Member(*document, "text");
  settings.linkpr = Member(*document, "linkpr");
  settings.imgpr = Member(*document, "imgpr");
  settings.setting = Member(*document, "setting");
  settings.open_att = Member(*document, "open_att");
  settings.cfatt = Member(*document, "cfatt");
  return settings;
}
