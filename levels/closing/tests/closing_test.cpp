// Level 10 end to end: the game runs headless from --level 10 with the level's
// autoplay playthrough (and variations of it), and the level's sounds, animations
// and picture changes are read back from the trace, task by task and on time.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay_tour.h"
#include "tests/support/game_run.h"
#include "tests/support/level_playthrough.h"

namespace {

using pvtest::insertBefore;
using pvtest::Task;
using pvtest::Trace;
using pvtest::TraceLine;
using pvtest::expectNothingMissing;
using pvtest::expectTasks;

constexpr const char* kCamera = "tap @capture";

std::string playthroughBefore(const std::string& marker) { return pvtest::playthroughBefore(10, marker); }
std::string playthrough() { return playthroughBefore("# the camera on the end card"); }

pvtest::RunResult play(const std::string& script, const std::string& data, std::vector<std::string> args = {}) {
  args.insert(args.begin(), {"--level", "10"});
  return pvtest::runGame(script + "\nafter 0.5 quit\n", args, data);
}

pvtest::RunResult play(const std::string& script) {
  pvtest::TempDir data;
  return play(script, data.path());
}

// The level's own events, without the girl's idle loop, which runs through every task.
std::vector<pvtest::Seen> levelEvents(const Trace& trace) {
  std::vector<pvtest::Seen> all = pvtest::levelEvents(
      trace, {"GamePlaySceneSeventh",
              {{"gamePlayScene7.csb", "scene"}, {"girlSkeleton7thScene.csb", "girl"}, {"pump.csb", "pump"}},
              {{"tag0", "board"}, {"horn", "horn"}}});
  std::erase_if(all, [](const pvtest::Seen& s) { return s.what == "girl cycleMove" || s.what == "girl anim1"; });
  return all;
}

const std::string kShop = "fx sounds/closing-shop/";
const std::string kVoice = kShop + "speaking/";
const std::string kSelection = "fx sounds/selection.mp3";
const std::string kPopup = "fx sounds/popup-come.mp3";
const std::string kScrub = kShop + "cleaning-with-sponge.mp3";

Task board(int colour) {
  return {"5 board " + std::to_string(colour),
          {{kShop + "board-colour-change.mp3", 0}, {"board tags/" + std::to_string(colour) + ".png", 0}}};
}
Task horn(int colour) {
  return {"16 horn " + std::to_string(colour),
          {{kShop + "horn-colour-n-apply.mp3", 0}, {"horn horn/" + std::to_string(colour) + ".png", 0}}};
}
Task wrongKey(int key) {
  return {"key " + std::to_string(key) + " rejected",
          {{kSelection, 0}, {"scene lockRejected" + std::to_string(key), 0}, {"stop all", 1}}};
}
// One drag of the sponge: a scrub sound on each of `scrubs`, counted in moves over the
// bicycle since the grab (one a frame), and the bicycle clean on move `clean` (0: not yet).
Task sponge(std::vector<int> scrubs, int clean = 0) {
  Task t = {"14 sponge", {{kSelection, 0}, {"scene @840", 0}, {kVoice + "cleaning-with-sponge.mp3", 0}}};
  for (int n : scrubs) t.beats.push_back({kScrub, n / 30.0, 0.07});
  if (clean) {
    t.name = "14 sponge until clean";
    t.beats.push_back({"stop all", clean / 30.0, 0.07});
    t.beats.push_back({"fx sounds/completion.mp3", clean / 30.0, 0.07});
    t.beats.push_back({"scene~ hornBtn", clean / 30.0 + 1.5, 0.07});
  }
  return t;
}
// Let go short of clean: it slides home and asks again half a second later.
Task spongeLetGo() { return {"sponge let go", {{"stop all", 0}, {"scene~ spongeBtn", 0.5}}}; }

// The whole day as the playthrough plays it.
std::vector<Task> levelTasks() {
  return {
      {"created", {{"scene @0", -1}, {"girl @0", -1}, {"pump @0", -1}}},
      {"opening", {{kVoice + "start.mp3", 0}, {"fx sounds/hair-style/speaking/start.mp3", 0}, {"scene~ lampBtn", 3}}},
      {"1 lamp button",
       {{kSelection, 0}, {"scene lampCome", 0}, {kVoice + "switch-off-lights.mp3", 0}, {"stop all", 1}}},
      {"2 lamp 0", {{kShop + "button-turn-off.mp3", 0}, {"stop all", 1}}},
      {"3 lamp 1",
       {{kShop + "button-turn-off.mp3", 0}, {"scene lampOut", 1.75}, {"stop all", 3.08}, {"scene~ tagBtn", 3.08}}},
      {"4 board button", {{"scene @215", 0}, {kPopup, 0}}},
      board(4),
      board(3),
      {"6 board tick", {{kPopup, 0}}},
      {"7 sign", {{kShop + "horn-colour-n-apply.mp3", 0}, {"stop all", 1}, {"scene~ lockBtn", 1}}},
      {"8 lock button",
       {{kSelection, 0}, {"scene lockCome", 0}, {kPopup, 0}, {"stop all", 1}, {kShop + "correct key-finding.mp3", 1}}},
      wrongKey(0),
      {"9 right key",
       {{kVoice + "when-find-right-key.mp3", 0}, {"scene lockWorking", 0}, {"stop all", 2.85}, {"scene lockBack", 2.85},
        {"scene~ pumpBtn", 4.18}}},
      {"12 pump button", {{"scene pumpCome", 0}, {kVoice + "air-pump-used.mp3", 0}, {"stop all", 1}}},
      {"13 pump",
       {{kSelection, 0}, {"scene pumpWorking", 0}, {kShop + "gas-pump.mp3", 1}, {"pump fillingAir", 1},
        {"girl airFilling", 1}, {"stop all", 3}, {"scene~ spongeBtn", 3}}},
      // The dirt starts at opacity 120: 110 steps take it to 10, the next one finds it clean.
      sponge({30, 60, 90}, 111),
      {"15 horn button", {{"scene @880", 0}, {kPopup, 0}, {kVoice + "cycle-horn-changed (1).mp3", 0}}},
      horn(5),
      {"17 horn tick",
       {{kPopup, 0}, {"fx sounds/popUp/popups (1).mp3", 1}, {"scene lastPopUpCome", 1}, {"scene lastPopUpBack", 5.75},
        {"fx sounds/when-finalized.mp3", 5.75}, {"scene endGamePopupCome", 6.75}}},
  };
}

std::vector<Task> tasksThrough(const std::string& last) { return pvtest::tasksThrough(levelTasks(), last); }

const Task kPhoto = {"photo", {{"stop all", 0}, {"fx sounds/camera.mp3", 0}}};

std::vector<std::string> scenes(const Trace& trace) {
  std::vector<std::string> out;
  for (const TraceLine* l : trace.all("scene")) out.push_back(l->str("name"));
  return out;
}

TEST(Level10, PlaythroughEndsInThePhotoSceneWhoseReplayStartsTheDayAgain) {
  pvtest::TempDir data;
  auto r = play(playthrough() + kCamera + R"(
after 2 expect-scene GamePlaySceneSnapShot
tap 84 220                      # replay
after 5 expect-scene GamePlaySceneSeventh
)",
                data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectNothingMissing(r.trace);

  // The replayed level is a new scene of the same class: its events start again from its creation.
  const TraceLine* snap = r.trace.first("scene", "name", "GamePlaySceneSnapShot");
  ASSERT_NE(snap, nullptr);
  std::vector<pvtest::Seen> first, again;
  for (const pvtest::Seen& s : levelEvents(r.trace))
    (again.empty() && (first.empty() || s.what != "scene @0") ? first : again).push_back(s);
  std::vector<Task> tasks = levelTasks();
  tasks.push_back(kPhoto);
  expectTasks(first, tasks);
  expectTasks(again, tasksThrough("opening"));

  const TraceLine* capture = r.trace.first("capture");
  ASSERT_NE(capture, nullptr);
  EXPECT_TRUE(capture->boolean("ok"));
  EXPECT_EQ(capture->t, snap->t) << "the photo scene comes as soon as the picture is taken";
  EXPECT_TRUE(std::filesystem::is_regular_file(data.file("GalleryImageName.png")));
  EXPECT_EQ(scenes(r.trace), (std::vector<std::string>{"GamePlaySceneSeventh", "GamePlaySceneSnapShot",
                                                       "GamePlaySceneSeventh"}));

  // The level's keys, written as its layer is made.
  bool currScene = false, styleVal = false;
  for (const TraceLine* l : r.trace.all("kv")) {
    if (l->t > 0.1) break;
    currScene = currScene || (l->str("key") == "currScene" && l->integer("value") == 0);
    styleVal = styleVal || (l->str("key") == "styleVal" && l->integer("value") == 2);
  }
  EXPECT_TRUE(currScene && styleVal);

  // The girl's idle loop: the bicycle at 2 s, her look at 6.5 s, every 11.16 s.
  std::vector<double> cycle;
  for (const TraceLine* l : r.trace.where("anim", "timeline", "girlSkeleton7thScene.csb"))
    if (l->str("name") == "cycleMove" && l->t < snap->t) cycle.push_back(l->t);
  ASSERT_GE(cycle.size(), 3u);
  EXPECT_NEAR(cycle[0], 2, pvtest::kFrameTolerance);
  EXPECT_NEAR(cycle[1] - cycle[0], 11.16, pvtest::kFrameTolerance);
}

TEST(Level10, WrongKeysAreTurnedAwayAndOfferedAgainASecondLater) {
  auto r = play(playthroughBefore("# 10.") + R"(
after 1.5 tap @lockGrid/key1
after 0.5 tap @lockGrid/key2    # too soon: the keys are not offered yet
after 1 tap @lockGrid/key0
after 1.5 tap @lockGrid/key1
after 1.5 tap @lockGrid/key2
after 5 quit
)");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectNothingMissing(r.trace);
  std::vector<Task> tasks = tasksThrough("9 right key");
  tasks.erase(tasks.end() - 2);  // the playthrough's own wrong key
  insertBefore(tasks, "9 right key", {wrongKey(1), wrongKey(0), wrongKey(1)});
  expectTasks(levelEvents(r.trace), tasks);
}

TEST(Level10, ColoursChangeAsOftenAsThePlayerLikesUntilTheTick) {
  {
    auto r = play(playthroughBefore("# 5.") + R"(
after 1 tap @grid/0
after 0.5 tap @grid/5
after 0.5 tap @grid/5
after 0.5 tap @grid/2
after 0.5 tap @grid/tickbtb
after 0.5 tap @grid/1           # closed now
after 1 quit
)");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    std::vector<Task> tasks = tasksThrough("6 board tick");
    tasks.erase(tasks.end() - 3, tasks.end() - 1);  // the playthrough's own two
    insertBefore(tasks, "6 board tick", {board(0), board(5), board(5), board(2)});
    expectTasks(levelEvents(r.trace), tasks);
  }
  {
    auto r = play(playthroughBefore("# 16.") + R"(
after 1 tap @grid2/2
after 0.5 tap @grid2/0
after 0.5 tap @grid2/4
after 0.5 tap @grid2/tickbtb
after 0.3 tap @grid2/1          # closed now
after 8 quit
)");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    std::vector<Task> tasks = levelTasks();
    tasks.erase(tasks.end() - 2);  // the playthrough's own horn
    insertBefore(tasks, "17 horn tick", {horn(2), horn(0), horn(4)});
    expectTasks(levelEvents(r.trace), tasks);
  }
  {
    // No colour chosen: the board keeps the scene file's picture.
    auto r = play(playthroughBefore("# 5.") + "after 1 tap @grid/tickbtb\nafter 1.5 tap @close\nafter 1 quit\n");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.trace.first("texture"), nullptr);
    EXPECT_NE(r.trace.first("effect", "file", "sounds/closing-shop/horn-colour-n-apply.mp3"), nullptr);
  }
}

