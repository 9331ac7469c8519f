#pragma once
// A real HTTP server on 127.0.0.1 (cpp-httplib) on a free port, serving in a thread of its own
// for the life of the object. Tests add routes on `http` before the first request; `Url`
// names a path on it. Slow routes wait with WaitOrStop so the server can always stop at once.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    // One request per connection: a client that outlives the server never holds it up.
    http.set_keep_alive_max_count(1);
    port_ = http.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackHttpServer() {
    {
      std::lock_guard guard(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    http.stop();
    thread_.join();
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& path) const { return Base() + path; }
  int port() const { return port_; }

  // Sleeps for `duration` or until the server stops, whichever comes first.
  void WaitOrStop(std::chrono::milliseconds duration) {
    std::unique_lock guard(lock_);
    wake_.wait_for(guard, duration, [this] { return stopping_; });
  }

  // A port on loopback where nothing listens (bound once, then closed).
  static int ClosedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
  }

  httplib::Server http;

 private:
  int port_ = 0;
  std::thread thread_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool stopping_ = false;
};
