// Level 5 end to end: the game runs headless from --level 5 with the level's
// autoplay playthrough and the scripts of this folder, and the level's sounds,
// animations, pauses and the fruit in the girl's hand are read back from the
// trace, in order and with the delays of their chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/level_playthrough.h"

namespace {

using pvtest::Beat;
using pvtest::Seen;
using pvtest::Task;
using pvtest::Trace;
using pvtest::TraceLine;

constexpr double kFrame = 1.0 / 30;
constexpr double kChainTolerance = pvtest::kFrameTolerance;
// The playthrough ends with the level-complete popup's next button, which leaves the level.
constexpr const char* kLeaveByNext = "tap @levelUpMenu/bg/next";

pvtest::RunResult play(const std::string& script) { return pvtest::playLevel(5, script); }

std::string playthroughBefore(const std::string& marker) { return pvtest::playthroughBefore(5, marker); }

// "scene" and "girl" for the two timelines, "hand FILE" the fruit in her hand.
// A bin scrub pauses the scene on every counted move: a run of the same pause is one event.
std::vector<Seen> levelEvents(const Trace& trace) {
  std::vector<Seen> all = pvtest::levelEvents(
      trace, {.sceneClass = "GamePlaySceneSecond",
              .timelines = {{"gamePlayScene2.csb", "scene"}, {"girlSkeleton2ndScene.csb", "girl"}},
              .pictures = {{"apple", "hand"}}});
  std::vector<Seen> out;
  for (const Seen& s : all)
    if (out.empty() || s.what != out.back().what || s.what.find(" @") == std::string::npos) out.push_back(s);
  return out;
}

const std::string kC = "fx sounds/Cleaning-scene/";
const std::string kV = kC + "speaking/";
const std::string kSelection = "fx sounds/selection.mp3";
const std::string kNewItem = kC + "new-item-come.mp3";
const std::string kIntoBin = kC + "item-put-in-bin.mp3";
const std::string kDone = "fx sounds/completion.mp3";
const std::string kPopup = "fx sounds/popup-come.mp3";
const std::string kHop = "girl completionTask";
const std::string kIdle = "girl~ anim1";

// The counted moves that end a rub from a fully opaque floor (255) at the threshold 20.
constexpr int kRubMoves = 236;

// A rub whose first counted move comes one frame after the grab, one a frame, after
// `before` counted moves of earlier goes: its sound every 30th count, the pause it
// makes on every counted move (`pause`, when it has one), and the end on the 236th.
std::vector<Beat> rubbing(std::vector<Beat> grab, const std::string& sound, int before = 0,
                          const std::string& pause = "") {
  std::vector<Beat> beats = std::move(grab);
  auto at = [before](int count) { return (count - before) * kFrame; };
  bool paused = false;
  for (int c = before + 1; c <= kRubMoves; ++c) {
    if (!pause.empty() && !paused) beats.push_back({pause, at(c)});
    paused = true;
    if (c % 30 == 0) {
      beats.push_back({sound, at(c)});
      paused = false;
    }
  }
  beats.push_back({"stop all", at(kRubMoves)});
  return beats;
}

// The same rub let go `frames` after the grab (a `rub ... moves N` lasts N + 2 frames),
// having counted `counted` moves after `before` of earlier goes.
std::vector<Beat> letGo(std::vector<Beat> grab, const std::string& sound, int before, int counted, int frames) {
  std::vector<Beat> beats = std::move(grab);
  for (int c = before + 1; c <= before + counted; ++c)
    if (c % 30 == 0) beats.push_back({sound, (c - before) * kFrame});
  beats.push_back({"stop all", frames * kFrame});
  return beats;
}

std::vector<Beat> then(std::vector<Beat> beats, std::vector<Beat> more) {
  beats.insert(beats.end(), more.begin(), more.end());
  return beats;
}

struct Fruit {
  std::string name, voice, next;  // the shelf name, the drop voice, the next one's picture in her hand
};
const Fruit kFruits[5] = {
    {"apple", "(1)", "fruits/strawberry.png"}, {"strawberry", "(2)", "fruits/shahtoot.png"},
    {"shahtoot", "(3)", "fruits/tomato.png"},  {"tomato", "(1)", "fruits/guva.png"},
    {"guava", "(2)", ""},
};

const std::string kVacuumSound = kC + "vaccume-cleaning.mp3";
const std::vector<Beat> kVacuumGrab = {{"scene @100", 0}, {kV + "when-cleaning-floor.mp3", 0}};
const std::string kScrubSound = kC + "cleaning-with-sponge.mp3";
const std::vector<Beat> kScrubGrab = {{"scene @460", 0}, {kNewItem, 0}};
const std::string kBinSound = kC + "cleaning-brush.mp3";
const std::vector<Beat> kBinGrab = {{"scene~ binHand", 0}};

// The end of a rub: 0.5 s later the completion, 1 s after that what comes next.
std::vector<Beat> rubbed(double doneAt, std::vector<Beat> next) {
  std::vector<Beat> beats = {{kDone, doneAt + 0.5}, {kHop, doneAt + 0.5}};
  for (Beat& b : next) b.at += doneAt + 1.5;
  return then(beats, next);
}

// The whole level, task by task, as the playthrough plays it; the vacuum counts
// `vacuumBefore` moves of earlier goes.
std::vector<Task> levelTasks(int vacuumBefore = 0) {
  const double vacuumDone = (kRubMoves - vacuumBefore) * kFrame, rubDone = kRubMoves * kFrame;
  std::vector<Task> tasks = {
      {"opening", {{"scene @0", -1}, {"girl @0", -1}, {kV + "start.mp3", 0}, {kIdle, 0}}},
      {"1 door", {{kSelection, 0}, {"scene doorOpen", 0}, {kNewItem, 0}, {kHop, 3}, {kPopup, 3}, {kIdle, 4},
                  {"scene~ dustMachineIndi", 4}}},
      {"2 vacuum", then(rubbing(kVacuumGrab, kVacuumSound, vacuumBefore), rubbed(vacuumDone, {{kIdle, 0}}))},
      {"3 empty the machine", {{kSelection, 0}, {"scene throwDustInBasket", 0}, {"fx~ " + kIntoBin.substr(3), 0},
                               {"stop all", 4}, {kHop, 4}, {kPopup, 4}, {kIdle, 4}, {"scene bgMove", 4},
                               {"scene~ handIndication", 5}}},
  };
  for (int f = 0; f < 5; ++f) {
    const Fruit& fruit = kFruits[f];
    std::vector<Beat> picked = {{kSelection, 0}};
    if (f == 0) picked.push_back({"scene @379", 0});
    picked = then(picked, {{kNewItem, 0}, {kC + "when-girl-smell-item.mp3", 1.5}, {"girl smell1", 1.5},
                           {"girl~ blinking", 3.5}});
    std::vector<Beat> lands = {{kV + "when-dirty-items-droped-in-basket " + fruit.voice + ".mp3", 0},
                               {"girl backNormal", 0}, {kDone, 1}, {kHop, 1}, {kIdle, 2}};
    lands = then(lands, f < 4 ? std::vector<Beat>{{"hand " + fruit.next, 2}}
                              : std::vector<Beat>{{"scene spongeBucketCome", 2}, {"scene~ spongeAnim", 3}});
    tasks.push_back({std::to_string(4 + 2 * f) + " " + fruit.name + " picked", picked});
    tasks.push_back({std::to_string(5 + 2 * f) + " " + fruit.name + " grabbed", {{kIntoBin, 0}}});
    tasks.push_back({std::to_string(5 + 2 * f) + " " + fruit.name + " lands", lands});
  }
  std::vector<Task> rest = {
      {"14 dip", {{kSelection, 0}, {"scene dipSponge", 0}, {kV + "water-clean.mp3", 0}, {"scene~ spongeAnim", 3}}},
      {"15 scrub", then(rubbing(kScrubGrab, kScrubSound), rubbed(rubDone, {{kIdle, 0}}))},
      {"16 cabinet", {{kSelection, 0}, {"scene part2Come", 0}, {kNewItem, 0}, {kHop, 1}, {kPopup, 1}, {kIdle, 2}}},
      {"17 spray", {{kSelection, 0}, {"scene germKill", 0}, {"fx~ sounds/Cleaning-scene/hand-shower.wav", 0},
                    {"stop all", 6.66}, {kHop, 6.66}, {kPopup, 6.66}, {kIdle, 7.66}}},
      {"18 bins", then(rubbing(kBinGrab, kBinSound, 0, "scene @900"),
                       rubbed(rubDone, {{kIdle, 0}, {"scene part2Back", 0},
                                        {"fx sounds/congratulation2.mp3", 3.33}}))},
  };
  tasks.insert(tasks.end(), rest.begin(), rest.end());
  return tasks;
}

// The popup for level 5 comes 4.83 s after the bins are clean (the rub's stop).
void expectPopupAfterTheBins(const Trace& trace) {
  const TraceLine* binHand = trace.first("anim", "name", "binHand");
  ASSERT_NE(binHand, nullptr);
  const TraceLine* clean = nullptr;
  for (const TraceLine* l : trace.all("effects_stop_all"))
    if (l->t > binHand->t) clean = l;
  ASSERT_NE(clean, nullptr);
  pvtest::expectPopupAt(trace, 5, clean->t + 4.83);
}

// Each rub of the playthrough counts one move a frame from the frame after its grab,
// so it ends exactly 236 frames after it (the times above only hold it to a frame).
void expectEachRubEndsOnItsCount(const Trace& trace) {
  struct Rub {
    const char* name;
    const TraceLine* grab;
  } rubs[] = {{"vacuum", nullptr}, {"floor", nullptr}, {"bins", nullptr}};
  for (const TraceLine& l : trace.lines()) {
    if (l.ev == "anim_pause" && l.str("timeline") == "gamePlayScene2.csb" && !rubs[0].grab && l.integer("frame") == 100)
      rubs[0].grab = &l;
    if (l.ev == "anim_pause" && l.str("timeline") == "gamePlayScene2.csb" && !rubs[1].grab && l.integer("frame") == 460)
      rubs[1].grab = &l;
    if (l.ev == "anim" && l.str("name") == "binHand" && !rubs[2].grab) rubs[2].grab = &l;
  }
  for (const Rub& rub : rubs) {
    ASSERT_NE(rub.grab, nullptr) << rub.name;
    const TraceLine* stop = nullptr;
    for (const TraceLine* l : trace.all("effects_stop_all"))
      if (!stop && l->f > rub.grab->f) stop = l;
    ASSERT_NE(stop, nullptr) << rub.name;
    EXPECT_EQ(stop->f - rub.grab->f, kRubMoves) << rub.name;
  }
}

TEST(Level5, PlaythroughReachesThePopupWithEveryTaskInOrder) {
  auto r = play(playthroughBefore(kLeaveByNext));
  ASSERT_EQ(r.status, 0) << r.stderrText;
  pvtest::expectNothingMissing(r.trace);
  pvtest::expectTasks(levelEvents(r.trace), levelTasks());
  expectEachRubEndsOnItsCount(r.trace);
  expectPopupAfterTheBins(r.trace);
}

TEST(Level5, RubsAndDropsLetGoEarlyAreTakenUpAgain) {
  auto r = play(pvtest::sourceText("levels/cleaning/tests/failures.txt"));
  ASSERT_EQ(r.status, 0) << r.stderrText;
  pvtest::expectNothingMissing(r.trace);
  // The machine counts 101 moves in its second go; its sound goes on counting from there.
  std::vector<Task> tasks = levelTasks(101);
  pvtest::insertBefore(tasks, "2 vacuum",
                       {{"2 vacuum off the dust", then(letGo(kVacuumGrab, kVacuumSound, 0, 0, 22),
                                                       {{"scene~ dustMachineIndi", 22 * kFrame + 0.5}})},
                        {"2 vacuum let go", then(letGo(kVacuumGrab, kVacuumSound, 0, 101, 102),
                                                 {{"scene~ dustMachineIndi", 102 * kFrame + 0.5}})}});
  pvtest::insertBefore(tasks, "5 apple grabbed", {{"5 apple let go", {{kIntoBin, 0}, {"stop all", 16 * kFrame}}}});
  pvtest::insertBefore(tasks, "15 scrub",
                       {{"15 sponge in the air",
                         then(letGo(kScrubGrab, kScrubSound, 0, 0, 12), {{"scene~ spongeAnim", 12 * kFrame + 0.5}})}});
  pvtest::insertBefore(tasks, "18 bins",
                       {{"18 sponge above the bins",
                         then(letGo(kBinGrab, kBinSound, 0, 0, 12), {{"scene~ binHand", 12 * kFrame + 0.5}})}});
  pvtest::expectTasks(levelEvents(r.trace), tasks);
  expectPopupAfterTheBins(r.trace);
}

TEST(Level5, AFruitLandsOnTheMoveThatFirstReachesTheBin) {
  // The bin's mouth spans x 18-114 at y 97-119 once the shop has scrolled; the fruit is 60 wide.
  auto r = play(playthroughBefore("after 4 drag @fruitRect") + R"(
after 4 down @fruitRect
after 0.2 move 300 300
after 0.2 move 150 108          # its left edge at 120: not yet
after 0.2 move 140 108          # at 110: in
after 0.2 move 500 300
after 0.2 up
after 3 quit
)");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const double grab = r.trace.where("touch", "phase", "began").back()->t;
  std::vector<double> moves;
  for (const TraceLine* l : r.trace.where("touch", "phase", "moved"))
    if (l->t > grab) moves.push_back(l->t);
  ASSERT_EQ(moves.size(), 4u);
  const TraceLine* voice = r.trace.first("effect", "file",
                                         "sounds/Cleaning-scene/speaking/when-dirty-items-droped-in-basket (1).mp3");
  ASSERT_NE(voice, nullptr) << "the apple never landed";
  EXPECT_NEAR(voice->t - moves[2], 0.5, kChainTolerance) << "landed on the third move";
  for (const TraceLine* l : r.trace.all("effects_stop_all"))
    EXPECT_LT(l->t, grab) << "the release after the landing is no miss";
}

TEST(Level5, TapsOutOfTurnDoNothing) {
  auto r = play(R"(
at 3.5 tap @machineRect          # only the door is open
at 3.6 tap @bg/appleSpoil
at 3.7 tap @sponge
at 3.8 tap @bg/cabniet0
at 3.9 tap @part2/spray
at 4 drag @fruitRect @bg/basketLower
at 4.6 rub @part2/sponge @part2/germBin0 moves 5
at 5 tap @door
after 0.5 tap @door              # open already
after 0.2 rub @machineRect @rect moves 5   # the machine comes 4 s after the door
after 4 rub @machineRect @rect moves 240
after 0.2 tap @machineRect       # it is emptied 1.5 s after the dust is gone
after 1.5 tap @machineRect
after 1 tap @bg/appleSpoil       # the shelf comes 5 s after that
after 0.5 tap @door
after 3.6 tap @bg/strawberrySpoil  # the apple first
after 0.2 drag @fruitRect @bg/basketLower
after 0.2 tap @bg/appleSpoil
after 1 tap @bg/appleSpoil       # picked already
after 0.2 drag @fruitRect @bg/basketLower  # she smells it first
after 3 quit
)");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  pvtest::expectTasks(levelEvents(r.trace), pvtest::tasksThrough(levelTasks(), "4 apple picked"));
  // The touch gate is open 3 s in: the taps reached the level and found nothing to do.
  size_t reached = 0;
  for (const TraceLine* l : r.trace.where("touch", "phase", "began")) {
    EXPECT_TRUE(l->boolean("claimed")) << l->dump();
    ++reached;
  }
  EXPECT_EQ(reached, 20u);
}

// Next leaves for level 6 whatever the level is doing: effects stop at the tap.
TEST(Level5, NextLeavesForLevel6AtAnyTime) {
  struct Case {
    const char* when;
    std::string script;
  } cases[] = {
      {"before the door", "at 4 tap 57 385\n"},
      {"while the door opens", playthroughBefore("# 2.") + "after 1 tap 57 385\n"},
      {"while the machine empties", playthroughBefore("# 4, 5.") + "after 0.5 tap 57 385\n"},
      {"while she smells the apple", playthroughBefore("after 4 drag @fruitRect") + "after 2 tap 57 385\n"},
      {"in the cabinet", playthroughBefore("# 17.") + "after 1 tap 57 385\n"},
      {"over the popup's shade", playthroughBefore(kLeaveByNext) + "tap 57 385\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    auto r = play(c.script + "after 1 expect-scene GamePlaySceneThird\n");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const TraceLine* tap = r.trace.where("touch", "phase", "began").back();
    const TraceLine* level6 = r.trace.first("scene", "name", "GamePlaySceneThird");
    ASSERT_NE(level6, nullptr);
    EXPECT_NEAR(level6->t, tap->t, kChainTolerance);
    double stopped = -1;
    for (const TraceLine* l : r.trace.all("effects_stop_all"))
      if (l->t >= tap->t - 1e-6) stopped = stopped < 0 ? l->t : stopped;
    EXPECT_NEAR(stopped, tap->t, kChainTolerance);
  }
}

}  // namespace
