// Level 6 end to end: the game runs headless from --level 6 with the level's
// autoplay playthrough and the scripts of this folder, and the level's sounds and
// animations are read back from the trace, in order and with the delays of their
// chains.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/level_playthrough.h"

namespace {

using pvtest::Beat;
using pvtest::Task;
using pvtest::Trace;
using pvtest::TraceLine;

// The playthrough ends with the level-complete popup's next button, which leaves the level.
constexpr const char* kLeaveByNext = "tap @levelUpMenu/bg/next";
std::string playthrough() { return pvtest::playthroughBefore(6, kLeaveByNext); }

pvtest::RunResult play(const std::string& script) { return pvtest::playLevel(6, script); }

std::vector<pvtest::Seen> levelEvents(const Trace& trace) {
  return pvtest::levelEvents(trace, {.sceneClass = "GamePlaySceneThird",
                                     .timelines = {{"gamePlayScene3.csb", "scene"},
                                                   {"scene3Part2.csb", "picking"},
                                                   {"girlSkeleton2ndScene.csb", "girl"}},
                                     .pictures = {}});
}

const std::string kVoices = "fx sounds/arranging-items/speaking/";
std::string voice(int n) { return kVoices + std::to_string(n) + ".mp3"; }
const std::string kDragged = "fx sounds/items-picking/items-dragged.mp3";
const std::string kShelfPick = "fx sounds/arranging-items/customer-pick-item.mp3";
const std::string kDone = "fx sounds/completion.mp3";
const std::string kCheer = "girl completionTask";
const std::string kIdle = "girl~ anim1";

// The stages as the Part's tables have them: what a grab and a drop make happen.
struct Fruit {
  const char* name;
  int voice;
  std::vector<Beat> then;  // after the idle beat: the next fruit, or the picking view
};
struct Goods {
  const char* name;
  int heldFrame;
  int voice;
  std::vector<Beat> then;  // 3.5 s after the drop and on
};
struct Shelved {
  int voice;
  std::vector<Beat> then;  // 3 s after the drop and on
};

std::vector<Task> levelTasks() {
  const Fruit fruits[] = {
      {"strawberry", 0, {{"scene lemonCome", 3.5}}},
      {"lemon", 1, {{"scene peachCome", 3.5}}},
      {"peach", 2,
       {{"scene back", 3.5}, {"scene popupCome", 4.5}, {"fx sounds/popUp/popups (3).mp3", 4.5},
        {"scene 2ndPartCome", 8}, {"picking~ strawberryAnim", 9}}},
  };
  const Goods goods[] = {
      {"strawberry", 0, 3, {{"picking~ orangeAnim", 3.5}}},
      {"orange", 120, 4, {{"picking~ pinapleAnim", 3.5}}},
      {"pineApple", 230, 5, {{"picking bgMove", 3.5}, {"picking~ lemonAnim", 6}}},
      {"lemon", 390, 6, {{"picking~ cabbageAnim", 3.5}}},
      {"cabbage", 500, 7, {{"picking~ shalgamAnim", 3.5}}},
      {"shalgam", 600, 0, {}},
  };
  const Shelved shelved[] = {
      {1, {}}, {2, {}}, {3, {}}, {4, {{"scene 2ndCabinet", 3}}},
      {5, {}}, {6, {}}, {7, {}}, {0, {{"scene 3rdCabinet", 3}}},
      {1, {}}, {2, {}}, {3, {}}, {4, {{"fx sounds/congratulation2.mp3", 5}}},
  };

  std::vector<Task> tasks = {{"opening", {{"scene @0", -1}, {"girl @0", -1},
                                          {"fx sounds/arranging-items/speaking/start.mp3", 0}, {kIdle, 0}}}};
  for (const Fruit& f : fruits) {
    std::string n = f.name;
    tasks.push_back({n + " spoiled grabbed", {{kDragged, 0}, {"scene " + n + "BinOpen", 0}}});
    Task land{n + " spoiled lands", {{voice(f.voice), 0}, {"scene " + n + "Put", 0}, {"scene " + n + "BinClose", 1},
                                     {kDone, 1.5}, {kCheer, 1.5}, {kIdle, 2.5}}};
    land.beats.insert(land.beats.end(), f.then.begin(), f.then.end());
    tasks.push_back(land);
  }
  for (const Goods& g : goods) {
    std::string n = g.name;
    tasks.push_back({n + " picked", {{kDragged, 0}, {"picking @" + std::to_string(g.heldFrame), 0}}});
    Task land{n + " in the trolley", {{voice(g.voice), 0}, {"picking " + n + "Working", 0}, {kDone, 1.5},
                                      {kCheer, 1.5}, {kIdle, 2.5}}};
    land.beats.insert(land.beats.end(), g.then.begin(), g.then.end());
    tasks.push_back(land);
  }
  for (size_t i = 0; i < std::size(shelved); ++i) {
    std::string n = "shelf " + std::to_string(i + 1);
    tasks.push_back({n + " grabbed", {{kShelfPick, 0}}});
    Task land{n + " lands", {{voice(shelved[i].voice), 0}, {kDone, 1}, {kCheer, 1}, {kIdle, 2}}};
    land.beats.insert(land.beats.end(), shelved[i].then.begin(), shelved[i].then.end());
    tasks.push_back(land);
  }
  return tasks;
}

// The popup for level 6 comes 5 s after the twelfth item lands.
void expectPopupAfterLastDrop(const Trace& trace) {
  const TraceLine* last = nullptr;
  for (const TraceLine* l : trace.where("effect", "file", "sounds/arranging-items/speaking/4.mp3")) last = l;
  ASSERT_NE(last, nullptr);
  pvtest::expectPopupAt(trace, 6, last->t + 5);
}

TEST(Level6, PlaythroughReachesThePopupWithEveryTaskInOrder) {
  auto r = play(playthrough());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  pvtest::expectNothingMissing(r.trace);
  pvtest::expectTasks(levelEvents(r.trace), levelTasks());
  expectPopupAfterLastDrop(r.trace);
}

// A grab let go short of its target: the grab's beats, then what the miss restarts
// 0.5 s after the release (the release comes 0.53 s after the grab).
Task missed(const std::string& what, std::vector<Beat> beats) { return {what + " missed", std::move(beats)}; }

TEST(Level6, MissedDropsSlideHomeAndCanBeTriedAgain) {
  const std::string script = pvtest::sourceText("levels/stocking/tests/failures.txt");
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  pvtest::expectNothingMissing(r.trace);

  std::vector<Task> tasks = levelTasks();
  // The lid opens at the grab and closes again; the fruit shakes again (not traced).
  const Task fruit = missed("strawberry", {{kDragged, 0}, {"scene strawberryBinOpen", 0},
                                           {"scene strawberryBinClose", 1.03}});
  // The held frame while carried; the item's loop again once it is home.
  const Task goods = missed("strawberries", {{kDragged, 0}, {"picking @0", 0}, {"picking~ strawberryAnim", 1.03}});
  const Task shelf = missed("shelf", {{kShelfPick, 0}});
  pvtest::insertBefore(tasks, "strawberry spoiled grabbed", {fruit, fruit});
  pvtest::insertBefore(tasks, "strawberry picked", {goods});
  pvtest::insertBefore(tasks, "shelf 1 grabbed", {shelf});
  pvtest::insertBefore(tasks, "shelf 6 grabbed", {shelf});
  pvtest::expectTasks(levelEvents(r.trace), tasks);
  expectPopupAfterLastDrop(r.trace);

  // Every item came back to its home in the scene file, not to where it was grabbed:
  // the beans had risen 200 pixels to the right of theirs. The fruit and the trolley
  // items bob again by then.
  const std::vector<pvtest::Probe> probes = pvtest::probesIn(script);
  ASSERT_EQ(probes.size(), 5u);
  pvtest::expectProbes(r.trace, probes, 0.5, 10.5);
}

TEST(Level6, TouchesOutOfTurnDoNothing) {
  const std::string script = R"(
at 4 drag @bg/applePiecePlacedW @bg/applePiecePlaced          # a later stage's item
after 0.3 drag @part2/bg/strawberry0 @part2/rect              # the picking view is not in yet
after 0.3 drag @bg/peachSpoil @peachBinFront                  # another fruit's turn
at 7 drag @bg/strawberrySpoil @strawberryBinFront
after 0.5 drag @bg/strawberrySpoil @strawberryBinFront        # already in its bin
after 0.5 drag @bg/lemonSpoil @lemonBinFront                  # comes 3.5 s after the strawberry
after 2.5 drag @bg/lemonSpoil @lemonBinFront
after 4 drag @bg/peachSpoil @peachBinFront
after 5 drag @part2/bg/strawberry0 @part2/rect                # the view comes 8 s after the peach
after 3.5 drag @part2/bg/orange0 @part2/rect                  # the strawberries' turn
after 0.5 drag @part2/bg/strawberry0 @part2/rect
after 1 drag @part2/bg/strawberry0 @part2/rect                # already in the trolley
after 3 drag @part2/bg/orange0 @part2/rect
after 4 drag @part2/bg/pineApple0 @part2/rect
after 6.5 drag @part2/bg/Sprite_22_0 @part2/rect
after 4 drag @part2/bg/cabbage @part2/rect
after 4 drag @part2/bg/Sprite_19_0 @part2/rect
after 4.5 drag @bg/nashpatiPiecePlacedW @bg/nashpatiPiecePlaced   # the apple's turn
after 0.5 drag @bg/applePiecePlacedW @bg/applePiecePlaced
after 0.5 drag @bg/applePiecePlacedW @bg/applePiecePlaced     # already on its shelf
after 3 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  pvtest::expectNothingMissing(r.trace);
  const std::vector<pvtest::Seen> seen = levelEvents(r.trace);
  pvtest::expectTasks(seen, pvtest::tasksThrough(levelTasks(), "shelf 1 lands"));
  // Every touch reached the level (the touch gate was open), and those out of turn
  // (the commented ones) found nothing to do: nothing was grabbed or dropped by them.
  auto grabOrDrop = [](const std::string& what) {
    return what == kDragged || what == kShelfPick || what.rfind(kVoices, 0) == 0;
  };
  std::vector<const TraceLine*> began = r.trace.where("touch", "phase", "began");
  std::vector<bool> outOfTurn;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);)
    if (pvtest::isTouchCommand(line)) outOfTurn.push_back(line.find('#') != std::string::npos);
  ASSERT_EQ(began.size(), outOfTurn.size());
  for (size_t i = 0; i < began.size(); ++i) {
    EXPECT_TRUE(began[i]->boolean("claimed")) << began[i]->dump();
    if (!outOfTurn[i]) continue;
    for (const pvtest::Seen& s : seen)
      if (s.t >= began[i]->t && s.t < began[i]->t + 0.6 && grabOrDrop(s.what))
        ADD_FAILURE() << "touch " << i << " made \"" << s.what << "\"";
  }
}

