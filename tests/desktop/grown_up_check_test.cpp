// The grown-up check in the game: every link stops at it; scripts pass it by
// tapping the digits its `gate` "shown" line gives, or leave it by Back, as a
// player would. A seeded run shows the same digits each time: a first run up to
// the check reads them, a second one taps them.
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

// The digits of every challenge shown by a run of `script` (ended a second later).
std::vector<std::string> challenges(const std::string& script, const std::vector<std::string>& args = {}) {
  pvtest::TempDir data;
  pvtest::RunResult r = pvtest::runGame(script + "after 1 quit\n", args, data.path());
  EXPECT_EQ(r.status, 0) << r.stderrText;
  std::vector<std::string> out;
  for (const pvtest::TraceLine* l : r.trace.where("gate", "state", "shown")) out.push_back(l->str("digits"));
  return out;
}

// Script lines tapping `digits` on the keypad, the first at `at`, a third of a second apart.
std::string tapDigits(const std::string& digits, double at) {
  std::string s;
  for (char d : digits) {
    s += "at " + std::to_string(at) + " tap @grownUpCheck/digit" + d + "\n";
    at += 0.3;
  }
  return s;
}

// The script up to the check, then the digits of its last challenge tapped from `at`.
std::string passing(const std::string& toCheck, double at) {
  std::vector<std::string> shown = challenges(toCheck);
  EXPECT_FALSE(shown.empty());
  return toCheck + tapDigits(shown.empty() ? "" : shown.back(), at);
}

std::vector<std::string> states(const pvtest::Trace& t) {
  std::vector<std::string> out;
  for (const pvtest::TraceLine* l : t.all("gate")) out.push_back(l->str("state") + " " + l->str("url"));
  return out;
}

TEST_F(GrownUpCheckGame, TheDigitsInOrderPassBackAndHoldingDoNot) {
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
  const std::string toStore = "at 11 tap @moreGames\n";
  const std::string digits = challenges(kToTheCheck).at(0);
  // A key held for five seconds is one digit, the first of the challenge's.
  const std::string held = kToTheCheck + "at 12.5 down @grownUpCheck/digit" + digits[0] + "\nat 17.5 up\n";
  const std::string wrong = std::string(1, digits[0] == '9' ? '0' : digits[0] + 1);
  const std::string afterWrong = kToTheCheck + tapDigits(wrong, 12.5);
  const std::vector<Case> cases = {
      {"tapped, links handed on", passing(kToTheCheck, 12.5), {"--open-links"}, {shown, passed},
       {std::string("1|") + kPrivacy + "|"}},
      {"tapped, headless keeps it", passing(kToTheCheck, 12.5), {}, {shown, passed}, {}},
      {"a wrong digit: a fresh challenge, which passes", passing(afterWrong, 13), {"--open-links"},
       {shown, shown, passed}, {std::string("1|") + kPrivacy + "|"}},
      {"the first digit held", held, {"--open-links"}, {shown}, {}},
      {"the back key", kToTheCheck + "at 12.5 key back\n", {"--open-links"}, {shown, refused}, {}},
      {"links off", kToTheCheck, {"--open-links", "--no-links"}, {}, {}},
      {"links off by the setting", kToTheCheck, {"--open-links"}, {}, {}, true},
      {"a store link without a handler: the web page", passing(toStore, 11.5), {"--open-links"},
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
    // Every challenge is three digits; a pass comes as the last one is touched.
    for (const pvtest::TraceLine* l : r.trace.where("gate", "state", "shown"))
      EXPECT_EQ(l->str("digits").find_first_not_of("0123456789"), std::string::npos) << l->dump();
    for (const pvtest::TraceLine* p : r.trace.where("gate", "state", "passed")) {
      const pvtest::TraceLine* down = nullptr;
      for (const pvtest::TraceLine* t : r.trace.where("touch", "phase", "began"))
        if (t->t <= p->t) down = t;
      ASSERT_NE(down, nullptr);
      EXPECT_EQ(down->t, p->t);
    }
  }
}

TEST_F(GrownUpCheckGame, AfterAWrongDigitTheOldDigitsPassNothing) {
  const std::string digits = challenges(kToTheCheck).at(0);
  const std::string wrong = std::string(1, digits[0] == '9' ? '0' : digits[0] + 1);
  pvtest::RunResult r = pvtest::runGame(kToTheCheck + tapDigits(wrong, 12.5) + tapDigits(digits, 13) +
                                            "at 14.5 tap @grownUpCheck/back\nquit\n",
                                        {}, data_.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  // Each wrong digit brings a fresh challenge; none of them passed.
  EXPECT_GE(r.trace.where("gate", "state", "shown").size(), 2u);
  EXPECT_TRUE(r.trace.where("gate", "state", "passed").empty());
  EXPECT_EQ(states(r.trace).back(), std::string("refused ") + kPrivacy);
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
  const std::string store = "market://search?q=pub:Harbingale";
  const std::vector<Case> cases = {
      {"the opener fails", "exit 3", passing(kToTheCheck, 12.5), kPrivacy},
      {"no opener at all", "", passing(kToTheCheck, 12.5), kPrivacy},
      {"a store link: no handler, and the web page fails too", "exit 4", passing("at 11 tap @moreGames\n", 11.5),
       store},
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
