/*
 * Drives Downloader against a test HttpServer and checks three things for each scenario: what is
 * left in a temporary folder, which callbacks ran, and what was traced. The fixture's callbacks
 * file each outcome under successes or errors, and most tests pump frames until the two together
 * reach the number of units queued. Outcomes are delivered only while frames are pumped, so a test
 * queues its units first and looks at the results afterwards. The last tests replace the callbacks
 * or destroy the downloader while it still has work.
 */
#include "engine/net/downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/support/frame_pump.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/trace_recorder.h"

using pv::DownloadError;
using pv::Downloader;
using pv::DownloadUnit;
using namespace pvtest;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as stored. A file that can't be opened reads as an empty string, so
// comparing with non-empty text also proves that the file exists.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
// The unnamed stream closes at the end of the statement, so the content is on disk before the
// caller goes on. An existing file is replaced, but a missing folder is not created.
void writeAll(const fs::path& p, const std::string& s) {
  std::ofstream(p, std::ios::binary) << s;
}

// The downloader is declared after the server, the recorder and the folder, so it is destroyed
// before them and can still trace and clean up its temporary files.
class DownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dl = std::make_unique<Downloader>();
    // Limits of one second let the hanging cases fail quickly; the waits in the tests are chosen
    // to be longer than this.
    dl->setConnectionTimeout(1);
    dl->setTimeout(1);
    dl->onSuccess = [this](const DownloadUnit& u) { successes.push_back(u); };
    dl->onError = [this](const DownloadUnit& u, DownloadError e, const std::string& msg) {
      errors.push_back({u, e, msg});
    };
    // Keeps just the latest byte count, whichever unit it came from, so with several units it
    // tells that data is arriving but not for whom.
    dl->onProgress = [this](const DownloadUnit&, int64_t got, int64_t) { lastProgress = got; };
  }
  size_t ended() const { return successes.size() + errors.size(); }

  struct Error {
    DownloadUnit unit;
    DownloadError code;
    std::string message;
  };
  HttpServer server;
  TraceRecorder trace;
  TempDir dir;
  std::unique_ptr<Downloader> dl;
  std::vector<DownloadUnit> successes;
  std::vector<Error> errors;
  int64_t lastProgress = 0;
};

TEST_F(DownloaderTest, StoresTheFileUnderItsNameAndTraces) {
  std::string picture(100000, '\0');
  // Multiplying by 7 and keeping the low byte runs through all 256 values before repeating (i = 37
  // gives 259, stored as 3). Zero bytes and line-end bytes are among them, so text handling or a
  // stop at a zero would show.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7);
  server.set("/pic.png", {HttpServer::Mode::Reply, 200, picture});
  fs::path target = dir.file("sub/exitImage.png");  // folder made on demand
  writeAll(dir.file("old.png"), "x");
  DownloadUnit u{server.url("/pic.png"), target.string(), "exitLoader"};
  dl->downloadFiles({u}, "batch");
  // Starting a batch must return before it reports anything; callbacks wait for the pump.
  EXPECT_EQ(ended(), 0u);
  ASSERT_TRUE(pumpUntil([&] { return ended() == 1; }));
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes[0].customId, "exitLoader");
  EXPECT_EQ(successes[0].storagePath, target.string());
  EXPECT_EQ(readAll(target), picture);
  EXPECT_EQ(lastProgress, static_cast<int64_t>(picture.size()));
  // The listing includes folders and has no extra name, so the temporary file is gone and the
  // unrelated old.png was left alone.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"old.png", "sub", "sub/exitImage.png"}));

  auto start = trace.of("download"), done = trace.of("download_done");
  ASSERT_EQ(start.size(), 1u);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(start[0].f["url"], u.srcUrl);
  EXPECT_EQ(start[0].f["path"], u.storagePath);
  EXPECT_EQ(start[0].f["id"], "exitLoader");
  EXPECT_EQ(done[0].f["id"], "exitLoader");
  EXPECT_EQ(done[0].f["ok"], "true");
  EXPECT_EQ(dl->pendingCount(), 0u);
}

