/*
 * Runs the HTTP client against a local server whose routes reply well, fail, stall, redirect or
 * send too much. A request is started with Get, and its result reaches the callback while the test
 * thread pumps WaitForResult and Deliver until nothing is pending. The tests check the kind of
 * error, the body, the file a download leaves behind, and that callbacks come once, or not at all
 * when the client is destroyed first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/http/HttpClient.h"
#include "platform/storage/PrefTestSupport.h"
#include "support/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResult;
using Error = HttpResult::Error;

namespace {

// 52,428,800 bytes, which is over the 8 MiB limit set in the download test and must also exceed
// the request's default limit for the TooLarge case to hold.
constexpr size_t kFiftyMegabytes = 50u << 20;

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() {
    server.http.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello there", "text/plain"); });
    server.http.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    server.http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Five seconds is far longer than the 400 ms timeouts used with this route, so the client
      // gives up first.
      server.WaitOrStop(std::chrono::seconds(5));
      res.set_content("late", "text/plain");
    });
    server.http.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.http.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server.http.Get("/to-file-scheme", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    server.http.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      // The body is produced piece by piece with its full length declared up front, so the server
      // never holds 50 MB in memory. Each call writes at most one 64 KiB chunk, and less when a
      // smaller length is asked for.
      res.set_content_provider(kFiftyMegabytes, "application/octet-stream",
                               [](size_t offset, size_t length, httplib::DataSink& sink) {
                                 static const std::string chunk(64 * 1024, 'x');
                                 return sink.write(chunk.data(), std::min(length, chunk.size())) || offset > kFiftyMegabytes;
                               });
    });
  }

  // Runs one GET to its end and answers the result.
  HttpResult Fetch(HttpRequest request) {
    HttpResult seen;
    int calls = 0;
    // The callback writes to locals by reference, so this function must not return while the
    // request is pending. The loop below ensures that.
    client.Get(std::move(request), [&](HttpResult result) {
      seen = std::move(result);
      ++calls;
    });
    while (client.pending() > 0) {
      client.WaitForResult(std::chrono::seconds(20));
      client.Deliver();
    }
    // Every test that goes through Fetch thereby also checks that its callback ran exactly once,
    // on failure as well as on success.
    EXPECT_EQ(calls, 1);
    return seen;
  }
  HttpRequest To(const std::string& path, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    HttpRequest request;
    request.url = server.Url(path);
    request.timeout = timeout;
    return request;
  }

  // The server is declared before the client, so it is destroyed after it: the client ends its
  // transfers while the server still exists.
  LoopbackHttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, GoodReplyAndRedirectBringTheBody) {
  const HttpResult hello = Fetch(To("/hello"));
  EXPECT_TRUE(hello.ok()) << hello.message;
  EXPECT_EQ(hello.status, 200);
  EXPECT_EQ(hello.body, "hello there");
  EXPECT_EQ(Fetch(To("/moved")).body, "hello there");
}

struct FailureCase {
  const char* name;
  const char* path;  // nullptr: the closed port
  Error error;
};

class HttpFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, FailsWithTheRightKindAndNoBody) {
  HttpRequest request = To(GetParam().path ? GetParam().path : "", std::chrono::milliseconds(400));
  // The closed-port case replaces the URL made by To but keeps its 400 ms timeout.
  if (!GetParam().path) request.url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/x";
  const HttpResult result = Fetch(request);
  EXPECT_EQ(result.error, GetParam().error) << engine::ErrorName(result.error) << ": " << result.message;
  EXPECT_FALSE(result.message.empty());
  // A Protocol error means the server did reply, so its body may be kept, such as the "oops" sent
  // with status 500. The other kinds must not pass on a partial body.
  if (GetParam().error != Error::Protocol) {
    EXPECT_TRUE(result.body.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpFailureTest,
                         ::testing::Values(FailureCase{"Status500", "/fail", Error::Protocol},
                                           FailureCase{"NotFound", "/nothing-here", Error::Protocol},
                                           FailureCase{"SlowerThanTimeout", "/slow", Error::Connection},
                                           FailureCase{"FiftyMegabytes", "/huge", Error::TooLarge},
                                           FailureCase{"RedirectLoop", "/loop", Error::Connection},
                                           FailureCase{"RedirectToFile", "/to-file-scheme", Error::Connection},
                                           FailureCase{"ClosedPort", nullptr, Error::Connection}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, OnlyHttpAddressesAreFetched) {
  // The list includes an empty string and a bare path, which have no scheme at all. The refusal
  // still arrives through the callback, as Fetch requires.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "/etc/passwd"}) {
    HttpRequest request;
    request.url = url;
    EXPECT_EQ(Fetch(request).error, Error::BadUrl) << url;
  }
}

TEST_F(HttpClientTest, DownloadToFileAppearsWholeOrNotAtAll) {
  ::test_support::TempDir dir;
  HttpRequest good = To("/hello");
  good.toFile = dir / "image.png";
  ASSERT_TRUE(Fetch(good).ok());
  std::ifstream in(good.toFile);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello there");

  // Three ways to fail: the body passes the 8 MiB limit, the status is 500, or the reply is later
  // than 400 ms.
  for (const char* path : {"/huge", "/fail", "/slow"}) {
    HttpRequest bad = To(path, std::chrono::milliseconds(400));
    bad.toFile = dir / "broken.png";
    bad.maxBodyBytes = 8u << 20;
    EXPECT_FALSE(Fetch(bad).ok()) << path;
    EXPECT_FALSE(std::filesystem::exists(bad.toFile)) << path;
  }
  // Scans the whole directory, since a leftover under another name would escape the check on
  // toFile.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename(), "image.png") << "no temporary file is left behind";
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(HttpClientTest, ManyRequestsRunAtOnceAndEachAnswersOnce) {
  std::vector<std::string> bodies;
  for (int i = 0; i < 6; ++i)
    client.Get(To(i % 2 ? "/hello" : "/fail"), [&](HttpResult result) { bodies.push_back(result.ok() ? result.body : "failed"); });
  while (client.pending() > 0) {
    client.WaitForResult(std::chrono::seconds(20));
    client.Deliver();
  }
  ASSERT_EQ(bodies.size(), 6u);
  // Odd values of i ask for /hello, so 1, 3 and 5 succeed and the other three fail. The bodies are
  // counted, not compared in order, because parallel transfers may finish in any order.
  EXPECT_EQ(std::count(bodies.begin(), bodies.end(), "hello there"), 3);
}

TEST_F(HttpClientTest, ShuttingDownDropsTransfersInFlightWithoutCallingBack) {
  bool called = false;
  {
    // The inner scope destroys the client while its requests are outstanding. Deliver is never
    // called, so even a quick reply from /hello must not reach its callback. The flag lives
    // outside the scope so that it can be read afterwards.
    HttpClient shortLived;
    shortLived.Get(To("/slow", std::chrono::seconds(0)), [&](HttpResult) { called = true; });
    shortLived.Get(To("/hello"), [&](HttpResult) { called = true; });
  }
  EXPECT_FALSE(called);
}

}  // namespace
