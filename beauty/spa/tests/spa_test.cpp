// Level 2 end to end: the game runs headless from --level 2 with the level's
// autoplay playthrough and scripts of its own, and the level's sounds, animations
// and hair pictures are read back from the trace, in order and with the delays of
// their chains. The rubs are timed by their moves: one move a frame, so the n-th
// counted move comes n / 30 s after the tool is taken.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/level_playthrough.h"

namespace {

using pvtest::insertBefore;
using pvtest::kFrameTolerance;
using pvtest::Task;
using pvtest::Trace;
using pvtest::TraceLine;

constexpr double kFrame = 1.0 / 30;
// A rub's beats fall on its moves: one frame early or late is a miscount.
constexpr double kOnTheMove = kFrame / 2;

// The playthrough ends with the level-complete popup's next button.
constexpr const char* kLeaveByNext = "tap @levelUpMenu/bg/next";

std::string playthroughBefore(const std::string& marker) { return pvtest::playthroughBefore(2, marker); }

pvtest::RunResult play(const std::string& script) { return pvtest::playLevel(2, script); }

std::vector<pvtest::Seen> levelEvents(const Trace& trace) {
  return pvtest::levelEvents(trace, {"GamePlaySceneSpa",
                                     {{"GirlSpa.csb", "scene"},
                                      {"SpaGirl.csb", "girl"},
                                      {"hand_indication.csb", "hand"},
                                      {"table.csb", "table"}},
                                     {{"hair1_0", "upper"}, {"hair1_1", "lower"}}});
}

const std::string kSpa = "fx sounds/spa-scene/";
const std::string kVoice = kSpa + "speaking/";
const std::string kDone = "fx sounds/completion.mp3";
const std::string kDesign = kSpa + "design-apply.mp3";
const std::string kSoapRub = kSpa + "soap.mp3";
const std::string kTowelRub = kSpa + "towel.mp3";

// The soap needs 201 counted moves (the foam goes from 0 to 200, the 201st ends
// it), the towel 236 (the drops from the shower's 255 down to 20, then one more).
constexpr int kSoapMoves = 201;
constexpr int kTowelMoves = 236;

// The rub sound of the counted moves `from` to `to` (counting from the first move
// of this grab as 1, `counted` moves having been counted before it), every 30th.
void rubSounds(Task& task, const std::string& sound, int counted, int from, int to) {
  for (int m = from; m <= to; ++m)
    if ((counted + m) % 30 == 0) task.beats.push_back({sound, m * kFrame, kOnTheMove});
}

// Taking the soap, rubbing `moves` counted moves after `counted` earlier ones.
Task soapRub(const std::string& name, int counted, int moves) {
  Task t{name, {{kVoice + "soap.mp3", 0}, {"table @90", 0}, {"hand~ indication_face", 0}}};
  rubSounds(t, kSoapRub, counted, 1, moves);
  return t;
}
Task towelRub(const std::string& name, int counted, int moves) {
  Task t{name, {{"hand~ indication_face", 0}, {"table @500", 0}, {kVoice + "when-strip-colour-change.mp3", 0}}};
  rubSounds(t, kTowelRub, counted, 1, moves);
  return t;
}
// Let go before the end: the tool goes home and offers itself again.
Task soapLifted() { return {"soap let go", {{"table~ soap_ready", -1}}}; }
Task towelLifted() { return {"towel let go", {{"table~ towel_ready", -1}}}; }

// The rest of a rub from the move that ends it (at `doneAt` seconds after the grab).
void soapDone(Task& t, double doneAt) {
  t.beats.insert(t.beats.end(), {{"stop all", doneAt, kOnTheMove}, {kDone, doneAt, kOnTheMove},
                                 {"table~ shower_ready", doneAt + 0.5}});
}
void towelDone(Task& t, double doneAt) {
  t.beats.insert(t.beats.end(), {{"stop all", doneAt, kOnTheMove}, {kDone, doneAt, kOnTheMove},
                                 {"table~ sui_ready", doneAt, kOnTheMove}});
}

Task soap() {
  Task t = soapRub("1 soap", 0, kSoapMoves - 1);
  soapDone(t, kSoapMoves * kFrame);
  return t;
}
Task towel() {
  Task t = towelRub("3 towel", 0, kTowelMoves - 1);
  towelDone(t, kTowelMoves * kFrame);
  return t;
}

Task style(int n) {
  const std::string pictures = "spa/item_" + std::to_string(n) + "/";
  return {"8 style " + std::to_string(n), {{"upper " + pictures + "0.png", 0}, {"lower " + pictures + "1.png", 0},
                                           {kDesign, 0}}};
}

// The whole level, task by task, as the playthrough plays it.
std::vector<Task> levelTasks() {
  return {
      {"opening", {{"scene @0", -1}, {"girl @0", -1}, {"girl~ breathing", -1}, {"hand @0", -1}, {"table @0", -1},
                   {kVoice + "start.mp3", 0}, {"girl~ breath", 3}, {"table items1_in", 3},
                   {"table~ soap_ready", 4}}},
      soap(),
      {"2 shower", {{"fx~ sounds/spa-scene/shower.mp3", 0}, {"table shower_working", 0}, {"stop all", 4.5},
                    {kDone, 5}, {"table~ towel_ready", 5}}},
      towel(),
      {"4 needle", {{kVoice + "needle-use.mp3", 0}, {kDesign, 0}, {"table sui_working", 0},
                    {"table items1_out", 1.5}, {"table items2_in", 3.5}, {kDone, 3.5}, {"table~ spry_ready", 5.5}}},
      {"5 spray", {{"fx~ sounds/spa-scene/hand-shower.wav", 0}, {"table hair_spry_working", 0},
                   {"stop all", 4.6666}, {kDone, 4.6666}, {"table~ seasor_ready", 4.6666}}},
      {"6 scissors", {{"fx~ sounds/spa-scene/scissor-loop.mp3", 0}, {"table seaseor_working", 0},
                      {"stop all", 6.5}, {kDone, 6.5}, {"table~ comb_ready", 7.0334}}},
      {"7 comb", {{"table @1330", 0}, {kVoice + "while-having-new-hairstyle.mp3", 0}, {"scene grid_in", 0},
                  {"scene~ hair_style_zoom", 0.8333}, {kDone, 0.8333}}},
      style(2),
      style(3),
      style(1),
      {"9 tick", {{"scene grid_out", 0}, {"fx sounds/congratulation2.mp3", 2.6666}}},
  };
}

std::vector<Task> tasksThrough(const std::string& last) { return pvtest::tasksThrough(levelTasks(), last); }

// The popup for level 2 comes 2.6666 s after the tick.
void expectPopupAfterTick(const Trace& trace) {
  const TraceLine* out = trace.first("anim", "name", "grid_out");
  ASSERT_NE(out, nullptr);
  pvtest::expectPopupAt(trace, 2, out->t + 2.6666);
}

TEST(Level2, PlaythroughReachesThePopupWithEveryTaskInOrder) {
  auto r = play(playthroughBefore(kLeaveByNext));
  ASSERT_EQ(r.status, 0) << r.stderrText;
  pvtest::expectNothingMissing(r.trace);
  pvtest::expectTasks(levelEvents(r.trace), levelTasks());
  expectPopupAfterTick(r.trace);
}

TEST(Level2, ARubLetGoEarlyKeepsItsProgressForTheNextGrab) {
  // 100 counted moves of the soap (the grab's move onto the face and 99 more), let
  // go; the next grab goes on from 100 and ends on its 101st counted move. The
  // towel the same way after the shower: 150 counted, then 86.
  const std::string script = R"(
at 7 rub @table/soap @dummy moves 99
after 1 rub @table/soap @dummy moves 100
after 0.5 tap @table/shower_shadow
after 5.5 rub @table/towel_red @dummy moves 149
after 1 rub @table/towel_red @dummy moves 85
after 1 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<Task> tasks = tasksThrough("3 towel");
  Task soapAgain = soapRub("1 soap again", 100, kSoapMoves - 100 - 1);
  soapDone(soapAgain, (kSoapMoves - 100) * kFrame);
  Task towelAgain = towelRub("3 towel again", 150, kTowelMoves - 150 - 1);
  towelDone(towelAgain, (kTowelMoves - 150) * kFrame);
  tasks[1] = soapRub("1 soap, 100 moves", 0, 100);
  tasks.insert(tasks.begin() + 2, {soapLifted(), soapAgain});
  tasks[5] = towelRub("3 towel, 150 moves", 0, 150);
  tasks.insert(tasks.begin() + 6, {towelLifted(), towelAgain});
  pvtest::expectTasks(levelEvents(r.trace), tasks);
}

TEST(Level2, MovesOffTheFaceCountForNothing) {
  // The soap rubbed on the wall beside her and on the table, then on her face: only
  // the face counts, so the soap is done on the last move of the third rub.
  const std::string script = R"(
at 7 rub @table/soap 800 450 moves 120
after 0.5 rub @table/soap 150 300 moves 120
after 0.5 rub @table/soap @dummy moves 200
after 1 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<Task> tasks = tasksThrough("1 soap");
  const Task offFace = {"soap off the face", {{kVoice + "soap.mp3", 0}, {"table @90", 0},
                                              {"hand~ indication_face", 0}}};
  insertBefore(tasks, "1 soap", {offFace, soapLifted(), offFace, soapLifted()});
  pvtest::expectTasks(levelEvents(r.trace), tasks);
}

TEST(Level2, TapsAndRubsOutOfTurnDoNothing) {
  const std::string script = R"(
at 3.5 tap @table/shower_shadow     # every tool but the soap waits
after 0.2 rub @table/towel_red @dummy moves 40
after 0.2 tap @table/sui
after 0.2 tap @table/hair_shower
after 0.2 tap @table/seaser
after 0.2 tap @table/comb
after 0.2 tap @grid/btn_1
after 0.2 tap @tick_btn
at 7 rub @table/soap @dummy moves 200
after 0.1 tap @table/shower_shadow  # the shower comes 0.5 s after the soap is done
after 0.5 tap @table/shower_shadow
after 1 tap @table/shower_shadow    # already running
after 0.5 rub @table/soap @dummy moves 40
after 0.5 rub @table/towel_red @dummy moves 40   # the towel comes 5 s after the shower
after 3 rub @table/towel_red @dummy moves 250
after 0.2 tap @table/hair_shower    # still hidden, and not its turn
after 0.2 rub @table/towel_red @dummy moves 40
after 0.2 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  pvtest::expectTasks(levelEvents(r.trace), tasksThrough("3 towel"));
  // The touch gate is open from 3 s on: every touch reached the level and found nothing to do.
  for (const TraceLine* l : r.trace.where("touch", "phase", "began")) EXPECT_TRUE(l->boolean("claimed")) << l->dump();
}

TEST(Level2, HairStylesCanBeTriedUntilTheTick) {
  const std::string before = playthroughBefore("# 8.");
  // The taps on the two hair pieces find where the choice put them.
  const std::string script = before + R"(
after 1.5 tap @grid/btn_3
after 0.2 tap @hairB/hair1_0
tap @hair_downB/hair1_1
after 0.5 tap @grid/btn_3
after 0.5 tap @grid/btn_1
after 0.2 tap @hairB/hair1_0
tap @hair_downB/hair1_1
after 0.5 tap @tick_btn
after 0.3 tap @grid/btn_2             # the choice is closed
after 0.3 tap @tick_btn
after 3 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<Task> tasks = tasksThrough("7 comb");
  tasks.insert(tasks.end(), {style(3), style(3), style(1), levelTasks().back()});
  pvtest::expectTasks(levelEvents(r.trace), tasks);
  expectPopupAfterTick(r.trace);

  // Style 1 sits (73.16, -80.17) and (-20.47, -17.1) in the pieces' parents, style 3
  // (89.04, -68.55) and (-10.47, -17.1): the pieces moved by the difference.
  std::vector<const TraceLine*> began = r.trace.where("touch", "phase", "began");
  size_t first = 0;  // the first probe follows the playthrough's touches and the first choice
  std::istringstream lines(before);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string w;
    words >> w;
    if (w == "at" || w == "after") words >> w >> w;  // past the time
    if (w == "tap" || w == "rub") ++first;
  }
  ++first;
  ASSERT_GE(began.size(), first + 6);
  auto moved = [&](size_t a, size_t b) {
    return std::pair{began[b]->number("x") - began[a]->number("x"), began[b]->number("y") - began[a]->number("y")};
  };
  auto [upperX, upperY] = moved(first, first + 4);
  EXPECT_NEAR(upperX, 73.16 - 89.04, 0.01);
  EXPECT_NEAR(upperY, -80.17 + 68.55, 0.01);
  auto [lowerX, lowerY] = moved(first + 1, first + 5);
  EXPECT_NEAR(lowerX, -20.47 + 10.47, 0.01);
  EXPECT_NEAR(lowerY, 0, 0.01);
}

