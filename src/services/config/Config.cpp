/*
 * Builds the settings endpoints and fills in their placeholders. An override is checked first by
 * IsServerAddress, which leaves the host and port to IsHostPort, and only then replaces the three
 * shared endpoint strings. Those strings stay patterns with {0} to {3} in them until FillEndpoint
 * makes a request address from one. The endpoints are plain static strings without a lock, so
 * changes belong before anything reads them.
 */
#include "services/config/Config.h"

#include <array>
#include <cctype>

namespace {

std::string EndpointOf(std::string_view server) {
  std::string endpoint(server);
  endpoint += Config::kSettingsPath;
  return endpoint;
}

// Characters that pass through a query value unchanged (RFC 3986 unreserved).
bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Works byte by byte, so each byte of a multi-byte UTF-8 character gets its own escape. A space
// (0x20) becomes %20, and the byte 0xE9 splits into 14 and 9 and becomes %E9.
std::string QueryEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// "host" or "host:port" with a host of letters, digits, '-', '.' (or a bracketed IPv6
// address) and a port of 1..65535.
bool IsHostPort(std::string_view authority) {
  if (authority.empty()) return false;
  std::string_view host = authority;
  std::string_view port;
  if (authority.front() == '[') {
    // For "[::1]:7982" the bracket closes at index 4, the text checked is "::1", and the rest,
    // ":7982", must be empty or start with a colon.
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    for (char c : authority.substr(1, close - 1))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    host = authority.substr(0, close + 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
  } else {
    // Splitting at the last colon leaves any earlier one in the host, where the character check
    // refuses it. A path, query or user part fails in the same way, on '/', '?' or '@'.
    const size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      if (port.empty()) return false;
    }
    if (host.empty()) return false;
    for (char c : host)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
  }
  // Five digits at most keep value at or below 99999, so the sum below cannot overflow before the
  // range test.
  if (port.size() > 5) return false;
  long value = 0;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  // An empty port can only mean that no colon was given, since a colon with nothing after it has
  // already been refused.
  return port.empty() || (value >= 1 && value <= 65535);
}

}  // namespace

void Config::ResetServers() {
  API_DT_1 = EndpointOf(kDefaultServers[0]);
  API_DT_2 = EndpointOf(kDefaultServers[1]);
  API_DT_3 = EndpointOf(kDefaultServers[2]);
}

bool Config::IsServerAddress(std::string_view server, std::string& error) {
  std::string_view rest;
  if (server.starts_with("http://")) rest = server.substr(7);
  else if (server.starts_with("https://")) rest = server.substr(8);
  else {
    error = "the server must start with http:// or https://";
    return false;
  }
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (!IsHostPort(rest)) {
    error = "the server must be http(s)://host[:port] with nothing after it";
    return false;
  }
  return true;
}

bool Config::ApplyServerOverride(std::string_view server, std::string& error) {
  if (!IsServerAddress(server, error)) return false;
  // The closing slash has to go because kSettingsPath starts with one; keeping it would put "//"
  // before the path.
  const std::string base(server.substr(0, server.size() - (server.ends_with("/") ? 1 : 0)));
  API_DT_1 = API_DT_2 = API_DT_3 = EndpointOf(base);
  return true;
}

// Makes a single pass over the pattern, so braces inside an inserted value are never taken for
// placeholders; QueryEncode escapes them anyway. Other text, including "{4}" or an unclosed "{1",
// is copied as it stands.
std::string Config::FillEndpoint(std::string_view pattern, std::string_view platform, std::string_view lang,
                                 std::string_view gameId, int version) {
  const std::array<std::string, 4> values = {QueryEncode(platform), QueryEncode(lang), QueryEncode(gameId),
                                             std::to_string(version)};
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '3') {
      out += values[static_cast<size_t>(pattern[i + 1] - '0')];
      // Two characters are skipped here and the loop's own step skips the third, which passes the
      // whole "{n}".
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

