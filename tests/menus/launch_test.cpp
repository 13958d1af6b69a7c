// The game binary from launch to the main menu, with and without a promotion
// server; the autoplay tour; how the tour is put together; the screenshot line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/autoplay_tour.h"
#include "app/level_table.h"
#include "engine/run/script.h"
#include "tests/promo/promo_fixtures.h"
#include "tests/support/game_run.h"
#include "tests/support/http_server.h"

namespace {

using pvtest::RunResult;
using pvtest::TempDir;

// Keeps the trace's order and its repeats, so comparing the result with an exact list also catches
// a scene that was started twice or one that slipped in between.
std::vector<std::string> sceneNames(const pvtest::Trace& t) {
  std::vector<std::string> out;
  for (const auto* l : t.all("scene")) out.push_back(l->str("name"));
  return out;
}

// First scene 0.4 s after it is entered; the splash's 6 s count from the start of its
// fade-in; each switch a 0.5 s fade.
void expectLaunchTiming(const pvtest::Trace& t) {
  // The splash starts at 0.4 and has faded in by 0.9 (0.4 + 0.5). The switch to the menu comes at
  // 6.4 (0.4 + 6) and is done at 6.9. The log line falls 5 s after the splash starts, one second
  // before that switch.
  EXPECT_NEAR(t.timeOf("scene", "name", "Policy"), 0.0, 1e-6);
  EXPECT_NEAR(t.timeOf("scene", "name", "Splash"), 0.4, 1e-6);
  EXPECT_NEAR(t.timeOf("entered", "name", "Splash"), 0.9, 1e-6);
  EXPECT_NEAR(t.timeOf("log", "text", "load next scene crash"), 5.4, 1e-6);
  EXPECT_NEAR(t.timeOf("scene", "name", "MainMenu"), 6.4, 1e-6);
  EXPECT_NEAR(t.timeOf("entered", "name", "MainMenu"), 6.9, 1e-6);
  EXPECT_THAT(sceneNames(t), ::testing::ElementsAre("Policy", "Splash", "MainMenu"));
}

TEST(Launch, ToTheMenuWithoutAPromotionHost) {
  TempDir data;
  // 7.5 s is 0.6 s after the menu's fade-in ends at 6.9, so the run lasts long enough for the
  // times that expectLaunchTiming looks up.
  RunResult r = pvtest::runGame("at 7.5 expect-scene MainMenu\nquit\n", {}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectLaunchTiming(r.trace);
  EXPECT_TRUE(r.trace.all("http").empty());
  // The splash put the promotion keys in their launch state.
  for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"}) {
    bool nulled = false;
    // A NULL written before 0.4 s does not count, because the splash was not running yet. The 1e-6
    // lets a write on the splash's very first frame pass despite rounding.
    for (const auto* l : r.trace.where("kv", "key", key))
      if (l->str("value") == "NULL" && l->t >= 0.4 - 1e-6) nulled = true;
    EXPECT_TRUE(nulled) << key;
  }
  EXPECT_NEAR(r.trace.timeOf("effect", "file", "allPubSounds/harbingale.mp3"), 1.9, 0.04) << "1 s after the fade-in";
}

TEST(Launch, EffectsOffSilenceTheJingleNotTheClock) {
  TempDir data;
  // After the first scene's launch values, before the splash reads the setting.
  RunResult r = pvtest::runGame("at 0.1 kv effectState bool false\nat 7.5 quit\n", {}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectLaunchTiming(r.trace);
  EXPECT_TRUE(r.trace.where("effect", "file", "allPubSounds/harbingale.mp3").empty());
}

TEST(Launch, ToTheMenuOnTimeWhileTheServerDoesNotAnswer) {
  pvtest::HttpServer server;
  pvtest::HttpServer::Route hang{pvtest::HttpServer::Mode::Hang, 200, ""};
  // Both routes have to be in place before the game starts, since the splash asks for them 0.4 s
  // into the run.
  server.set(promotest::kExitPath, hang);
  server.set(promotest::kStartPath, hang);
  TempDir data;
  RunResult r = pvtest::runGame("at 7.5 expect-scene MainMenu\nquit\n", {"--promo-host", server.host()}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectLaunchTiming(r.trace);
  // Both catalogues were asked for by the splash and never answered before the menu.
  EXPECT_NEAR(r.trace.timeOf("http", "url", server.url(promotest::kExitPath)), 0.4, 1e-6);
  EXPECT_NEAR(r.trace.timeOf("http", "url", server.url(promotest::kStartPath)), 0.4, 1e-6);
  EXPECT_TRUE(r.trace.all("http_done").empty());
  // Counted by the server itself, so the request did leave the game and was not merely traced, and
  // the unanswered one was not sent again before the menu.
  EXPECT_EQ(server.hits(promotest::kStartPath), 1);
}

TEST(Autoplay, PlaysFromLaunchThroughLevelOneAndOnWithThePopup) {
  TempDir data, shots;
  RunResult r = pvtest::runGame("", {"--autoplay", "--shots", shots.path()}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<std::string> scenes = sceneNames(r.trace);
  // The menus, then each level of the day that has a playthrough, in a row, then where the
  // last one leads: the first level without a script, or the photo scene after the day's end.
  std::vector<std::string> expected = {"Policy", "Splash", "MainMenu", "GamePlaySceneSelection"};
  bool allPlayed = true;
  for (unsigned level : dayLevels()) {
    expected.push_back(levelAt(level - 1).className);
    if (!std::filesystem::exists(std::string(PV_SOURCE_DIR) + "/assets/autoplay/level" + std::to_string(level) + ".txt")) {
      allPlayed = false;
      break;
    }
  }
  if (allPlayed) expected.push_back("GamePlaySceneSnapShot");
  EXPECT_EQ(scenes, expected);
  EXPECT_FALSE(r.trace.where("log", "text", "touch is working").empty());
  EXPECT_TRUE(r.trace.all("missing").empty()) << r.trace.text();
  // One screenshot before every input, and one at the end.
  size_t inputs = 0;
  for (const auto* l : r.trace.all("touch"))
    if (l->str("phase") == "began") ++inputs;
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(shots.path())) files.push_back(e.path().filename());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.front(), "001-menus-splash.png");
  EXPECT_EQ(files.back().substr(3), "-end.png");
  EXPECT_THAT(files, ::testing::Contains("012-level1-tap-clock.png"));
  size_t keys = 1;  // the exit popup's back key
  EXPECT_EQ(files.size(), inputs + keys + 2) << "the splash's own shot and the last one";
  for (const auto& f : files) {
    std::ifstream in(shots.file(f), std::ios::binary);
    char sig[4] = {};
    in.read(sig, 4);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG") << f;
  }
}

// The day is the table's: from level 1 each level's next, ending at the level that
// ends the day, which leads on to the photo scene.
TEST(Tour, TheDayFollowsTheTableToItsEnd) {
  std::vector<unsigned> day = dayLevels();
  ASSERT_FALSE(day.empty());
  EXPECT_EQ(day.front(), 1u);
  for (size_t i = 0; i + 1 < day.size(); ++i) EXPECT_EQ(nextLevelOf(day[i]), day[i + 1]);
  EXPECT_TRUE(levelAt(day.back() - 1).endsTheDay);
  EXPECT_EQ(day, (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "the day as the game has it";
}

// The engine takes any level number; the game refuses one its table does not have.
TEST(Launch, LevelNumbersComeFromTheTable) {
  const std::string past = std::to_string(levelCount() + 1), last = std::to_string(levelCount());
  TempDir data;
  RunResult r = pvtest::runGame("", {"--level", past}, data.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.stderrText, ::testing::HasSubstr("--level takes a level number from 1 to " + last)) << r.stderrText;
  EXPECT_THAT(r.stderrText, ::testing::HasSubstr("usage: pennyvale")) << r.stderrText;
  TempDir data2;
  RunResult ok = pvtest::runGame("", {"--level", last, "--until", "0.5"}, data2.path());
  ASSERT_EQ(ok.status, 0) << ok.stderrText;
  EXPECT_THAT(sceneNames(ok.trace), ::testing::ElementsAre(levelAt(levelCount() - 1).className));
}

TEST(Autoplay, ScriptWinsOverTheTour) {
  TempDir data, shots;
  RunResult r = pvtest::runGame("at 1 quit\n", {"--autoplay", "--shots", shots.path()}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(std::filesystem::is_empty(shots.path()));
}

// ------------------------------------------------------------------ putting the tour together

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // Drops blank lines and lines that start with '#', so the expected list need not mention
  // headings that joinTour may write. A comment after a command stays, which is why "# wake her"
  // appears in the expected text.
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#') out.push_back(l);
  return out;
}

TEST(Tour, LevelsAreRetimedFromTheTapThatOpenedThemAndShotsComeBeforeInputs) {
  std::vector<TourPart> parts = {
      {"menus", "autoplay/tour.txt", "at 2 screenshot splash.png\nat 5 tap 10 20\nafter 1 drag @a @b over 0.5\n"
                                     "after 1 tap @bg/Button_0\nquit\n", false},
      {"level1", "autoplay/level1.txt", "# a level\nat 7 tap @clock  # wake her\nafter 2 key back\nat 20 tap @next\n", true},
  };
  // Waits are counted from the end of the previous command. Level 1's "at 7" is 8.067 + 7 = 15.067
  // on the tour clock; the tap before it ended at 7.6, which leaves 7.467. The clock tap ends at
  // 15.1 and the key comes at 17.1, so "at 20", or 28.067, becomes 10.967. The first part's own
  // quit is dropped, or the run would end before level 1.
  std::string tour = joinTour(parts);
  // Tour clock: the tap at 5 is done at 5.033; the drag starts 1 s later and is
  // done 0.533 s after; the tap at 7.567 opens level 1, whose time 0 is 8.067.
  EXPECT_THAT(lines(tour), ::testing::ElementsAre(
                               "after 2.000 screenshot 001-menus-splash.png",
                               "after 3.000 screenshot 002-menus-tap-10-20.png", "tap 10 20",
                               "after 1.000 screenshot 003-menus-drag-a-b.png", "drag @a @b over 0.5",
                               "after 1.000 screenshot 004-menus-tap-Button0.png", "tap @bg/Button_0",
                               "after 7.467 screenshot 005-level1-tap-clock.png", "tap @clock  # wake her",
                               "after 2.000 screenshot 006-level1-key-back.png", "key back",
                               "after 10.967 screenshot 007-level1-tap-next.png", "tap @next",
                               "after 7.000 screenshot 008-end.png", "quit"));
  pv::ScriptParseResult parsed = pv::parseScript(tour, "tour");
  EXPECT_TRUE(parsed.ok()) << parsed.error;
}

TEST(Tour, ABadLineIsKeptSoTheRunStopsOnIt) {
  // joinTour reports nothing itself; the misspelt command has to survive into the joined text for
  // the parser to name it.
  std::string tour = joinTour({{"menus", "autoplay/tour.txt", "at 1 tapp 3 4\n", false}});
  pv::ScriptParseResult parsed = pv::parseScript(tour, "autoplay tour");
  ASSERT_FALSE(parsed.ok());
  EXPECT_THAT(parsed.error, ::testing::HasSubstr("unknown command 'tapp'"));
}

TEST(Tour, ShippedPartsParseAndLevelsFollowInOrder) {
  std::string dir = std::string(PV_SOURCE_DIR) + "/assets/autoplay/";
  ASSERT_TRUE(std::filesystem::exists(dir + "tour.txt"));
  for (unsigned level : dayLevels()) {
    std::string file = dir + "level" + std::to_string(level) + ".txt";
    if (!std::filesystem::exists(file)) break;
    pv::ScriptParseResult parsed = pv::loadScript(file);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_FALSE(parsed.commands.empty()) << file;
    EXPECT_TRUE(parsed.commands.back().op == pv::ScriptOp::Tap || parsed.commands.back().op == pv::ScriptOp::Drag)
        << file << " ends with the input that leaves for the next level";
  }
}

TEST(ScreenshotLine, TakesAPlainFileNameOnly) {
  // Dots, dashes and underscores inside a name are fine. A slash anywhere, a leading dot, a
  // missing name or a second word makes the line an error, so a script cannot write outside the
  // shots folder.
  struct Case {
    const char* line;
    bool ok;
  } cases[] = {
      {"screenshot 001-menus.png", true}, {"after 2 screenshot a_b.c-d.png", true},
      {"screenshot", false},              {"screenshot ../up.png", false},
      {"screenshot a/b.png", false},      {"screenshot .hidden.png", false},
      {"screenshot /tmp/x.png", false},   {"screenshot a.png extra", false},
  };
  for (const Case& c : cases) {
    pv::ScriptParseResult r = pv::parseScript(c.line, "s.txt");
    EXPECT_EQ(r.ok(), c.ok) << c.line << ": " << r.error;
    if (c.ok) {
      // The "after 2" in front is part of the same command and does not add one of its own.
      ASSERT_EQ(r.commands.size(), 1u);
      EXPECT_EQ(r.commands[0].op, pv::ScriptOp::Screenshot);
    }
  }
}

TEST(ScreenshotLine, SavesIntoTheShotsFolder) {
  TempDir data, shots;
  // The file name is free text: at 1 s the splash is already up, not the policy scene. Both runs
  // share the data folder, but this one writes its picture elsewhere, so the file looked for at
  // the end comes from the second run.
  RunResult r = pvtest::runGame("at 1 screenshot policy.png\nquit\n", {"--shots", shots.path()}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(std::filesystem::exists(shots.file("policy.png")));
  // Without --shots: "shots" in the writable folder.
  RunResult d = pvtest::runGame("at 1 screenshot policy.png\nquit\n", {}, data.path());
  ASSERT_EQ(d.status, 0) << d.stderrText;
  EXPECT_TRUE(std::filesystem::exists(data.file("shots/policy.png")));
}

}  // namespace
