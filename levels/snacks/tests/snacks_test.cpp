// Level 9 end to end: the game runs headless from --level 9 with the level's
// autoplay playthrough and the scripts below, and the level's sounds and
// animations are read back from the trace, in order and with the delays of
// their chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/level_playthrough.h"

// In the shared reader's namespace: its Task, Beat and checks by their short names.
namespace pvtest {
namespace {

RunResult play(const std::string& script) { return playLevel(9, script); }

// "scene", "fryer" and "till" name the counters' timelines, "girl" and "boy" the customers'.
std::vector<Seen> levelEvents(const Trace& trace) {
  return pvtest::levelEvents(trace, {.sceneClass = "GamePlaySceneSixth",
                                     .timelines = {{"gamePlayScene6.csb", "scene"},
                                                   {"6thpart2.csb", "fryer"},
                                                   {"4thScenePart2_0.csb", "till"},
                                                   {"girl.csb", "girl"},
                                                   {"Boy.csb", "boy"}},
                                     .pictures = {}});
}

const std::string kR = "fx sounds/restaurant-scene/";
const std::string kV = kR + "speaking/";
const std::string kDone = "fx sounds/completion.mp3";
const std::string kKnife = kR + "knife-cut.mp3";
const std::string kRub = kR + "cheese-rub.mp3";
const std::string kApply = kV + "cheese-apply.mp3";
const std::string kWaterAdd = "fx sounds/spa-scene/speaking/water-add.mp3";
const std::string kEat = kR + "eat2.mp3";
const std::string kKey = "fx sounds/selection.mp3";
const std::string kNextLevel = "GamePlaySceneSeventh";
constexpr double kFrame = 1.0 / 30;

std::string payment(int n) { return kV + "payment-cins-dragged (" + std::to_string(n) + ").mp3"; }
std::string meat(int k) { return "meat " + std::to_string(k); }
std::string key(int k) { return "key " + std::to_string(k); }

// The cheese is grabbed, and rubbed on from the move after: the rub sound comes
// with counted moves `from`, from + 30, ... below `to` (one move a frame).
std::vector<Beat> rubSounds(int from, int to, int counted) {
  std::vector<Beat> out;
  for (int n = from; n < to; n += 30) out.push_back({kRub, (n - counted) * kFrame});
  return out;
}

// The whole level, task by task, as the playthrough plays it.
std::vector<Task> levelTasks() {
  Task cheese{"2 cheese", {{kApply, 0}}};
  for (const Beat& b : rubSounds(1, 251, 0)) cheese.beats.push_back(b);
  // The 251st counted move finds the bread covered.
  cheese.beats.insert(cheese.beats.end(),
                      {{kDone, 251 * kFrame}, {"scene cheeseBack", 251 * kFrame + 1.5},
                       {"scene~ knifeAnim2", 251 * kFrame + 3.5}});
  std::vector<Task> all = {
      {"opening", {{"scene @0", -1}, {kV + "start.mp3", 0}, {"scene~ knifeAnim", 3}}},
      {"1 bread", {{kV + "cut-bread-pieces.mp3", 0}, {"scene burgerCutting", 0}, {kKnife, 0}, {"stop all", 2},
                   {"scene cheeseCome", 2}, {kDone, 4}}},
      cheese,
      {"3 tomato", {{"scene tomatorCutting", 0}, {kKnife, 0}, {"stop all", 3.33}, {"scene tomatoComplete", 3.33},
                    {kDone, 5.33}}},
      {"4 pepper", {{"scene pepperCome", 0}, {"fx sounds/popup-come.mp3", 0}, {kDone, 1.33},
                    {"scene~ knifeAnim3", 2.33}}},
      {"5 pepper cut", {{"scene pepperCutting", 0}, {kKnife, 0}, {"stop all", 3.33}, {"fx sounds/spa-scene/shower.mp3", 3.33},
                        {"scene pizzaCome", 3.33}, {kV + "when-burger-done.mp3", 3.33}, {kDone, 5.58}}},
      {"6 pizza to the table", {{"scene pizzaOnTable", 0}, {kR + "drag-pieces-of-veg.mp3", 0}, {kWaterAdd, 0},
                                {kDone, 1.5}, {"scene part2Come", 2.5}, {"fryer~ bottleAnim", 3.5}}},
      {"7 oil", {{"fryer bottleWorking", 0}, {kV + "oil-drop.mp3", 0}, {kR + "oil-drop.mp3", 0}, {"stop all", 2.5},
                 {kDone, 2.5}, {"fryer~ meat0anim", 3.5}}},
  };
  for (int k = 0; k < 6; ++k) {
    Task t{meat(k), {{"fryer meat" + std::to_string(k) + "W", 0}, {kR + "when-cutted-piece-show.mp3", 0}}};
    if (k == 0) t.beats.push_back({kWaterAdd, 0});
    t.beats.push_back({kDone, 1.25});
    if (k < 5) {
      t.beats.push_back({"fryer~ meat" + std::to_string(k + 1) + "anim", 2.25});
    } else {
      // The meat onto its plate and over to the customers' table.
      t.beats.insert(t.beats.end(), {{payment(1), 4.25}, {"fryer friedInPlate", 4.25}, {payment(2), 6.25},
                                     {"scene friedPlateOnTable", 6.25}, {"scene~ burgerAnim", 8.25}});
    }
    all.push_back(t);
  }
  std::vector<Task> rest = {
      {"14 the girl's pizza", {{"scene burgerW", 0}, {kV + "girl-eating-expression.mp3", 0}, {kEat, 0},
                               {"girl Neweyeandlips", 0}, {"girl~ GirlDance", 2.25}, {kDone, 2.25},
                               {"scene~ friedAnim", 3.25}}},
      {"15 the boy's meat", {{"scene friedW", 0}, {kV + "boy-eating-expression.mp3", 0}, {kEat, 0},
                             {"boy lipAnimation", 0}, {"boy~ HandAnimation", 2.25}, {kDone, 2.25},
                             {"scene~ friedAnim2", 3.25}}},
      {"16 the girl's meat", {{"scene friedW2", 0}, {kV + "girl-eating-expression.mp3", 0}, {kEat, 0},
                              {"girl Neweyeandlips", 0}, {"girl~ GirlDance", 2.25}, {kDone, 2.25}, {payment(4), 3.25},
                              {"scene part3Come", 3.25}, {"till customerCome", 5.25}, {"till~ hand0", 7.25}}},
      {key(0), {{kWaterAdd, 0}, {kKey, 0}, {kDone, 0.5}, {"till~ hand1", 1.5}}},
      {key(1), {{kKey, 0}, {kDone, 0.5}, {"till~ hand2", 1.5}}},
      {key(2), {{kKey, 0}, {kDone, 0.5}, {"till~ hand3", 1.5}}},
      // The sum shows 1.5 s after the last key, and the money is offered 1 s later.
      {key(3), {{kKey, 0}, {kDone, 0.5}, {"till~ handOnGirl", 2.5}}},
      {"21 money", {{kR + "speaking//payment-cins-dragged (1).mp3", 0}, {"till cashToOwner", 0},
                    {kR + "cash-to-owner.mp3", 0}, {kDone, 1}, {"fx sounds/congratulation2.mp3", 4}}},
  };
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

std::vector<Task> tasksThrough(const std::string& last) { return pvtest::tasksThrough(levelTasks(), last); }

TEST(Level9, PlaythroughReachesThePopupWithEveryTaskInOrder) {
  auto r = play(playthrough(9));
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectNothingMissing(r.trace);
  expectTasks(levelEvents(r.trace), levelTasks());

  // The last touch takes the money; the popup comes 4 s later.
  std::vector<const TraceLine*> touches = touchesBegan(r.trace);
  ASSERT_FALSE(touches.empty());
  expectPopupAt(r.trace, 9, touches.back()->t + 4);

  // The cook and the customers move from the start.
  for (auto [file, anim] : {std::pair{"girlSkeleton2ndScene.csb", "anim1"}, std::pair{"girl.csb", "GirlDance"},
                            std::pair{"Boy.csb", "HandAnimation"}}) {
    const TraceLine* first = r.trace.first("anim", "timeline", file);
    ASSERT_NE(first, nullptr) << file;
    EXPECT_EQ(first->str("name"), anim);
    EXPECT_TRUE(first->boolean("loop"));
    EXPECT_LT(first->t, kFrame);
  }
}

TEST(Level9, TheCheeseLetGoBeforeTheBreadIsCoveredComesBackAndTheRubGoesOn) {
  // 101 counted moves, let go, picked up where it came back to, 160 more.
  const std::string script = playthroughBefore(9, "# 2.") + R"(
after 5.5 rub @plate/cheese2 @breadJam moves 100
after 1.5 rub @plate/cheese2 @breadJam moves 160
after 4 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<Task> tasks = tasksThrough("2 cheese");
  Task& again = tasks.back();
  again.name = "2 cheese again";
  // The rub sound keeps its pace across the release; the bread keeps its cheese, so
  // the rub ends 150 moves into the second grab.
  again.beats = {{kApply, 0}};
  for (const Beat& b : rubSounds(121, 251, 101)) again.beats.push_back(b);
  again.beats.insert(again.beats.end(), {{kDone, 150 * kFrame}, {"scene cheeseBack", 150 * kFrame + 1.5},
                                         {"scene~ knifeAnim2", 150 * kFrame + 3.5}});
  Task first{"2 cheese let go", {{kApply, 0}}};
  for (const Beat& b : rubSounds(1, 101, 0)) first.beats.push_back(b);
  first.beats.push_back({"stop all", 101 * kFrame});
  insertBefore(tasks, "2 cheese again", {first});
  expectTasks(levelEvents(r.trace), tasks);

  // The second grab finds the cheese back on its plate, where the first found it
  // (either may catch it in its bob).
  std::vector<const TraceLine*> touches = touchesBegan(r.trace);
  ASSERT_EQ(touches.size(), 3u);
  EXPECT_NEAR(touches[2]->number("x"), touches[1]->number("x"), 7.5);
  EXPECT_NEAR(touches[2]->number("y"), touches[1]->number("y"), 7.5);
}

TEST(Level9, TapsOutOfTurnDoNothing) {
  // The kitchen: nothing before the knife is offered, the knife does one step a
  // gate, and the next target waits for the chain before it.
  const std::string kitchen = R"(
at 3.5 tap @pepper
at 4 tap @bg/burgerPlate
at 4.5 rub @breadJam @bread moves 5
at 7 tap @knife
after 0.5 tap @knife                          # already cut
after 2.5 rub @plate/cheese2 @breadJam moves 5  # the cheese is still coming
after 1 tap @pepper
after 1.5 tap @knife                          # the cheese first
after 0.5 rub @plate/cheese2 @breadJam moves 260
after 1 tap @knife                            # the cheese plate is still going
after 2.8 tap @knife
after 2 tap @knife                            # already cut
after 4.5 tap @knife                          # the pepper is offered, not the knife
after 0.5 tap @pepper
after 1 tap @knife                            # the pepper is not on the board yet
after 1.5 tap @knife
after 6.5 quit
)";
  {
    auto r = play(kitchen);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    expectTasks(levelEvents(r.trace), tasksThrough("5 pepper cut"));
  }
  // The till: one part of the bill a tap, each once its hand shows; the money last.
  const std::string till = playthroughBefore(9, "# 17-20") + R"(
after 6 tap @keyPad/key5                      # the customer is still coming
after 0.5 tap @part3/rect
after 1.5 tap @keyPad/key5
after 0.3 tap @keyPad/key1                    # too soon
after 1.5 tap @keyPad/key1
after 2 tap @keyPad/key6
after 2 tap @keyPad/key1
after 1 tap @part3/rect                       # the sum is not shown yet
after 0.3 tap @keyPad/key1                    # the bill is typed
after 1.5 tap @part3/rect
after 5 quit
)";
  auto r = play(till);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectTasks(levelEvents(r.trace), levelTasks());
  for (const TraceLine* l : touchesBegan(r.trace)) {
    if (l->t < 6.5) continue;  // the card
    EXPECT_TRUE(l->boolean("claimed")) << l->dump();
  }
}

TEST(Level9, NextLeadsToLevel10AtAnyTimeAndNothingOfLevel9FollowsIt) {
  struct Case {
    const char* when;
    std::string script;  // ends with the tap on next
  };
  const Case cases[] = {
      {"before the first task", "at 4 tap 147 555"},
      {"while the bread is cut", "at 7 tap @knife\nafter 1 tap 147 555"},
      {"between two rubs", playthroughBefore(9, "# 2.") +
                               "after 5.5 rub @plate/cheese2 @breadJam moves 40\nafter 0.2 tap 147 555"},
      {"while the meat fries", playthroughBefore(9, "after 2.5 tap @part2/meat1") + "after 0.5 tap 147 555"},
      {"at the till", playthroughBefore(9, "# 17-20") + "after 8 tap @keyPad/key5\nafter 0.2 tap 147 555"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    auto r = play(c.script + "\nafter 1 expect-scene " + kNextLevel);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const double left = touchesBegan(r.trace).back()->t;
    // No click, every effect stopped, and no chain of the level fires on the way out.
    for (const Seen& s : levelEvents(r.trace)) {
      if (s.t < left - kFrameTolerance) continue;
      EXPECT_EQ(s.what, "stop all") << "at " << s.t;
    }
    EXPECT_NE(r.trace.first("scene", "name", kNextLevel), nullptr);
  }
}

TEST(Level9, TheHiddenCameraTakesAPhotoAndTheLevelGoesOn) {
  // Where the photo button hides, while the knife waits to be used.
  std::string script = playthrough(9);
  script.insert(0, "at 5 tap 920 220\n");
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const TraceLine* capture = r.trace.first("capture");
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->str("file"), "GalleryImageName.png");
  EXPECT_TRUE(capture->boolean("ok"));
  std::vector<Task> tasks = levelTasks();
  insertBefore(tasks, "1 bread", {{"photo", {{"stop all", 0}, {"fx sounds/camera.mp3", 0}}}});
  expectTasks(levelEvents(r.trace), tasks);
}

}  // namespace
}  // namespace pvtest