TEST(Level10, TheSpongeCountsOnlyOverTheBicycleAndKeepsCountingAcrossDrags) {
  auto r = play(playthroughBefore("# 14.") + R"(
after 3.5 drag @btn4 480 500    # over the shop: nothing is cleaned
after 1 rub @btn4 @rectCycle moves 45
after 1 rub @btn4 @rectCycle moves 70
after 2 quit
)");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectNothingMissing(r.trace);
  std::vector<Task> tasks = tasksThrough("13 pump");
  // Counted moves: none in the drag, 46 in the first rub, then on from 47: the
  // second rub's 14th move is the 60th, its 65th the 111th, which finds it clean.
  tasks.insert(tasks.end(), {sponge({}), spongeLetGo(), sponge({30}), spongeLetGo(), sponge({14, 44}, 65)});
  expectTasks(levelEvents(r.trace), tasks);
  // Each grab found the sponge back home: every grab of @btn4 began at its scene-file place.
  const double pumped = r.trace.timeOf("anim", "name", "pumpWorking");
  int grabs = 0;
  for (const TraceLine* l : r.trace.where("touch", "phase", "began")) {
    if (l->t <= pumped) continue;  // the pump's own tap too
    EXPECT_NEAR(l->number("y"), 167.31, 0.5);
    ++grabs;
  }
  EXPECT_EQ(grabs, 3);
}

