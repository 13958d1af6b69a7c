// The grown-up check in the game: every link stops at it; scripts pass it by
// holding its button, or leave it by Back, as a player would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bridge/grown_up_check.h"
#include "tests/support/game_run.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrivacy = "https://www.harbingale.com/privacy-policy";

// The privacy modal of the start-up popup (touches pass from 10.4 s), its link tapped at 12 s.
const std::string kToTheCheck =
    "at 11 tap @privacyBtn\n"
    "at 12 tap @modal/link\n";

// xdg-open and xdg-mime stand-ins first on PATH: the opener writes down each link
// it is given, the query answers that the desktop has no handler for market links.
class GrownUpCheckGame : public ::testing::Test {
 protected:
  void SetUp() override {
    oldPath_ = getenv("PATH") ? getenv("PATH") : "";
    write("xdg-open", "printf '%s|' \"$#\" \"$@\" >> '" + opened() + "'\necho >> '" + opened() + "'");
    write("xdg-mime", "exit 0");
    setenv("PATH", (bin_.path() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("PV_LINKS");
  }
  void write(const std::string& name, const std::string& body) {
    std::ofstream(bin_.file(name)) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(bin_.file(name), fs::perms::owner_all);
  }
  std::string opened() const { return bin_.file("opened.txt"); }
  // What the opener was given, one line per start ("1|link|"); waits a little for
  // `expect` starts, as the opener runs on its own after the game has ended.
  std::vector<std::string> openedLinks(size_t expect) {
    std::vector<std::string> lines;
    // A deadline for the opener's start, generous for a loaded machine.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      lines.clear();
      std::ifstream in(opened());
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      if (lines.size() >= expect || std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return lines;
  }

  pvtest::TempDir bin_, data_;
  std::string oldPath_;
};

std::vector<std::string> states(const pvtest::Trace& t) {
  std::vector<std::string> out;
  for (const pvtest::TraceLine* l : t.all("gate")) out.push_back(l->str("state") + " " + l->str("url"));
  return out;
}

TEST_F(GrownUpCheckGame, HoldPassesBackAndLettingGoDoNot) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> args;
    std::vector<std::string> gate;    // "state link" in order
    std::vector<std::string> opened;  // what the desktop's opener got
    bool linksOffSetting = false;
  };
  const std::string shown = std::string("shown ") + kPrivacy, passed = std::string("passed ") + kPrivacy,
                    refused = std::string("refused ") + kPrivacy;
  const std::string store = "market://search?q=pub:Harbingale";
  const std::vector<Case> cases = {
      {"held 3 s, links handed on", kToTheCheck + "at 12.5 down @grownUpCheck/hold\nat 16 up\n",
       {"--open-links"}, {shown, passed}, {std::string("1|") + kPrivacy + "|"}},
      {"held 3 s, headless keeps it", kToTheCheck + "at 12.5 down @grownUpCheck/hold\nat 16 up\n",
       {}, {shown, passed}, {}},
      {"let go after 2 s, then Back", kToTheCheck + "at 12.5 down @grownUpCheck/hold\nat 14.5 up\nat 15 tap @grownUpCheck/back\n",
       {"--open-links"}, {shown, refused}, {}},
      {"slid off the button", kToTheCheck + "at 12.5 down @grownUpCheck/hold\nat 13 move 480 60\nat 16 up\n",
       {"--open-links"}, {shown}, {}},
      {"held twice: starts again", kToTheCheck + "at 12.5 down @grownUpCheck/hold\nat 14.5 up\nat 15 down @grownUpCheck/hold\nat 19 up\n",
       {"--open-links"}, {shown, passed}, {std::string("1|") + kPrivacy + "|"}},
      {"the back key", kToTheCheck + "at 12.5 key back\n", {"--open-links"}, {shown, refused}, {}},
      {"links off", kToTheCheck, {"--open-links", "--no-links"}, {}, {}},
      {"links off by the setting", kToTheCheck, {"--open-links"}, {}, {}, true},
      {"a store link without a handler: the web page",
       "at 11 tap @moreGames\nat 11.5 down @grownUpCheck/hold\nat 15 up\n", {"--open-links"},
       {"shown " + store, "passed " + store}, {"1|https://play.google.com/store/search?q=pub:Harbingale|"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(opened());
    if (c.linksOffSetting) setenv("PV_LINKS", "off", 1);
    pvtest::RunResult r = pvtest::runGame(c.script + "at 20 quit\n", c.args, data_.path());
    unsetenv("PV_LINKS");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    // The game's request is traced at the tap whatever happens next.
    ASSERT_FALSE(r.trace.all("url").empty());
    EXPECT_EQ(states(r.trace), c.gate);
    EXPECT_EQ(openedLinks(c.opened.size()), c.opened);
    // A pass comes when the button has been held for 3 s, not when it is let go.
    for (const pvtest::TraceLine* p : r.trace.where("gate", "state", "passed")) {
      const pvtest::TraceLine* down = nullptr;
      for (const pvtest::TraceLine* t : r.trace.where("touch", "phase", "began"))
        if (t->t < p->t) down = t;
      ASSERT_NE(down, nullptr);
      EXPECT_NEAR(p->t - down->t, 3.0, 1e-6);
    }
  }
}

TEST_F(GrownUpCheckGame, NothingUnderTheCheckReacts) {
  pvtest::RunResult r = pvtest::runGame(kToTheCheck +
                                            "at 12.5 tap @playBtn\n"
                                            "at 13 key back\n"   // closes the check only
                                            "at 15 expect-scene MainMenu\n"
                                            "quit\n",
                                        {}, data_.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  auto began = r.trace.where("touch", "phase", "began");
  ASSERT_EQ(began.size(), 3u);
  EXPECT_TRUE(began[2]->boolean("claimed"));  // the check took the tap on play
  EXPECT_TRUE(r.trace.where("anim", "name", "exitIn").empty()) << "the back key reached the exit popup";
  EXPECT_EQ(states(r.trace).back(), std::string("refused ") + kPrivacy);
}

TEST_F(GrownUpCheckGame, ALinkTheDesktopCannotOpenBringsTheCheckBackToSaySo) {
  struct Case {
    const char* what;
    std::string opener;   // the xdg-open stand-in's body; empty: there is none
    std::string script;   // from the main menu to a held check
    std::string link;
  };
  const std::string held = "at 12.5 down @grownUpCheck/hold\nat 16 up\n";
  const std::string store = "market://search?q=pub:Harbingale";
  const std::vector<Case> cases = {
      {"the opener fails", "exit 3", kToTheCheck + held, kPrivacy},
      {"no opener at all", "", kToTheCheck + held, kPrivacy},
      {"a store link: no handler, and the web page fails too", "exit 4",
       "at 11 tap @moreGames\nat 11.5 down @grownUpCheck/hold\nat 15 up\n", store},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(bin_.file("xdg-open"));
    if (!c.opener.empty()) write("xdg-open", c.opener);
    // Only the stand-ins on PATH: a real opener elsewhere must not be found.
    setenv("PATH", bin_.path().c_str(), 1);
    pvtest::RunResult r =
        pvtest::runGame(c.script + "at 17 tap @grownUpCheck/ok\nat 18 tap @privacyBtn\nat 20 quit\n", {"--open-links"},
                        data_.path());
    setenv("PATH", (bin_.path() + ":" + oldPath_).c_str(), 1);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(states(r.trace), (std::vector<std::string>{"shown " + c.link, "passed " + c.link, "failed " + c.link}));
    // The card was there to be closed by OK, and then the game took touches again.
    auto began = r.trace.where("touch", "phase", "began");
    ASSERT_GE(began.size(), 3u);
    EXPECT_TRUE(r.trace.where("missing", "kind", "node").empty());
    bool logged = false;
    for (const pvtest::TraceLine* l : r.trace.all("log"))
      logged = logged || l->str("text").find("grown-up check: the desktop could not open") != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

TEST(GrownUpCheckWords, NameWhereTheLinkGoesNotTheLink) {
  struct Case {
    const char* url;
    const char* words;
  } cases[] = {
      {"https://www.harbingale.com/privacy-policy", "the privacy policy page"},
      {"market://search?q=pub:Harbingale", "more games from Harbingale"},
      {"https://play.google.com/store/search?q=pub:Harbingale", "more games from Harbingale"},
      {"market://details?id=com.harbingale.bakery", "this game in the app store"},
      {"https://play.google.com/store/apps/details?id=com.harbingale.bakery", "this game in the app store"},
      {"https://example.org/", "a web page outside the game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    GrownUpCheck::Destination d = GrownUpCheck::destinationOf(c.url);
    EXPECT_STREQ(GrownUpCheck::wordsFor(d), c.words);
    EXPECT_NE(std::string(GrownUpCheck::pictureFor(d)).find("grownUp/to"), std::string::npos);
  }
}

}  // namespace
