// Level 8 end to end: the game runs headless from --level 8 with the level's
// autoplay playthrough and the scripts below, and the level's sounds and
// animations are read back from the trace, in order and with the delays of their
// chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/level_playthrough.h"

namespace {

using pvtest::Seen;
using pvtest::Task;
using pvtest::Trace;
using pvtest::TraceLine;
using pvtest::expectNothingMissing;
using pvtest::expectTasks;
using pvtest::insertBefore;
using pvtest::kFrameTolerance;
using pvtest::touchesBegan;

pvtest::RunResult play(const std::string& script) { return pvtest::playLevel(8, script); }

// The girl's idle round ("anim1" once, every 8.5 s) runs beside everything; it is
// checked on its own and left out of the tasks.
const std::string kIdle = "girl anim1";

std::vector<Seen> allLevelEvents(const Trace& trace) {
  return pvtest::levelEvents(trace, {.sceneClass = "GamePlaySceneFifth",
                                     .timelines = {{"gamePlayScene5.csb", "scene"},
                                                   {"girlSkeleton5thScene.csb", "girl"},
                                                   {"girlCustomer.csb", "customer"}},
                                     .pictures = {}});
}

std::vector<Seen> levelEvents(const Trace& trace) {
  std::vector<Seen> out;
  for (const Seen& s : allLevelEvents(trace))
    if (s.what != kIdle) out.push_back(s);
  return out;
}

const std::string kPick = "fx sounds/arranging-items/customer-pick-item.mp3";
const std::string kCompletion = "fx sounds/completion.mp3";

std::string voice(int n) { return "fx sounds/arranging-items/speaking/" + std::to_string(n) + ".mp3"; }

// The shelf table in the playthrough's order: the good, its name, its voice line.
struct Good {
  int k;
  const char* name;
  int voice;
};
const Good kShelf[] = {{0, "milk", 0}, {1, "juice", 1}, {2, "cereal", 1}, {3, "jam", 3},   {5, "soap", 4},
                       {7, "rice", 5}, {8, "oil", 6},   {4, "honey", 7},  {6, "tea", 1}, {9, "biscuits", 3},
                       {10, "coffee", 4}};

Task grabbed(const Good& g) {
  Task t{std::string(g.name) + " grabbed", {{kPick, 0}}};
  // The pointer rests until the first good of the first load is taken.
  if (g.k <= 1) t.beats.push_back({"scene @0", 0});
  return t;
}

Task lands(const Good& g) {
  Task t{std::string(g.name) + " lands", {{voice(g.voice), 0}, {kCompletion, 1}}};
  // After the honey she goes on idling; after the others she cheers last.
  if (g.k == 4)
    t.beats.insert(t.beats.end(), {{"girl completionTask", 1}, {"girl~ anim1", 1}});
  else
    t.beats.insert(t.beats.end(), {{"girl~ anim1", 1}, {"girl completionTask", 1}});
  if (g.k == 8) t.beats.insert(t.beats.end(), {{"scene girlBack", 1}, {"scene girlCome", 2}});
  if (g.k == 10) t.beats.insert(t.beats.end(), {{"scene customerCome", 1.5}, {"fx sounds/popup-come.mp3", 1.5}});
  return t;
}

// The customer's four, in turn.
const char* const kGiven[] = {"milk", "juice", "cereal", "jam"};
const int kGivenVoice[] = {5, 6, 7, 7};

Task customerGrab(int k) { return {std::string("customer's ") + kGiven[k] + " grabbed", {{kPick, 0}}}; }

Task handedOver(int k) {
  Task t{std::string("customer takes ") + kGiven[k], {{voice(kGivenVoice[k]), 0}}};
  if (k == 0) t.beats.insert(t.beats.end(), {{kCompletion, 1}, {"girl completionTask", 1}, {"girl~ anim1", 1}});
  if (k == 1 || k == 2)
    t.beats.insert(t.beats.end(), {{"girl~ anim1", 1}, {kCompletion, 1}, {"girl completionTask", 1}});
  if (k == 3)
    t.beats.insert(t.beats.end(), {{kCompletion, 1},
                                   {"girl completionTask", 1},
                                   {"girl~ anim1", 1},
                                   {"scene customerBack", 3},
                                   {"fx sounds/congratulation2.mp3", 5.5}});
  return t;
}

const Task kPhoto{"photo", {{"stop all", 0}, {"fx sounds/camera.mp3", 0}}};

// The whole level, task by task, as the playthrough plays it.
std::vector<Task> levelTasks() {
  std::vector<Task> all = {
      {"opening", {{"scene @0", -1}, {"fx sounds/arranging-items/speaking/start.mp3", 0}, {"scene~ handAnim", 0}}}};
  for (const Good& g : kShelf) {
    if (g.k == 4) all.push_back(kPhoto);
    all.push_back(grabbed(g));
    all.push_back(lands(g));
  }
  for (int k = 0; k < 4; ++k) {
    all.push_back(customerGrab(k));
    all.push_back(handedOver(k));
  }
  return all;
}

std::vector<Task> tasksThrough(const std::string& last) { return pvtest::tasksThrough(levelTasks(), last); }

TEST(Level8, PlaythroughReachesThePopupWithEveryTaskInOrder) {
  auto r = play(pvtest::playthrough(8));
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectNothingMissing(r.trace);
  expectTasks(levelEvents(r.trace), levelTasks());

  // The photo from the hidden camera's place was taken.
  std::vector<const TraceLine*> captures = r.trace.all("capture");
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_TRUE(captures[0]->boolean("ok"));

  // The last touch hands over the jam: 1 s to her cheer, 2 s more to the customer
  // leaving, 2.5 s more to the popup; the drop lands during the drag.
  const TraceLine* lastVoice = nullptr;
  for (const TraceLine* l : r.trace.where("effect", "file", "sounds/arranging-items/speaking/7.mp3")) lastVoice = l;
  ASSERT_NE(lastVoice, nullptr);
  pvtest::expectPopupAt(r.trace, 8, lastVoice->t + 5.5);

  // Beside it all the girl idles once every 8.5 s from the start.
  const double start = r.trace.first("scene", "name", "GamePlaySceneFifth")->t;
  std::vector<double> idle;
  for (const Seen& s : allLevelEvents(r.trace))
    if (s.what == kIdle) idle.push_back(s.t - start);
  ASSERT_GE(idle.size(), 5u);
  for (size_t i = 0; i < idle.size(); ++i) EXPECT_NEAR(idle[i], 0.5 + 8.5 * static_cast<double>(i), kFrameTolerance) << i;
}

TEST(Level8, AGoodLetGoWithoutMovingGoesBackToHerHand) {
  const std::string script = R"(
at 7 down @rect
after 0.2 up                                  # the milk, let go where it was taken
after 1 down @rect
after 0.2 up                                  # again, before the pointer is back
after 0.2 drag @rect @gamePlayScene5/0        # and onto the shelf
after 1.5 down @1InPlate
after 0.2 up                                  # a good of the first load, let go
after 1 drag @1InPlate @gamePlayScene5/1
after 3 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<Task> tasks = tasksThrough("juice lands");
  // Let go 0.2 s after it was taken, the milk slides back for 0.5 s and the
  // pointer's loop comes back with it; let go again, the drag after it catches the
  // slide before it does.
  Task letGo = grabbed(kShelf[0]);
  letGo.beats.push_back({"scene~ handAnim", 0.7, 0.05});
  insertBefore(tasks, "milk grabbed", {letGo, grabbed(kShelf[0])});
  // The juice: nothing but what taking it does.
  insertBefore(tasks, "juice grabbed", {grabbed(kShelf[1])});
  expectTasks(levelEvents(r.trace), tasks);
}

TEST(Level8, TouchesOutOfTurnDoNothing) {
  const std::string early = R"(
at 7 drag @gamePlayScene5/0 @rect2          # nothing on the shelf yet, and no customer
after 0.6 drag @rect @gamePlayScene5/0
after 1.5 drag @gamePlayScene5/0 @rect2      # on the shelf now, but the customer has not come
after 2 quit
)";
  {
    auto r = play(early);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    expectTasks(levelEvents(r.trace), tasksThrough("milk lands"));
  }
  // The customer's goods: none before she has come in, each only after the one before.
  const std::string late = pvtest::playthroughBefore(8, "# the customer's milk") + R"(
after 1 drag @gamePlayScene5/0 @rect2      # she is still walking in
after 1.5 drag @gamePlayScene5/1 @rect2    # not this one yet
after 1 drag @gamePlayScene5/0 @rect2
after 0.6 drag @gamePlayScene5/1 @rect2    # the girl has not cheered yet
after 1.2 drag @gamePlayScene5/1 @rect2
after 3 quit
)";
  auto r = play(late);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectTasks(levelEvents(r.trace), tasksThrough("customer takes juice"));
  for (const TraceLine* l : touchesBegan(r.trace)) EXPECT_TRUE(l->boolean("claimed")) << l->dump();
}

TEST(Level8, NextLeadsToLevel9WithoutAClick) {
  auto r = play("at 7 tap 57 385\nafter 1 expect-scene GamePlaySceneSixth\n");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.trace.first("effect", "file", "sounds/selection.mp3"), nullptr);
  EXPECT_NE(r.trace.first("effects_stop_all"), nullptr);
}

}  // namespace