// Leaving: next goes to level 3 at any time without stopping the sounds; home
// goes to the level map and stops everything, pending chains included.
TEST(Level2, NextAtAnyTimeAndHomeStopsThePendingChain) {
  const std::string beforeShower = playthroughBefore("# 2.");
  struct Case {
    const char* name;
    std::string script;  // ends with the tap on the button
    const char* button;
    const char* scene;
  } cases[] = {
      {"next during the opening", "at 3.5 tap 280 555", "next", "GamePlaySceneMakeUp"},
      {"next while the soap is held", "at 7 down @table/soap\nafter 0.1 move @dummy\nafter 0.1 up\nafter 0.1 tap 280 555",
       "next", "GamePlaySceneMakeUp"},
      {"next while the shower runs", beforeShower + "after 0.5 tap @table/shower_shadow\nafter 1 tap 280 555", "next",
       "GamePlaySceneMakeUp"},
      {"home while the shower runs", beforeShower + "after 0.5 tap @table/shower_shadow\nafter 1 tap 100 555", "home",
       "GamePlaySceneSelection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = play(c.script + "\nafter 6 expect-scene " + c.scene);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const TraceLine* click = r.trace.first("effect", "file", "selection.mp3");
    ASSERT_NE(click, nullptr) << "the click, found through the search paths";
    const TraceLine* gate = nullptr;
    for (const TraceLine* l : r.trace.where("kv", "key", "touchState"))
      if (l->t >= click->t - 1e-9 && !l->boolean("value")) gate = l;
    ASSERT_NE(gate, nullptr);
    EXPECT_NEAR(gate->t, click->t, 1e-9) << "the touch gate closes with the leave";
    bool stoppedThen = false;
    for (const TraceLine* l : r.trace.all("effects_stop_all")) stoppedThen |= std::abs(l->t - click->t) < 1e-9;
    const bool home = std::string(c.button) == "home";
    EXPECT_EQ(stoppedThen, home) << "only home stops the sounds";
    if (std::string(c.name).find("shower") != std::string::npos) {
      // The shower's chain would give the towel 5 s after the shower was tapped.
      EXPECT_EQ(r.trace.first("anim", "name", "towel_ready"), nullptr);
    }
  }
}

}  // namespace
