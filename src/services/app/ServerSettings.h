#pragma once
// The remote settings reply: a UTF-8 JSON object whose members are read as text. A member that
// is a number is read as its decimal text; one of any other type, or missing, reads as "".
#include <optional>
#include <string>
#include <string_view>

struct ServerSettings {
  std::string link, text, linkpr, imgpr, setting, open_att, cfatt;
};

// nullopt with a one-line `error` when the body is not a JSON object (too large, not JSON,
// not UTF-8, nested too deep).
std::optional<ServerSettings> ParseServerSettings(std::string_view body, std::string& error);