// Whatever goes wrong, the final name holds either nothing or the earlier
// complete file, and no temporary file is left behind.
TEST_F(DownloaderTest, FailedDownloadsLeaveNoPartialFile) {
  std::string body(3000, 'n');
  // The limit is 2999 bytes, one less than the full body. The shorter bodies of 100 and 1000 bytes
  // stay below it, so those cases fail for their own reason and not for size.
  dl->setMaxFileSize(body.size() - 1);
  server.set("/404", {HttpServer::Mode::Reply, 404, "missing"});
  server.set("/500", {HttpServer::Mode::Reply, 500, body.substr(0, 100)});
  server.set("/short", {HttpServer::Mode::CutShort, 200, body.substr(0, 100)});
  server.set("/hang", {HttpServer::Mode::Hang, 200, ""});
  server.set("/trickle", {HttpServer::Mode::Trickle, 200, body.substr(0, 1000)});
  server.set("/big", {HttpServer::Mode::Reply, 200, body});
  // Without an announced length the excess can be noticed only by counting the bytes as they
  // arrive.
  server.set("/big-nolen", {HttpServer::Mode::NoLength, 200, body});
  struct Case {
    std::string url;
    DownloadError code;
  } cases[] = {
      {server.url("/404"), DownloadError::HttpStatus},
      {server.url("/500"), DownloadError::HttpStatus},
      {server.url("/short"), DownloadError::Network},
      {server.url("/hang"), DownloadError::Network},
      {server.url("/trickle"), DownloadError::Network},
      {"http://127.0.0.1:" + std::to_string(refusedPort()) + "/p", DownloadError::Network},
      {server.url("/big"), DownloadError::TooLarge},
      {server.url("/big-nolen"), DownloadError::TooLarge},
      {"file:///etc/hostname", DownloadError::BadUrl},
  };
  const size_t n = std::size(cases);
  // The first pass expects an empty folder at the end, the second expects the earlier files
  // unchanged.
  for (bool earlierFile : {false, true}) {
    SCOPED_TRACE(earlierFile ? "over earlier files" : "no earlier files");
    // Both lists must be emptied for the second pass: ended() would otherwise already equal n and
    // the wait would return before a single new outcome.
    errors.clear();
    successes.clear();
    trace.events.clear();
    std::vector<DownloadUnit> units;
    std::vector<std::string> expected;
    for (size_t i = 0; i < n; ++i) {
      std::string name = "pic" + std::to_string(i) + ".png";
      fs::remove(dir.file(name));
      if (earlierFile) {
        writeAll(dir.file(name), "earlier complete picture");
        expected.push_back(name);
      }
      // The id is the case's index, because errors arrive in order of failure, not in the order of
      // the table.
      units.push_back({cases[i].url, dir.file(name), std::to_string(i)});
    }
    // The folder listing is compared in sorted order. With ten or more cases the loop order would
    // differ from it, as pic10.png sorts before pic2.png.
    std::sort(expected.begin(), expected.end());
    // One batch: the time-outs run side by side.
    dl->downloadFiles(units, "b");
    ASSERT_TRUE(pumpUntil([&] { return ended() == n; }));
    EXPECT_TRUE(successes.empty());
    for (const Error& e : errors) {
      const Case& c = cases[std::stoul(e.unit.customId)];
      EXPECT_EQ(e.code, c.code) << c.url << ": " << e.message;
      EXPECT_FALSE(e.message.empty());
    }
    EXPECT_EQ(dir.entries(), expected);
    for (const std::string& name : expected) EXPECT_EQ(readAll(dir.file(name)), "earlier complete picture");
    auto done = trace.of("download_done");
    ASSERT_EQ(done.size(), n);
    for (auto& d : done) EXPECT_EQ(d.f["ok"], "false");
  }
}

TEST_F(DownloaderTest, ARedirectToAnotherHostIsNotFollowed) {
  server.set("/pic.png", {HttpServer::Mode::Reply, 200, "picture"});
  server.redirect("/here", "/pic.png");
  // This leads to the same server and port under another name, so only the host name can be the
  // reason for the refusal.
  server.redirect("/away", "http://localhost:" + std::to_string(server.port()) + "/pic.png");
  dl->downloadFiles({{server.url("/here"), dir.file("here.png"), "a"}, {server.url("/away"), dir.file("away.png"), "b"}},
                    "batch");
  pumpUntil([&] { return ended() == 2; }, 5);
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(readAll(dir.file("here.png")), "picture");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, DownloadError::Network);
  EXPECT_EQ(errors[0].message, "redirected to another host: localhost");
  EXPECT_FALSE(fs::exists(dir.file("away.png")));
  // The one hit comes from /here; /away was refused before its target was asked.
  EXPECT_EQ(server.hits("/pic.png"), 1);
}

// One unit's failure must not stop the others. The empty address counts as an error of its own and
// is still traced with both a start and an end.
TEST_F(DownloaderTest, BatchReportsEachUnit) {
  server.set("/a", {HttpServer::Mode::Reply, 200, "AAA"});
  server.set("/b", {HttpServer::Mode::Reply, 404, ""});
  dl->downloadFiles({{server.url("/a"), dir.file("a.png"), "one"},
                     {server.url("/b"), dir.file("b.png"), "two"},
                     {"", dir.file("c.png"), "three"}},
                    "batch");
  ASSERT_TRUE(pumpUntil([&] { return ended() == 3; }));
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes[0].customId, "one");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.png"});
  EXPECT_EQ(trace.of("download").size(), 3u);
  EXPECT_EQ(trace.of("download_done").size(), 3u);
}