// The RGB of a screenshot's pixel at design point (x, y) (the run's frame is 960 x 640).
SDL_Color pixelAt(const std::string& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  EXPECT_NE(raw, nullptr) << png;
  if (!raw) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  Uint32 v = static_cast<Uint32*>(s->pixels)[(640 - y) * (s->pitch / 4) + x];
  SDL_Color c{};
  SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
  SDL_FreeSurface(s);
  return c;
}

TEST(Level10, AFailedCaptureGivesTheLevelBack) {
  pvtest::TempDir data, shots;
  // The writable folder cannot take the file: a folder sits in its place.
  std::filesystem::create_directory(data.file("GalleryImageName.png"));
  const std::string open = shots.file("open.png"), after = shots.file("after.png");
  auto r = play(playthroughBefore("# 5.") + "after 1 " + kCamera + R"(   # with the board's colours open
after 1 shot )" + after + R"(
tap @grid/1                     # the colours are still there and take the touch
after 0.5 tap @grid/tickbtb
)" + "after 1.5 tap @close\n" +
                    R"(after 1.5 tap @btn2
after 1.5 tap @lockGrid/key0
after 1.5 tap @lockGrid/key2
after 4.5 tap @btn3
after 1.5 tap @pump
after 3.5 rub @btn4 @rectCycle moves 115
after 2 tap @btn5
after 1 tap @grid2/5
after 1 tap @grid2/tickbtb
after 8.5 )" + kCamera + R"(    # on the end card: it fails too
after 1 expect-scene GamePlaySceneSeventh
tap 380.2 95.12                 # next, on the card, still works
after 1 expect-scene GamePlaySceneMakeUp
)",
                data.path(), {"--frame-size", "960x640"});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectNothingMissing(r.trace);

  std::vector<const TraceLine*> captures = r.trace.all("capture");
  ASSERT_EQ(captures.size(), 2u);
  for (const TraceLine* c : captures) EXPECT_FALSE(c->boolean("ok"));
  EXPECT_EQ(r.trace.first("scene", "name", "GamePlaySceneSnapShot"), nullptr);

  std::vector<Task> tasks = tasksThrough("4 board button");
  tasks.push_back(kPhoto);
  tasks.push_back(board(1));
  std::vector<Task> rest = levelTasks();
  rest.erase(rest.begin(), rest.begin() + 8);  // from the board's tick on
  tasks.insert(tasks.end(), rest.begin(), rest.end());
  tasks.push_back(kPhoto);
  tasks.push_back({"next", {{"stop all", 0}}});
  expectTasks(levelEvents(r.trace), tasks);

  // The panel the camera hid is back, with its orange cell where it was.
  SDL_Color c = pixelAt(after, 445, 320);
  EXPECT_EQ(c.r, 0xff);
  EXPECT_EQ(c.g, 0xa0);
  EXPECT_EQ(c.b, 0x40);
}

