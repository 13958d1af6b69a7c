/*
 * Checks HttpClient against a test HttpServer, and the redirect rules in pv::net both through real
 * requests and by direct calls. A request is only queued by get(); its answer comes through the
 * callback when frames are pumped or poll() is called, and fetch() wraps that for a single
 * request. The client is a shared instance, taken before each test and destroyed after it, so
 * limits set by one test do not reach the next. Later tests destroy it with requests still open
 * and check that no callback follows.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/support/frame_pump.h"
#include "tests/support/http_server.h"
#include "tests/support/trace_recorder.h"

using pv::HttpClient;
using pv::HttpResponse;
using namespace pvtest;

namespace {

// The client pointer is borrowed from the shared instance. A test that calls destroyInstance()
// must fetch a new pointer before it uses the client again.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client = HttpClient::getInstance();
    client->setTimeoutForConnect(1);
    client->setTimeoutForRead(1);
  }
  // Runs before the members are destroyed, so the client is gone while the server and the recorder
  // still exist.
  void TearDown() override { HttpClient::destroyInstance(); }

  // Sends one GET and pumps frames until its answer arrives.
  std::optional<HttpResponse> fetch(const std::string& url, const std::string& tag = "t") {
    // The callback writes to this local by reference, so the request has to end before fetch()
    // returns. The wait of 60 is far above the one-second limits for that reason. If no answer
    // came, the result is empty, and callers check that before they read it.
    std::optional<HttpResponse> got;
    client->get(url, tag, [&](HttpClient*, const HttpResponse& r) { got = r; });
    pumpUntil([&] { return got.has_value(); }, 60);
    return got;
  }

  HttpServer server;
  TraceRecorder trace;
  HttpClient* client = nullptr;
};

TEST_F(HttpClientTest, StatusCodesAndTrace) {
  struct Case {
    int status;
    std::string body;
    bool succeeded;
  } cases[] = {{200, "hello", true}, {404, "not here", false}, {500, "broken", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    std::string path = "/s" + std::to_string(c.status);
    server.set(path, {HttpServer::Mode::Reply, c.status, c.body});
    // Emptied for each case, so that the counts of exactly one http and one http_done line hold
    // for this request alone.
    trace.events.clear();
    auto r = fetch(server.url(path), "Get Response");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->succeeded, c.succeeded);
    EXPECT_EQ(r->responseCode, c.status);
    EXPECT_EQ(r->body, c.body);  // a complete error page keeps its body
    EXPECT_EQ(r->tag, "Get Response");
    EXPECT_EQ(r->url, server.url(path));
    // An error text is present exactly when the request did not succeed: a 404 has its code, its
    // body and an error text too.
    EXPECT_EQ(r->error.empty(), c.succeeded);

    auto sent = trace.of("http"), done = trace.of("http_done");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(sent[0].f["url"], server.url(path));
    EXPECT_EQ(sent[0].f["tag"], "Get Response");
    EXPECT_EQ(done[0].f["url"], server.url(path));
    EXPECT_EQ(done[0].f["code"], std::to_string(c.status));
  }
  EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresGiveNoBody) {
  std::string big(1000, 'x');
  server.set("/hang", {HttpServer::Mode::Hang, 200, ""});
  server.set("/short", {HttpServer::Mode::CutShort, 200, "partial body"});
  server.set("/big", {HttpServer::Mode::Reply, 200, big + "y"});
  server.set("/big-nolen", {HttpServer::Mode::NoLength, 200, big + "y"});
  server.set("/fits", {HttpServer::Mode::NoLength, 200, big});
  // The limit is 1000 bytes and is inclusive: /fits sends exactly 1000 and succeeds, while the two
  // big replies send 1001 and fail.
  client->setMaxBodySize(big.size());

  // A code of 200 does not mean success. The status arrives before the body, so a reply that is
  // cut short or too large keeps its 200 but loses its body; callers have to look at succeeded.
  struct Case {
    std::string url;
    long code;  // 0: no answer at all
    bool succeeded;
  } cases[] = {
      {server.url("/hang"), 0, false},
      {"http://127.0.0.1:" + std::to_string(refusedPort()) + "/x", 0, false},
      {server.url("/short"), 200, false},
      {server.url("/big"), 200, false},
      {server.url("/big-nolen"), 200, false},
      {server.url("/fits"), 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    trace.events.clear();
    auto r = fetch(c.url);  // bounded: only the 1 s time-out ends /hang in time
    ASSERT_TRUE(r);
    EXPECT_EQ(r->succeeded, c.succeeded);
    EXPECT_EQ(r->responseCode, c.code);
    if (c.succeeded) {
      EXPECT_EQ(r->body, big);
    } else {
      EXPECT_TRUE(r->body.empty());
      EXPECT_FALSE(r->error.empty());
    }
    auto done = trace.of("http_done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].f["code"], std::to_string(c.code));
  }
}

TEST_F(HttpClientTest, ADrippingServerEndsTheRequestEvenWithoutATotalTimeOut) {
  EXPECT_GT(client->getLowSpeedTime(), 0);
  server.set("/drip", {HttpServer::Mode::Drip, 200, std::string(1000, 'd')});
  // Turns the total time-out off, so only the low-speed limit of 100 bytes per second over one
  // second can end this request.
  client->setTimeoutForRead(0);
  client->setLowSpeedLimit(100, 1);
  auto r = fetch(server.url("/drip"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->succeeded);
  EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpClientTest, OnlyHttpSchemesReachTheNetwork) {
  // The last two have no scheme at all; they are refused, not taken as http.
  for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "127.0.0.1/x"}) {
    SCOPED_TRACE(url);
    trace.events.clear();
    int calls = 0;
    HttpResponse got;
    client->get(url, "tag", [&](HttpClient*, const HttpResponse& r) { ++calls, got = r; });
    EXPECT_EQ(calls, 0);  // never inside send()
    // A single poll without waiting is enough, because a refusal needs no network and must be
    // ready at once.
    client->poll();
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(got.succeeded);
    EXPECT_EQ(got.responseCode, 0);
    EXPECT_TRUE(got.body.empty());
    // A refused request is traced like a sent one, with both its start and its end, so the two
    // kinds of line stay paired.
    ASSERT_EQ(trace.of("http").size(), 1u);
    ASSERT_EQ(trace.of("http_done").size(), 1u);
    EXPECT_EQ(trace.of("http_done")[0].f["code"], "0");
  }
  // Upper-case schemes are still http.
  server.set("/ok", {HttpServer::Mode::Reply, 200, "ok"});
  std::string upper = server.url("/ok");
  upper.replace(0, 4, "HTTP");
  auto r = fetch(upper);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->succeeded);
}

// A redirect is followed on the host that was asked, over http or https, three times
// at most; anything else fails the request before it reaches the other place.
TEST_F(HttpClientTest, RedirectsStayOnTheHostThatWasAsked) {
  const std::string port = std::to_string(server.port());
  server.set("/ok", {HttpServer::Mode::Reply, 200, "ok"});
  server.set("/elsewhere", {HttpServer::Mode::Reply, 200, "taken"});
  server.redirect("/one", "/ok");
  server.redirect("/three", "/three-2");
  server.redirect("/three-2", "/three-3");
  // From /three the path goes over /three-2 and /three-3 to /ok, which is exactly three redirects.
  // Starting at /four adds a fourth and goes over the limit.
  server.redirect("/three-3", "/ok");
  server.redirect("/four", "/three");
  // Points back to this same server under another name, so a wrongly followed redirect would show
  // up in its count of hits.
  server.redirect("/other-name", "http://localhost:" + port + "/elsewhere");
  server.redirect("/file", "file:///etc/passwd");
  server.redirect("/ftp", "ftp://127.0.0.1:" + port + "/elsewhere");
  struct Case {
    const char* path;
    bool followed;
    const char* error;  // part of the reason, when not followed
  } cases[] = {
      {"/one", true, ""},
      {"/three", true, ""},
      {"/four", false, "Maximum (3) redirects followed"},
      {"/other-name", false, "redirected to another host: localhost"},
      {"/file", false, "file"},
      {"/ftp", false, "ftp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = fetch(server.url(c.path));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->succeeded, c.followed) << r->error;
    EXPECT_EQ(r->body, c.followed ? "ok" : "");
    // For followed cases the expected part is empty, which find() reports at position 0, so this
    // line checks only the refused ones.
    EXPECT_NE(r->error.find(c.error), std::string::npos) << r->error;
  }
  EXPECT_EQ(server.hits("/elsewhere"), 0) << "nothing was asked of another host or scheme";
}

TEST(RedirectGuard, InternalAddressesAreOnlyReachedFromAnInternalHost) {
  struct Case {
    const char* ip;
    bool internal;
  } addresses[] = {
      {"127.0.0.1", true},   {"127.9.9.9", true},       {"0.0.0.0", true},      {"10.1.2.3", true},
      {"172.16.0.1", true},  {"172.31.255.255", true},  {"172.32.0.1", false},  {"172.15.0.1", false},
      {"192.168.1.1", true}, {"192.169.1.1", false},    {"169.254.169.254", true}, {"8.8.8.8", false},
      {"::1", true},         {"::", true},              {"fe80::1", true},      {"febf::1", true},
      {"fec0::1", false},    {"fd12:3456::1", true},    {"fc00::1", true},      {"2001:db8::1", false},
      {"::ffff:10.0.0.1", true}, {"::ffff:8.8.4.4", false}, {"example.org", false}, {"", false},
  };
  for (const Case& c : addresses) EXPECT_EQ(pv::net::isInternalAddress(c.ip), c.internal) << c.ip;

  // Two starting points: one on a public host, and one that is internal itself and may therefore
  // be redirected to an internal address.
  pv::net::RedirectGuard publicHome, localHome;
  publicHome.host = "games.example.org";
  localHome.host = "127.0.0.1";
  localHome.homeInternal = true;
  struct Hop {
    const pv::net::RedirectGuard& home;
    long hop;
    const char* url;
    const char* ip;
    const char* refusal;  // part of it; empty: followed
  } hops[] = {
      {publicHome, 0, "http://games.example.org/a", "10.0.0.5", ""},  // the host as asked: whatever it is
      {publicHome, 1, "https://games.example.org/b", "203.0.113.7", ""},
      {publicHome, 1, "http://GAMES.example.org/b", "203.0.113.7", ""},
      {publicHome, 1, "http://games.example.org/b", "10.0.0.5", "private or link-local address: 10.0.0.5"},
      {publicHome, 2, "http://games.example.org/b", "169.254.169.254", "link-local address: 169.254.169.254"},
      {publicHome, 1, "http://games.example.org/b", "::1", "loopback"},
      {publicHome, 1, "http://cdn.example.org/b", "203.0.113.7", "another host: cdn.example.org"},
      {publicHome, 1, "http://10.0.0.5/b", "10.0.0.5", "another host: 10.0.0.5"},
      {localHome, 1, "http://127.0.0.1:8123/b", "127.0.0.1", ""},
      {localHome, 1, "http://localhost/b", "127.0.0.1", "another host: localhost"},
  };
  for (const Hop& h : hops) {
    SCOPED_TRACE(std::string(h.url) + " at " + h.ip);
    std::string why = pv::net::redirectRefusal(h.home, h.hop, h.url, h.ip);
    // An empty expectation needs an exact comparison, since searching for empty text would succeed
    // in whatever reason came back.
    if (!*h.refusal)
      EXPECT_EQ(why, "");
    else
      EXPECT_NE(why.find(h.refusal), std::string::npos) << why;
  }
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePollOnTheCallingThread) {
  server.set("/ok", {HttpServer::Mode::Reply, 200, "ok"});
  std::thread::id cbThread;
  bool inPoll = false;
  int calls = 0;
  client->get(server.url("/ok"), "t", [&](HttpClient* c, const HttpResponse&) {
    ++calls;
    cbThread = std::this_thread::get_id();
    inPoll = pv::net::insidePoll();
    EXPECT_EQ(c, client);
  });
  // The answer is there long before we poll; it must wait for us.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Sleeping does not deliver the answer; only a poll may run the callback.
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cbThread, std::this_thread::get_id());
  EXPECT_TRUE(inPoll);
}

TEST_F(HttpClientTest, RequestsFromInsideACallbackAreServed) {
  server.set("/a", {HttpServer::Mode::Reply, 200, "a"});
  server.set("/b", {HttpServer::Mode::Reply, 200, "b"});
  std::string order;
  client->get(server.url("/a"), "a", [&](HttpClient* c, const HttpResponse& r) {
    order += r.body;
    // Starts a request while the client is still delivering the first answer, so its list of
    // requests has to cope with growing at that moment.
    c->get(server.url("/b"), "b", [&](HttpClient*, const HttpResponse& r2) { order += r2.body; });
  });
  // Each body is one character, so a length of two means that both answers have arrived.
  ASSERT_TRUE(pumpUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, "ab");
}

TEST_F(HttpClientTest, DestroyWithRequestsInFlight) {
  server.set("/hang", {HttpServer::Mode::Hang, 200, ""});
  server.set("/trickle", {HttpServer::Mode::Trickle, 200, std::string(4000, 'z')});
  server.set("/ok", {HttpServer::Mode::Reply, 200, "ok"});
  int calls = 0;
  client->get(server.url("/hang"), "t", [&](HttpClient*, const HttpResponse&) { ++calls; });
  client->get(server.url("/trickle"), "t", [&](HttpClient*, const HttpResponse&) { ++calls; });
  // Waits until the server has seen both requests, so that they are really under way when the
  // client is destroyed.
  ASSERT_TRUE(pumpUntil([&] { return server.hits("/hang") == 1 && server.hits("/trickle") == 1; }));
  client->get("ftp://x/", "t", [&](HttpClient*, const HttpResponse&) { ++calls; });  // answered at next poll
  HttpClient::destroyInstance();
  pumpFor(1.5);  // past the 1 s time-out the dropped requests had
  EXPECT_EQ(calls, 0);
  // Dropped requests leave no http_done line, unlike the downloader, which traces dropped
  // transfers as failed.
  EXPECT_TRUE(trace.of("http_done").empty());

  // A fresh client works afterwards.
  client = HttpClient::getInstance();
  auto r = fetch(server.url("/ok"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->succeeded);
}

TEST_F(HttpClientTest, DestroyFromInsideACallback) {
  server.set("/ok", {HttpServer::Mode::Reply, 200, "ok"});
  server.set("/hang", {HttpServer::Mode::Hang, 200, ""});
  int calls = 0;
  client->get(server.url("/hang"), "t", [&](HttpClient*, const HttpResponse&) { ++calls; });
  // Two answers ready in the same poll: the first call-back destroys the client.
  client->get("ftp://a/", "t", [&](HttpClient*, const HttpResponse&) {
    // Counts first, because destroying the client may free this function object while it is still
    // running.
    ++calls;
    HttpClient::destroyInstance();
  });
  client->get("ftp://b/", "t", [&](HttpClient*, const HttpResponse&) { ++calls; });
  pumpFor(1.5);
  // Only the destroying callback ran: the second answer ready in that poll and the hanging request
  // were both dropped.
  EXPECT_EQ(calls, 1);
  client = HttpClient::getInstance();
  // The new instance must not inherit requests from the old one.
  EXPECT_EQ(client->pendingCount(), 0u);
}

}  // namespace
