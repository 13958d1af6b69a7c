// The game under a seeded stream of random input, from the launch and from every
// level: each run ends normally with no sanitizer report, the same seed gives the
// same trace, and afterwards the back key and the home button still work.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/level_table.h"
#include "tests/support/game_run.h"

namespace {

using pvtest::RunResult;

// Events a run plays; `make soak` plays many more seeds (scripts/soak).
constexpr int kEvents = 250;

struct Start {
  std::string name;
  std::vector<std::string> args;
  int seed;
};

std::vector<Start> starts() {
  std::vector<Start> s = {{"launch", {}, 11}};
  for (unsigned level = 1; level <= levelCount(); ++level) s.push_back({"level " + std::to_string(level), {"--level", std::to_string(level)}, 100 + level});
  return s;
}

// The part of the script both runs share: the monkey, then time for the screen to settle.
std::string stream(long long seed, int events = kEvents) {
  return "at 1 monkey " + std::to_string(seed) + " " + std::to_string(events) + "\n";
}

// What the run's `monkey` line says: events played and left.
std::pair<long long, long long> progress(const pvtest::Trace& t) {
  const pvtest::TraceLine* m = t.first("monkey");
  return m ? std::make_pair(m->integer("played"), m->integer("left")) : std::make_pair(-1LL, -1LL);
}

// Where the stream left the game: the scene, and whether its exit popup is open.
struct Ending {
  std::string scene;
  bool hasExit = false;  // the scene made an exit popup
  bool exitOpen = false;
};

Ending endingOf(const pvtest::Trace& t) {
  Ending e;
  // A scene makes its exit popup in the frame it starts in, just before its scene
  // event (screens) or just after it (levels).
  long long sceneFrame = -1;
  std::vector<long long> popupFrames;
  for (const pvtest::TraceLine& l : t.lines()) {
    if (l.ev == "anim_pause" && l.str("timeline").rfind("exitMenu", 0) == 0) popupFrames.push_back(l.f);
    if (l.ev == "scene") {
      e.scene = l.str("name");
      sceneFrame = l.f;
      e.exitOpen = false;
    } else if (l.ev == "anim" && (l.str("name") == "exitIn" || l.str("name") == "exitOut")) {
      e.exitOpen = l.str("name") == "exitIn";
    }
  }
  e.hasExit = std::find(popupFrames.begin(), popupFrames.end(), sceneFrame) != popupFrames.end();
  return e;
}

bool isLevel(const std::string& scene) {
  for (unsigned i = 0; i < levelCount(); ++i)
    if (scene == levelAt(i).className) return true;
  return false;
}

void expectCleanEnd(const RunResult& r) {
  EXPECT_EQ(r.status, 0) << r.stderrText.substr(0, 3000);
  EXPECT_THAT(r.stderrText, ::testing::Not(::testing::HasSubstr("Sanitizer")));
  EXPECT_THAT(r.stderrText, ::testing::Not(::testing::HasSubstr("runtime error")));
}

TEST(Monkey, EveryStartSurvivesAStreamAndStaysInTheGame) {
  for (const Start& s : starts()) {
    SCOPED_TRACE(s.name + ", seed " + std::to_string(s.seed));
    std::vector<std::string> args = s.args;
    args.insert(args.end(), {"--seed", std::to_string(s.seed)});
    pvtest::TempDir dataA, dataB;
    RunResult a = pvtest::runGame(stream(s.seed) + "after 8 quit\n", args, dataA.path());
    expectCleanEnd(a);
    auto [played, left] = progress(a.trace);
    if (a.trace.first("log", "text", "exit popup: quit")) {
      // A tap found the exit popup's "yes": the game ended by itself, and again the same way.
      RunResult again = pvtest::runGame(stream(s.seed) + "after 8 quit\n", args, dataB.path());
      EXPECT_EQ(again.trace.text(), a.trace.text());
      // Started again, as a player would, the stream goes on with what it had left
      // (a stream of its own, seeded from the first), until every event is played.
      long long total = played;
      for (int restart = 1; left > 0 && restart <= 50; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        std::vector<std::string> again = s.args;
        again.insert(again.end(), {"--seed", std::to_string(s.seed)});
        RunResult r = pvtest::runGame(stream(s.seed * 1000 + restart, static_cast<int>(left)) + "after 8 quit\n", again,
                                      dataA.path());
        expectCleanEnd(r);
        auto [p, l] = progress(r.trace);
        ASSERT_GE(p, 0) << "the run says how far its stream got";
        EXPECT_EQ(p + l, left);
        total += p;
        left = l;
      }
      EXPECT_EQ(total, kEvents) << "every event of the stream was played";
      continue;
    }
    EXPECT_EQ(played, kEvents);
    EXPECT_EQ(left, 0);
    Ending end = endingOf(a.trace);
    ASSERT_FALSE(end.scene.empty());

    // The same stream again, then the probe: the back key toggles the exit popup,
    // and from a level or the selection the home button leads out.
    std::string probe = "after 8 key back\n";
    if (end.hasExit && !end.exitOpen) probe += "after 1.5 key back\n";  // it opened: close it again
    std::string to;
    if (isLevel(end.scene)) to = "GamePlaySceneSelection";
    if (end.scene == "GamePlaySceneSelection") to = "MainMenu";
    if (!to.empty()) probe += "after 3.5 tap @home\nafter 2 expect-scene " + to + "\n";
    RunResult b = pvtest::runGame(stream(s.seed) + probe + "after 1 quit\n", args, dataB.path());
    expectCleanEnd(b);

    // Same seed, same trace: the first run is the second up to its quit.
    const auto& la = a.trace.lines();
    const auto& lb = b.trace.lines();
    ASSERT_GT(lb.size(), la.size());
    for (size_t i = 0; i + 1 < la.size(); ++i) ASSERT_EQ(la[i].dump(), lb[i].dump()) << "line " << i;

    // The back key reached the exit popup of a scene that has one.
    if (end.hasExit) {
      bool toggled = false;
      for (size_t i = la.size() - 1; i < lb.size(); ++i)
        toggled |= lb[i].ev == "anim" && (lb[i].str("name") == "exitIn" || lb[i].str("name") == "exitOut");
      EXPECT_TRUE(toggled) << "the back key did nothing in " << end.scene;
    }
  }
}

}  // namespace