TEST(Level10, NextLeadsToLevelThreeAndHomeCancelsWhatIsPending) {
  {
    auto r = play("at 4 tap 210 580\nafter 1 expect-scene GamePlaySceneMakeUp\n");
    ASSERT_EQ(r.status, 0) << r.stderrText;
  }
  {
    // Home just after the lamp button: the first lamp's hand and gate never come.
    auto r = play(playthroughBefore("# 2, 3.") + "after 0.5 tap 57.5 580\nafter 2 expect-scene GamePlaySceneSelection\n");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    std::vector<Task> tasks = tasksThrough("1 lamp button");
    tasks.back().beats.back() = {"stop all", 0.5, 0.07};  // the home leave's
    tasks.push_back({"home", {{kSelection, 0}}});
    expectTasks(levelEvents(r.trace), tasks);
  }
}

TEST(Level10, TheTourEndsOnThePhoto) {
  // The tour's last part: from the level map straight to level 10, then its playthrough.
  const std::string tour = joinTour({
      {"menus", "autoplay/tour.txt",
       "at 12.5 expect-scene MainMenu\nafter 1.5 tap @playBtn\nafter 4 expect-scene GamePlaySceneSelection\n"
       "tap @bg/Button_9\n",
       false},
      {"level10", "autoplay/level10.txt", pvtest::sourceText("assets/autoplay/level10.txt"), true,
       "GamePlaySceneSeventh"},
  });
  pvtest::TempDir data, shots;
  auto r = pvtest::runGame(tour, {"--shots", shots.path()}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectNothingMissing(r.trace);
  std::vector<std::string> seen = scenes(r.trace);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "GamePlaySceneSnapShot");
  const TraceLine* quit = r.trace.first("quit");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->integer("code"), 0);
  bool endShot = false;
  for (const auto& e : std::filesystem::directory_iterator(shots.path()))
    endShot = endShot || e.path().filename().string().ends_with("-end.png");
  EXPECT_TRUE(endShot);
}

}  // namespace
