#include "engine/net/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/net/net_loop.h"
#include "tests/support/frame_pump.h"
#include "tests/support/temp_dir.h"
#include "tests/support/trace_recorder.h"

using namespace pvtest;
namespace fs = std::filesystem;

namespace {

// A stand-in opener that records how many arguments it got and what they were.
class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script = dir.file("opener.sh");
    out = dir.file("args.txt");
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '"
                          << out.string() << ".tmp' '" << out.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    pv::UrlOpener::setOpenerProgram(script.string());
  }
  void TearDown() override {
    pv::UrlOpener::setEnabled(false);
    pv::UrlOpener::setOpenerProgram("xdg-open");
  }
  // The arguments the stand-in saw, waiting a bounded time for it to run.
  std::vector<std::string> received() {
    pumpUntil([&] { return fs::exists(out); }, 5);
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    fs::remove(out);
    return lines;
  }
  TempDir dir;
  fs::path script, out;
  TraceRecorder trace;
};

TEST_F(UrlOpenerTest, OffByDefaultButTraced) {
  EXPECT_FALSE(pv::UrlOpener::isEnabled());
  EXPECT_FALSE(pv::openURL("https://example.org/privacy"));
  auto ev = trace.of("url");
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].f["url"], "https://example.org/privacy");
  pumpFor(0.3);
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(UrlOpenerTest, HandsTheLinkOnAsOneArgument) {
  pv::UrlOpener::setEnabled(true);
  fs::path marker = dir.file("pwned");
  // Shell syntax in a link must stay text.
  std::string tricky = "https://example.org/a b?x=1&y=$(touch " + marker.string() + ");`touch " +
                       marker.string() + "` 'q\"";
  for (std::string url : {std::string("http://example.org/"), std::string("market://details?id=com.example.app"),
                          std::string("HTTPS://example.org/x"), tricky}) {
    SCOPED_TRACE(url);
    ASSERT_TRUE(pv::openURL(url));
    EXPECT_EQ(received(), (std::vector<std::string>{"1", url}));
  }
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(UrlOpenerTest, RefusesOtherSchemes) {
  pv::UrlOpener::setEnabled(true);
  for (std::string url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", "-h", "--help",
                          "example.org", "http:/x", "https://", "market:", "http://a/\nrm", ""}) {
    SCOPED_TRACE(url);
    trace.events.clear();
    EXPECT_FALSE(pv::openURL(url));
    EXPECT_EQ(trace.of("url").size(), 1u);  // still traced and logged
  }
  pumpFor(0.3);
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(UrlOpenerTest, MissingOpenerIsReported) {
  pv::UrlOpener::setEnabled(true);
  pv::UrlOpener::setOpenerProgram(dir.file("no-such-opener"));
  EXPECT_FALSE(pv::openURL("https://example.org/"));
}

}  // namespace