TEST(Level6, NextLeavesForLevel7AtAnyTime) {
  struct Case {
    const char* when;
    std::string before;    // the playthrough so far
    const char* notAfter;  // the animation the level would have played next, or null
  } cases[] = {
      {"while the first fruit waits", "at 3.4 expect-scene GamePlaySceneThird", nullptr},
      {"while a fruit's chain runs", pvtest::playthroughBefore(6, "# 2."), "lemonCome"},
      {"in the picking view", pvtest::playthroughBefore(6, "# 5."), "orangeAnim"},
      {"before the second cabinet comes", pvtest::playthroughBefore(6, "# 14."), "2ndCabinet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    auto r = play(c.before + "\nafter 0.5 tap 57 385\nafter 4 expect-scene GamePlaySceneFourth\n");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const TraceLine* tap = nullptr;
    for (const TraceLine* l : r.trace.where("touch", "phase", "began")) tap = l;
    ASSERT_NE(tap, nullptr);
    const TraceLine* stop = nullptr;
    for (const TraceLine* l : r.trace.all("effects_stop_all"))
      if (l->t >= tap->t - 1e-6 && !stop) stop = l;
    ASSERT_NE(stop, nullptr) << "the next leave stops the effects";
    EXPECT_NEAR(stop->t, tap->t, 1e-6);
    EXPECT_NEAR(r.trace.timeOf("scene", "name", "GamePlaySceneFourth"), tap->t, 1e-6);
    // No click, and what the level had pending never comes, not even during the fade.
    for (const TraceLine* l : r.trace.where("effect", "file", "sounds/selection.mp3")) ADD_FAILURE() << l->dump();
    if (!c.notAfter) continue;
    for (const TraceLine* l : r.trace.where("anim", "name", c.notAfter)) EXPECT_LT(l->t, tap->t) << l->dump();
  }
}

}  // namespace
