/*
 * Runs HTTP GETs on a libcurl multi handle driven by one worker thread. Get queues a transfer and
 * wakes the worker; Run prepares it, drives it beside the others and hands its outcome to Finish,
 * which queues the result until Deliver runs the callback on the calling thread. The two queues,
 * the pending count and the stop flag are shared under one lock. Curl handles and files are
 * opened, used and closed on the worker, so they need no lock.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string_view>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Clients may be built on several threads; call_once makes the later ones wait until the first has
// set curl up.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only the URL's letters are lowered before comparing, so a scheme in capitals passes, but the
// schemes passed to the lambda must be written in lower case.
bool IsHttpUrl(std::string_view url) {
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

}  // namespace

const char* ErrorName(HttpResult::Error error) {
  switch (error) {
    case HttpResult::Error::None: return "none";
    case HttpResult::Error::BadUrl: return "bad url";
    case HttpResult::Error::Connection: return "connection";
    case HttpResult::Error::Protocol: return "protocol";
    case HttpResult::Error::TooLarge: return "too large";
    case HttpResult::Error::File: return "file";
    case HttpResult::Error::Cancelled: return "cancelled";
  }
  return "unknown";
}

// One request from queue to result. Curl keeps raw pointers to this object and its error buffer,
// so it must not move in memory once prepared; it is therefore handed around by unique_ptr.
struct HttpClient::Transfer {
  HttpRequest request;
  Done done;
  CURL* easy = nullptr;
  std::string body;
  size_t received = 0;
  bool tooLarge = false;
  bool writeFailed = false;
  FILE* file = nullptr;
  std::filesystem::path tempFile;
  char errorText[CURL_ERROR_SIZE] = {};

  // A tempFile that is still set marks a download that never reached its final name, so it is
  // deleted here. Run must take the handle off the multi handle before this runs.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (file) std::fclose(file);
    if (!tempFile.empty()) {
      std::error_code ec;
      std::filesystem::remove(tempFile, ec);
    }
  }

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // The check comes before the bytes are stored, so the limit itself is allowed: with a limit of
    // 10 and 8 received, a chunk of 2 is taken and a chunk of 3 is refused. Returning 0 makes curl
    // fail with a plain write error, so the flag keeps the real reason for Outcome.
    if (transfer.received + bytes > transfer.request.maxBodyBytes) {
      transfer.tooLarge = true;
      return 0;  // stops the transfer
    }
    transfer.received += bytes;
    if (transfer.file) {
      if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
        transfer.writeFailed = true;
        return 0;
      }
    } else {
      transfer.body.append(data, bytes);
    }
    return bytes;
  }

  // Prepares the handle (and the temporary file); false with `why` when it cannot start.
  bool Prepare(std::string& why) {
    if (!request.toFile.empty()) {
      // mkstemp overwrites the X's in place, so afterwards the string holds the real file name.
      // Staying in the target's directory lets the later rename replace the target without
      // copying.
      std::string pattern = request.toFile.string() + ".XXXXXX";
      const int fd = mkstemp(pattern.data());
      if (fd < 0) {
        why = "cannot create a file beside " + request.toFile.string();
        return false;
      }
      // Recorded before fdopen, so the destructor removes the file even if that call fails.
      tempFile = pattern;
      file = fdopen(fd, "wb");
      if (!file) {
        ::close(fd);
        why = "cannot write " + tempFile.string();
        return false;
      }
    }
    easy = curl_easy_init();
    if (!easy) {
      why = "no transfer handle";
      return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    // Keeps curl from using signals for time-outs, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Catches a body whose size is announced up front; Write counts the bytes for one that is not.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    if (request.timeout.count() > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stallTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Throng");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Lets Run get from a finished curl handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    return true;
  }

  HttpResult Outcome(CURLcode code) {
    HttpResult result;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    // The transfer's own flags are tested before the curl code, because a refusal by Write also
    // ends in a curl error and would otherwise be reported as a connection failure.
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = HttpResult::Error::TooLarge;
      result.message = "the body is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (writeFailed) {
      result.error = HttpResult::Error::File;
      result.message = "cannot write " + tempFile.string();
    } else if (code != CURLE_OK) {
      result.error = HttpResult::Error::Connection;
      result.message = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
      result.error = HttpResult::Error::Protocol;
      result.message = "HTTP status " + std::to_string(result.status);
    }
    if (file) {
      // Closing flushes the last buffered bytes, so a full disk may show up only here. It also has
      // to come before the rename, so that the target name never shows an incomplete file.
      const bool closed = std::fclose(file) == 0;
      file = nullptr;
      if (result.ok() && !closed) {
        result.error = HttpResult::Error::File;
        result.message = "cannot write " + tempFile.string();
      }
      if (result.ok()) {
        std::error_code ec;
        std::filesystem::rename(tempFile, request.toFile, ec);
        if (ec) {
          result.error = HttpResult::Error::File;
          result.message = "cannot rename onto " + request.toFile.string() + ": " + ec.message();
        } else {
          // The temporary name no longer exists, so the destructor has nothing to remove.
          tempFile.clear();
        }
      }
      if (!result.ok()) {
        std::error_code ec;
        std::filesystem::remove(tempFile, ec);  // before the caller hears of the failure
        tempFile.clear();
      }
    } else {
      // Handed over on failure too, so the caller can read the text that came with an error
      // status.
      result.body = std::move(body);
    }
    return result;
  }
};

// The multi handle must exist before the thread starts, since Run reads it at once.
HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { Run(); });
}

// The order matters: the flag is set before the wake-up so the worker sees it, and the join comes
// before the cleanup because the worker uses the multi handle until it returns.
HttpClient::~HttpClient() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Get(HttpRequest request, Done done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  {
    std::lock_guard guard(lock_);
    ++pending_;
    incoming_.push_back(std::move(transfer));
  }
  // Ends the worker's poll early; without it a new request could wait up to a second.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Takes the callback out of the transfer but leaves the transfer to Run. The pending count stays
// as it is, because the result has yet to be delivered.
void HttpClient::Finish(Transfer& transfer, HttpResult result) {
  std::lock_guard guard(lock_);
  results_.emplace_back(std::move(transfer.done), std::move(result));
  finished_.notify_all();
}

void HttpClient::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Transfer>> running;
  for (;;) {
    std::deque<std::unique_ptr<Transfer>> fresh;
    {
      std::lock_guard guard(lock_);
      if (stopping_) break;
      // Taking the whole queue at once keeps the lock short: file creation and curl setup happen
      // without it, so Get is not held up.
      fresh.swap(incoming_);
    }
    for (auto& transfer : fresh) {
      std::string why;
      if (!IsHttpUrl(transfer->request.url)) {
        Finish(*transfer, {HttpResult::Error::BadUrl, 0, {}, "only http and https addresses are fetched"});
      } else if (!transfer->Prepare(why)) {
        Finish(*transfer, {HttpResult::Error::File, 0, {}, why});
      } else {
        curl_multi_add_handle(multi, transfer->easy);
        running.push_back(std::move(transfer));
      }
    }
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* done = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
      // Copied first, because removing the handle invalidates the message.
      const CURLcode code = message->data.result;
      curl_multi_remove_handle(multi, message->easy_handle);
      for (auto it = running.begin(); it != running.end(); ++it) {
        if (it->get() != done) continue;
        // Outcome finishes before Finish takes the lock, so a downloaded file has its final name
        // before its result can be seen.
        Finish(*done, done->Outcome(code));
        running.erase(it);
        break;
      }
    }
    // Sleeps until a socket is ready, a wake-up arrives or a second passes.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Detaches the unfinished transfers before `running` goes out of scope and cleans up their
  // handles.
  for (auto& transfer : running) curl_multi_remove_handle(multi, transfer->easy);
}

// Callbacks run after the lock is released, so they may call Get or pending themselves. The count
// drops for the whole batch first: with 5 pending and 2 finished, both callbacks see 3. An empty
// callback is skipped but still counted.
int HttpClient::Deliver() {
  std::deque<std::pair<Done, HttpResult>> ready;
  {
    std::lock_guard guard(lock_);
    if (results_.empty()) return 0;
    ready.swap(results_);
    pending_ -= static_cast<int>(ready.size());
  }
  for (auto& [done, result] : ready)
    if (done) done(std::move(result));
  return static_cast<int>(ready.size());
}

int HttpClient::pending() const {
  std::lock_guard guard(lock_);
  return pending_;
}

// The predicate makes this return at once when a result is already queued and ignores spurious
// wake-ups. The result stays queued for Deliver.
bool HttpClient::WaitForResult(std::chrono::milliseconds timeout) {
  std::unique_lock guard(lock_);
  return finished_.wait_for(guard, timeout, [this] { return !results_.empty(); });
}

}  // namespace engine