TEST_F(DownloaderTest, SettingsMadeRightAfterStartingApply) {
  // The game sets the time-out just after starting its batch.
  server.set("/hang", {HttpServer::Mode::Hang, 200, ""});
  // Zero means no total limit, so the transfer starts without one and has to pick up the value set
  // after the start.
  dl->setTimeout(0);
  dl->downloadFiles({{server.url("/hang"), dir.file("h.png"), "h"}}, "b");
  dl->setTimeout(1);
  EXPECT_TRUE(pumpUntil([&] { return ended() == 1; }, 4));
}

TEST_F(DownloaderTest, StalledDownloadsEndEvenWithoutATotalTimeOut) {
  // As the game runs it: every download has limits that end it.
  EXPECT_GT(Downloader().getTimeout(), 0);
  // Asks a newly built Downloader, since SetUp has already changed the time-out of the fixture's
  // own.
  EXPECT_GT(Downloader().getLowSpeedTime(), 0);
  server.set("/hang", {HttpServer::Mode::Hang, 200, ""});
  server.set("/drip", {HttpServer::Mode::Drip, 200, std::string(1000, 'd')});
  dl->setTimeout(0);
  // With the total limit off, this ends a transfer that stays below 100 bytes per second for one
  // second. It has to catch the slow body as well as the silent server.
  dl->setLowSpeedLimit(100, 1);
  dl->downloadFiles({{server.url("/hang"), dir.file("h.png"), "h"}, {server.url("/drip"), dir.file("d.png"), "d"}}, "b");
  ASSERT_TRUE(pumpUntil([&] { return ended() == 2; }, 5));
  ASSERT_EQ(errors.size(), 2u);
  for (const auto& e : errors) EXPECT_EQ(e.code, DownloadError::Network) << e.message;
  EXPECT_TRUE(dir.entries().empty());
  EXPECT_EQ(trace.of("download_done").size(), 2u);
}

TEST_F(DownloaderTest, DestroyWithDownloadsInFlight) {
  server.set("/trickle", {HttpServer::Mode::Trickle, 200, std::string(8000, 't')});
  server.set("/hang", {HttpServer::Mode::Hang, 200, ""});
  fs::path a = dir.file("a.png"), b = dir.file("b.png");
  writeAll(b, "earlier");
  dl->downloadFiles({{server.url("/trickle"), a.string(), "a"}, {server.url("/hang"), b.string(), "b"}}, "x");
  // Wait until part of the body sits in a temporary file.
  ASSERT_TRUE(pumpUntil([&] { return lastProgress > 0 && server.hits("/hang") == 1; }));
  EXPECT_EQ(dir.entries().size(), 3u);  // a's temp, b's temp, b
  // Destroying the downloader drops both transfers without a callback, yet each still gets its
  // download_done line with ok=false and its temporary file is removed.
  dl.reset();
  // Pumps past the one-second time-out, so a transfer that had outlived the downloader would
  // report here.
  pumpFor(1.5);
  EXPECT_EQ(ended(), 0u);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"b.png"});
  EXPECT_EQ(readAll(b), "earlier");
  auto done = trace.of("download_done");
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].f["ok"], "false");
  EXPECT_EQ(done[1].f["ok"], "false");
}

TEST_F(DownloaderTest, DestroyFromInsideACallback) {
  server.set("/hang", {HttpServer::Mode::Hang, 200, ""});
  fs::path h = dir.file("h.png");
  int calls = 0;
  // Counts before the reset, because the downloader owns this very function object and may free it
  // during the reset.
  dl->onError = [&](const DownloadUnit&, DownloadError, const std::string&) {
    ++calls;
    dl.reset();
  };
  dl->onSuccess = [&](const DownloadUnit&) { ++calls; };
  // Two errors ready in one poll, one transfer running.
  dl->downloadFiles({{"ftp://a/", dir.file("a.png"), "a"},
                     {"ftp://b/", dir.file("b.png"), "b"},
                     {server.url("/hang"), h.string(), "h"}},
                    "x");
  ASSERT_TRUE(pumpUntil([&] { return dl == nullptr; }));
  pumpFor(1.5);
  // The second error was ready in the same poll but must be dropped once its downloader is gone,
  // and so must the running transfer.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(dir.entries().empty());
}

TEST_F(DownloaderTest, CallbacksRunInsidePollOnTheCallingThread) {
  server.set("/a", {HttpServer::Mode::Reply, 200, "A"});
  std::thread::id tid;
  bool inPoll = false;
  dl->onSuccess = [&](const DownloadUnit&) {
    tid = std::this_thread::get_id();
    inPoll = pv::net::insidePoll();
    // An empty unit is enough here: it only makes ended() count.
    successes.push_back({});
  };
  dl->downloadFiles({{server.url("/a"), dir.file("a.png"), "a"}}, "x");
  // Gives the answer time to arrive without a pump; it must still not be delivered.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(ended(), 0u);
  ASSERT_TRUE(pumpUntil([&] { return ended() == 1; }));
  EXPECT_EQ(tid, std::this_thread::get_id());
  EXPECT_TRUE(inPoll);
}

}  // namespace
