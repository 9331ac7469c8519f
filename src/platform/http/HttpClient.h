#pragma once
// HTTP GETs on libcurl, run on one worker thread of the client's own, so no frame ever waits
// for the network. Any number of requests run at once. Results are kept until the owner calls
// Deliver on its own (main) thread, which runs each finished request's callback there, in the
// order they finished; nothing is delivered after the client is gone.
//
// Shutting down (the destructor) stops every transfer at once and joins the worker; pending
// callbacks are dropped.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace engine {

class HttpClient {
 public:
  using Done = std::function<void(HttpResult)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts `request`; `done` runs from a later Deliver. Any thread.
  void Get(HttpRequest request, Done done);
  // Runs the callbacks of the requests finished so far. Call it once per frame on the thread
  // that owns the client. Cost: one lock when nothing finished.
  int Deliver();
  // Requests started and not yet delivered.
  int pending() const;
  // Blocks until a result is ready to deliver (or `timeout` passes); for tests and tools.
  bool WaitForResult(std::chrono::milliseconds timeout);

 private:
  struct Transfer;
  void Run();
  void Finish(Transfer& transfer, HttpResult result);

  mutable std::mutex lock_;
  std::condition_variable finished_;
  std::deque<std::unique_ptr<Transfer>> incoming_;                  // guarded by lock_
  std::deque<std::pair<Done, HttpResult>> results_;                 // guarded by lock_
  int pending_ = 0;                                                 // guarded by lock_
  bool stopping_ = false;                                           // guarded by lock_
  void* multi_ = nullptr;                                           // CURLM*, worker only after start
  std::thread worker_;
};

}  // namespace engine
