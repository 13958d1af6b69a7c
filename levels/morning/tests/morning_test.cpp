// Level 1 end to end: the game runs headless from --level 1 with the level's
// autoplay playthrough and the scripts of this folder, and the level's sounds,
// animations and cloth changes are read back from the trace, in order and with
// the delays of their chains.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/level_playthrough.h"

namespace {

using pvtest::insertBefore;
using pvtest::Task;
using pvtest::Trace;
using pvtest::TraceLine;
using pvtest::expectNothingMissing;
using pvtest::expectTasks;
using pvtest::kFrameTolerance;

constexpr double kTolerance = kFrameTolerance;

std::string scriptFile(const std::string& name) { return pvtest::sourceText("levels/morning/tests/" + name); }

// The playthrough is the autoplay tour's part for level 1. It ends with the
// level-complete popup's next button, which leaves the level.
constexpr const char* kLeaveByNext = "tap @levelUpMenu/bg/next";

std::string playthroughBefore(const std::string& marker) { return pvtest::playthroughBefore(1, marker); }

// The playthrough up to the level-complete popup.
std::string playthrough() { return playthroughBefore(kLeaveByNext); }

pvtest::RunResult play(const std::string& script) { return pvtest::playLevel(1, script); }

// The level's own events: "scene"/"girl" the two timelines, "cloth" the tablecloth's picture.
std::vector<pvtest::Seen> levelEvents(const Trace& trace) {
  return pvtest::levelEvents(trace, {"GamePlaySceneFirst",
                                     {{"gamePlayScene1.csb", "scene"}, {"girlSkeleton1stScene.csb", "girl"}},
                                     {{"table_92", "cloth"}}});
}

const std::string kG = "fx sounds/girl-awake-up/";
const std::string kV = kG + "speaking/";
const std::string kDone = "fx sounds/completion.mp3";
const std::string kPopup = "fx sounds/popup-come.mp3";
const std::string kEat = kG + "girl-eating.mp3";
const std::string kFood1 = kV + "while-eating-food1.mp3";
const std::string kFood2 = kV + "while-eating-food2.mp3";
const std::string kLip = "girl lipAnim";
const std::string kIdle = "girl~ anim1";

Task cloth(int cell) { return {"7 cloth " + std::to_string(cell), {{kG + "expressions0.mp3", 0}, {"cloth tableData/" + std::to_string(cell) + ".png", 0}}}; }

// The whole level, task by task, as the playthrough plays it.
std::vector<Task> levelTasks() {
  return {
      {"opening", {{"scene @0", -1}, {"girl @0", -1}, {kV + "start.mp3", 0}, {kIdle, 0},
                   {"fx~ sounds/girl-awake-up/alarm-clock.mp3", 3}, {"scene~ clockaAnim", 3}}},
      {"1 wake up", {{"stop all", 0}, {"scene girlCome", 0}, {kV + "when-girl-wake-up.mp3", 0},
                     {kV + "when-drop-water-on-girl.mp3", 1.33}, {"scene~ basketShower", 1.33}}},
      {"2 shower", {{"scene shower", 0}, {"fx~ sounds/girl-awake-up/water-through-on-face.mp3", 0},
                    {"stop all", 4.75}, {kPopup, 4.75}, {"scene girlAndBtnCome", 4.75},
                    {"scene~ blowerAnim", 5.75}, {kV + "dryer.mp3", 5.75}}},
      {"3 dryer", {{"scene blowerWorking", 0}, {"fx~ sounds/girl-awake-up/dryer.mp3", 0}, {"stop all", 4}, {kLip, 4},
                   {kDone, 4}, {"scene~ plate0Anim", 6}, {kIdle, 6}}},
      {"4 plate 0 grabbed", {{kG + "plates-dragged.mp3", 0}}},
      {"4 plate 0 lands", {{kV + "when-plates-dragged.mp3", 0}, {"scene plate0W", 0}, {kLip, 1.33}, {kDone, 1.33},
                           {kIdle, 3.33}, {"scene~ plate1Anim", 3.33}}},
      {"5 plate 1 grabbed", {{kG + "plates-dragged.mp3", 0}}},
      {"5 plate 1 lands", {{kV + "when-plates-dragged.mp3", 0}, {"scene plate1W", 0}, {kLip, 1.33}, {kDone, 1.33},
                           {kIdle, 3.33}, {"scene~ tableAnim", 3.33}}},
      {"6 tablecloth button", {{"scene @990", 0}, {kPopup, 0}}},
      cloth(2),
      {"8 cross", {{kPopup, 0}, {"scene~ btn2Anim", 0}, {kLip, 0}, {kIdle, 2}}},
      {"9 cake grabbed", {{kG + "food-dragged.mp3", 0}}},
      {"9 cake lands", {{kFood1, 0}, {kLip, 1.33}, {kDone, 1.33}, {kIdle, 3.33}, {"scene~ btn2Anim", 3.33}}},
      {"10 biscuits grabbed", {{kG + "food-dragged.mp3", 0}}},
      {"10 biscuits land", {{kFood2, 0}, {kDone, 1.33}, {kLip, 1.33}, {kIdle, 3.33}, {"scene @1050", 3.33}}},
      {"11 biscuit 0", {{"scene biscuitEating", 0}, {kEat, 0.75}, {kFood1, 2}, {kLip, 2}, {kDone, 2}, {kIdle, 4}}},
      {"12 biscuit 1", {{"scene biscuitEating", 0}, {kEat, 0.75}, {kFood2, 2}, {kLip, 2}, {kDone, 2}, {kIdle, 4}}},
      {"13 biscuit 2", {{"scene biscuitEating", 0}, {kLip, 0}, {kEat, 0.75}, {kFood1, 2}, {kDone, 2}, {kIdle, 4}}},
      {"14 cake", {{"scene cakeEating", 0}, {kLip, 0}, {kEat, 0.75}, {kFood1, 2}, {kDone, 2}, {"scene~ btn3Anim", 2},
                   {kIdle, 4}}},
      {"15 cookie", {{"scene cokieCome", 0}, {"stop all", 0.5}, {kLip, 0.5}, {kDone, 0.5}, {kIdle, 2.5}}},
      {"16 piece 1", {{"scene eat1", 0}, {"stop all", 0.5}, {kLip, 0.5}, {kEat, 0.5}, {kDone, 0.5}, {kIdle, 1}}},
      {"17 piece 2", {{"scene eat2", 0}, {"stop all", 0.5}, {kLip, 0.5}, {kEat, 0.5}, {kDone, 0.5}, {kIdle, 1}}},
      {"18 bottle grabbed", {{kV + "when-dragged-juice.mp3", 0}}},
      {"18 bottle lands", {{kV + "juice-taste.mp3", 0}, {kDone, 1.33}, {kLip, 1.33}, {kIdle, 3.33}}},
      {"19 drink", {{"scene drinkingJuice", 0}, {kG + "drink.mp3", 0}, {"stop all", 3.33}, {kDone, 3.33}, {kLip, 3.33},
                    {kIdle, 6.66}, {"fx sounds/congratulation2.mp3", 6.66}}},
  };
}

std::vector<Task> tasksThrough(const std::string& last) { return pvtest::tasksThrough(levelTasks(), last); }

// A grab that is let go before the drop: the grab sound, then every effect stops.
Task missed(const std::string& what, const std::string& grabSound) {
  return {what + " missed", {{grabSound, 0}, {"stop all", -1}}};
}

// The popup for level 1 comes 6.66 s after the glass is tapped.
void expectPopupAfterDrink(const Trace& trace) {
  const TraceLine* drink = trace.first("anim", "name", "drinkingJuice");
  ASSERT_NE(drink, nullptr);
  pvtest::expectPopupAt(trace, 1, drink->t + 6.66);
}

TEST(Level1, PlaythroughReachesThePopupWithEveryTaskInOrder) {
  auto r = play(playthrough());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectNothingMissing(r.trace);
  expectTasks(levelEvents(r.trace), levelTasks());
  expectPopupAfterDrink(r.trace);
}

// Where the failures script says an item must be after sliding back ("back at X Y"),
// its touch must land there.
TEST(Level1, MissedDropsSlideBackAndCanBeTriedAgain) {
  const std::string script = scriptFile("failures.txt");
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectNothingMissing(r.trace);

  std::vector<Task> tasks = levelTasks();
  const Task plate = missed("plate", kG + "plates-dragged.mp3");
  const Task food = missed("food", kG + "food-dragged.mp3");
  const Task bottle = missed("bottle", kV + "when-dragged-juice.mp3");
  // Let go on the girl, picked up where it came back to, let go on the other place.
  insertBefore(tasks, "4 plate 0 grabbed", {plate, plate, plate});
  insertBefore(tasks, "5 plate 1 grabbed", {plate, plate});
  insertBefore(tasks, "9 cake grabbed", {food, food});
  insertBefore(tasks, "10 biscuits grabbed", {food, food});
  insertBefore(tasks, "18 bottle grabbed", {bottle, bottle});
  expectTasks(levelEvents(r.trace), tasks);
  expectPopupAfterDrink(r.trace);

  const std::vector<pvtest::Probe> probes = pvtest::probesIn(script);
  ASSERT_EQ(probes.size(), 5u);
  // The bottle keeps bobbing by 7 pixels while it waits.
  pvtest::expectProbes(r.trace, probes, 0.5, 7.5);
}

TEST(Level1, TapsOutOfTurnDoNothing) {
  const std::string script = R"(
at 1 tap @clock                 # before the alarm
at 2.5 tap @basket
at 3.4 tap @basket              # the alarm rings; everything else waits
at 3.5 tap @blower
at 3.6 tap @cakeEating
at 3.7 tap @juice
at 3.8 tap @Sprite_4
at 3.9 tap @food1InPlate0
at 7 tap @clock
after 0.5 tap @basket           # the shower comes 1.33 s after the clock
after 0.2 tap @clock            # already done
after 1.3 tap @basket
after 1 tap @blower             # the dryer comes 5.75 s after the shower
after 1 tap @basket             # already done
after 4.5 tap @blower
after 1 tap @gridBtn/btn0       # the plates come 6 s after the dryer
after 1 tap @gridBtn/btn1
after 1 tap @gridBtn/btn2
after 1 tap @gridBtn/btn3
after 1 tap @gridBtn/btn4
after 0.3 tap @grid/0           # the cloth choice is not open
after 0.3 tap @grid/cross
after 1 drag @gridBtn/btn0 @plate0
after 1 tap @gridBtn/btn0       # the second plate comes 3.33 s after the first
after 0.5 tap @gridBtn/btn1
after 0.5 tap @gridBtn/btn2
after 3 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectTasks(levelEvents(r.trace), tasksThrough("4 plate 0 lands"));
  // The touch gate is open again 3 s in: the later taps reached the level and found nothing to do.
  size_t reached = 0;
  for (const TraceLine* l : r.trace.where("touch", "phase", "began")) {
    if (l->t < 3.2) continue;
    EXPECT_TRUE(l->boolean("claimed")) << l->dump();
    ++reached;
  }
  EXPECT_EQ(reached, 24u);
}

TEST(Level1, TheTableclothCanBeChangedUntilTheCross) {
  const std::string script = playthroughBefore("# 7.") + R"(
after 1 tap @grid/0
after 0.5 tap @grid/5
after 0.5 tap @grid/3
after 0.5 tap @grid/3
after 0.5 tap @grid/1
after 0.5 tap @grid/cross
after 0.5 tap @grid/4           # closed now
after 2.5 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<Task> tasks = tasksThrough("8 cross");
  tasks.erase(tasks.end() - 2);  // the playthrough's own choice
  insertBefore(tasks, "8 cross", {cloth(0), cloth(5), cloth(3), cloth(3), cloth(1)});
  expectTasks(levelEvents(r.trace), tasks);
}

TEST(Level1, NextStopsTheAlarmAndHomeCancelsThePendingChain) {
  {
    auto r = play("at 4 tap 900 555\nafter 1 expect-scene GamePlaySceneSpa\n");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const TraceLine* alarm = r.trace.first("effect", "file", "sounds/girl-awake-up/alarm-clock.mp3");
    ASSERT_NE(alarm, nullptr);
    const TraceLine* stop = r.trace.first("effect_stop");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->integer("id"), alarm->integer("id"));
    EXPECT_NEAR(stop->t, 4, kTolerance);
  }
  {
    // Home 0.5 s after the clock: the shower's gate and its bouncing basket never come.
    auto r = play("at 7 tap @clock\nafter 0.5 tap 720 555\nafter 3 expect-scene GamePlaySceneSelection\n");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(r.trace.first("anim", "name", "girlCome"), nullptr);
    EXPECT_EQ(r.trace.first("anim", "name", "basketShower"), nullptr);
    EXPECT_EQ(r.trace.first("effect", "file", "sounds/girl-awake-up/speaking/when-drop-water-on-girl.mp3"), nullptr);
  }
}

}  // namespace
