/*
 * Runs pv::openURL and pv::handOnURL against small shell scripts that stand in for the desktop's
 * programs, and reads back from files what those scripts were given. A link has to get past the
 * settings and the gate before a program is started. That program runs outside this process, so
 * positive checks pump until its file appears and negative ones pump for a while first. The
 * settings are static and outlive a test, so the fixture sets them up and puts them back.
 */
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
    // The arguments go to a .tmp file that is then renamed, so args.txt appears only when
    // complete; received() waits for mere existence and could otherwise read half of it.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '"
                          << out.string() << ".tmp' '" << out.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    pv::UrlOpener::setOpenerProgram(script.string());
    // The desktop here has a handler for market links.
    pv::UrlOpener::setHandlerQueryProgram(standIn("query.sh", "echo store.desktop"));
  }
  // What a test leaves in these statics would leak into the next one. A gate may also be a lambda
  // that refers to the test's locals, which are gone by now.
  void TearDown() override {
    pv::UrlOpener::setEnabled(false);
    pv::UrlOpener::setLinksOff(false);
    pv::UrlOpener::setGate({});
    pv::UrlOpener::setOpenerProgram("xdg-open");
    pv::UrlOpener::setHandlerQueryProgram("xdg-mime");
  }
  std::string standIn(const std::string& name, const std::string& body) {
    fs::path p = dir.file(name);
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
  }
  // The arguments the stand-in saw, waiting a bounded time for it to run.
  std::vector<std::string> received() {
    // Removing the file afterwards makes the next call wait for a fresh one, so a loop can open
    // several links in turn.
    pumpUntil([&] { return fs::exists(out); }, 60);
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
    // The first line is the argument count. Had the tricky link been split at its space, that
    // count would be greater than 1.
    EXPECT_EQ(received(), (std::vector<std::string>{"1", url}));
  }
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(UrlOpenerTest, RefusesOtherSchemes) {
  pv::UrlOpener::setEnabled(true);
  for (std::string url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", "-h", "--help",
                          "example.org", "http:/x", "https://", "market:", "http://a/\nrm", ""}) {
    SCOPED_TRACE(url);
    // Cleared in each round so that the count of 1 below belongs to this link alone.
    trace.events.clear();
    EXPECT_FALSE(pv::openURL(url));
    EXPECT_EQ(trace.of("url").size(), 1u);  // still traced and logged
  }
  pumpFor(0.3);
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(UrlOpenerTest, GateAndLinksOffStandBeforeTheOpener) {
  pv::UrlOpener::setEnabled(true);
  std::vector<std::string> asked;
  pv::UrlOpener::setGate([&](const std::string& url) { asked.push_back(url); });
  EXPECT_FALSE(pv::openURL("https://example.org/a"));
  EXPECT_EQ(asked, (std::vector<std::string>{"https://example.org/a"}));
  pv::UrlOpener::setLinksOff(true);
  EXPECT_FALSE(pv::openURL("https://example.org/b"));
  EXPECT_EQ(asked.size(), 1u);  // links off: not even the check is asked
  EXPECT_EQ(trace.of("url").size(), 2u);
  pumpFor(0.3);
  EXPECT_FALSE(fs::exists(out));
  // What the check lets through goes on; off or disabled, nothing does.
  pv::UrlOpener::setLinksOff(false);
  // The gate is still installed: openURL stops there, while handOnURL goes past it to the opener.
  ASSERT_TRUE(pv::handOnURL("https://example.org/c"));
  EXPECT_EQ(received(), (std::vector<std::string>{"1", "https://example.org/c"}));
  pv::UrlOpener::setEnabled(false);
  EXPECT_FALSE(pv::handOnURL("https://example.org/d"));
}

// The scheme matches in any letter case, with or without the two slashes, and the query is carried
// over unchanged. An empty result means there is no page to offer.
TEST(StoreWebPage, SameAppOrSearchOnTheWeb) {
  const std::pair<std::string, std::string> cases[] = {
      {"market://details?id=com.example.app", "https://play.google.com/store/apps/details?id=com.example.app"},
      {"MARKET://details?id=a.b&hl=en", "https://play.google.com/store/apps/details?id=a.b&hl=en"},
      {"market://search?q=pub:Harbingale", "https://play.google.com/store/search?q=pub:Harbingale"},
      {"market:details?id=x", "https://play.google.com/store/apps/details?id=x"},
      {"market://details?", ""},
      {"market://apps/collection", ""},
      {"market://details?id=a\nb", ""},
      {"https://example.org/details?id=x", ""},
  };
  for (const auto& [market, web] : cases) EXPECT_EQ(pv::UrlOpener::storeWebPage(market), web) << market;
}

// Market links: the desktop's handler is asked first; without one, or when the
// opener fails on the market link, the store's web page opens instead.
TEST_F(UrlOpenerTest, MarketLinksFallBackToTheStoresWebPage) {
  // The opened list holds, in order, each link the opener must have been given, failed attempts
  // included.
  struct Case {
    const char* what;
    std::string query;     // the handler query's script
    bool marketFails;      // the opener exits 1 on market links
    std::vector<std::string> opened;
  };
  const std::string market = "market://details?id=com.example.app";
  const std::string web = "https://play.google.com/store/apps/details?id=com.example.app";
  const std::vector<Case> cases = {
      {"a handler", "echo store.desktop", false, {market}},
      {"no handler", "exit 0", false, {web}},
      {"the query fails", "echo store.desktop; exit 1", false, {web}},
      {"the opener fails on it", "echo store.desktop", true, {market, web}},
      {"no query program", "", false, {web}},
  };
  pv::UrlOpener::setEnabled(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path opened = dir.file("opened.txt");
    fs::remove(opened);
    // The script appends the link before it can exit 1, so a failed attempt is recorded too: that
    // row yields the market link, then the web page.
    pv::UrlOpener::setOpenerProgram(standIn("open.sh", "echo \"$1\" >> '" + opened.string() + "'\n" +
                                                           (c.marketFails ? "case \"$1\" in market:*) exit 1;; esac" : "")));
    pv::UrlOpener::setHandlerQueryProgram(c.query.empty() ? dir.file("no-such-query") : standIn("q.sh", c.query));
    EXPECT_TRUE(pv::openURL(market));
    auto lines = [&] {
      std::ifstream in(opened);
      std::vector<std::string> l;
      for (std::string s; std::getline(in, s);) l.push_back(s);
      return l;
    };
    pumpUntil([&] { return lines().size() >= c.opened.size(); }, 60);
    // Enough lines is not yet the end: waiting for the net loop to go idle gives a wrong extra
    // link time to show up, such as the web page after a handled market link.
    pumpUntil([] { return !pv::net::busy(); }, 60);
    EXPECT_EQ(lines(), c.opened);
  }
}

TEST_F(UrlOpenerTest, MissingOpenerIsReported) {
  pv::UrlOpener::setEnabled(true);
  pv::UrlOpener::setOpenerProgram(dir.file("no-such-opener"));
  // A missing query program only leads to the web page, but a missing opener makes the call itself
  // return false.
  EXPECT_FALSE(pv::openURL("https://example.org/"));
}

}  // namespace
