#pragma once
// One HTTP GET and what became of it.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct HttpRequest {
  std::string url;                          // http:// or https:// only
  std::chrono::milliseconds timeout{0};     // whole transfer; 0: no overall limit
  // With no overall limit, a transfer slower than 1 byte/s for this long is given up, so a
  // stalled server cannot hold the request for ever.
  std::chrono::seconds stallTimeout{30};
  size_t maxBodyBytes = 1 << 20;            // a longer body fails the request
  int maxRedirects = 5;                     // a longer chain (or a loop) fails the request
  // Empty: the body is kept in memory. Otherwise it is written to a temporary file beside
  // this one and renamed onto it only when the whole transfer succeeded.
  std::filesystem::path toFile;
};

struct HttpResult {
  enum class Error {
    None,
    BadUrl,       // not an http(s) URL
    Connection,   // no connection, DNS failure, reset, time-out, too many redirects
    Protocol,     // the server answered with a status outside 200..299
    TooLarge,     // the body passed maxBodyBytes
    File,         // the body could not be written to toFile
    Cancelled,    // the client was shut down first
  };
  Error error = Error::None;
  long status = 0;       // HTTP status when one arrived
  std::string body;      // when kept in memory
  std::string message;   // what went wrong, one line

  bool ok() const { return error == Error::None; }
};

const char* ErrorName(HttpResult::Error error);

}  // namespace engine
