// Level 7 end to end: the game runs headless from --level 7 with the level's
// autoplay playthrough and the scripts below, and the level's sounds, animations
// and picture changes are read back from the trace, in order and with the delays
// of their chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/level_playthrough.h"

namespace {

using pvtest::Beat;
using pvtest::Task;
using pvtest::Trace;
using pvtest::TraceLine;
using pvtest::expectNothingMissing;
using pvtest::expectTasks;
using pvtest::insertBefore;
using pvtest::kFrameTolerance;
using pvtest::touchesBegan;

pvtest::RunResult play(const std::string& script) { return pvtest::playLevel(7, script); }

// "scene", "till" and "cashier" name the level's timelines (the customer's idle
// cycle runs beside everything and is checked on its own); "tag" and "goods" the
// next packet's pictures.
std::vector<pvtest::Seen> levelEvents(const Trace& trace) {
  return pvtest::levelEvents(trace, {.sceneClass = "GamePlaySceneFourth",
                                     .timelines = {{"gamePlayScene4.csb", "scene"},
                                                   {"4thScenePart2.csb", "till"},
                                                   {"girlSkeleton4rdScene.csb", "cashier"}},
                                     .pictures = {{"tag50", "tag"}, {"cherry", "goods"}}});
}

const std::string kPop = "fx sounds/popup-come.mp3";
const std::string kPick = "fx sounds/arranging-items/customer-pick-item.mp3";
const std::string kBlanket = "fx sounds/sleeping-scene/blanket-drag.mp3";
const std::string kInBasket = "fx sounds/customer-purchasing/item-dragged-in-basket.mp3";
const std::string kWeight = "fx sounds/customer-purchasing/whule-weight.mp3";
const std::string kSpeaking = "fx sounds/customer-purchasing/speaking/";

// The customer's requests: the item table.
struct Item {
  const char* name;
  const char* pointer;
  int heldFrame;
  const char* drop;
  int voice;  // "sounds/arranging-items/speaking/N.mp3"
};
const Item kItems[] = {
    {"banana", "bananaAnim", 130, "bananaW", 0},         {"apple", "appleAnim", 330, "appleW", 1},
    {"grapes", "grapeAnim", 560, "grapeW", 2},           {"mulberries", "shahtootAnim", 780, "shahtootW", 4},
    {"strawberry", "strawberryAnim", 980, "strawberryW", 5}, {"tomato", "tomatoAnim", 1200, "tomatoW", 6},
    {"aubergine", "beganAnim", 1490, "beganW", 7},       {"peas", "matterAnim", 1720, "matterW", 0},
};

std::string voice(int n) { return "fx sounds/arranging-items/speaking/" + std::to_string(n) + ".mp3"; }

Task grabbed(int k) { return {std::string(kItems[k].name) + " grabbed", {{kPick, 0}, {"scene @" + std::to_string(kItems[k].heldFrame), 0}}}; }

// Let go short of the trolley: every effect stops, and the pointer loop comes back 0.5 s later.
Task released(int k) { return {std::string(kItems[k].name) + " released", {{"stop all", 0}, {std::string("scene~ ") + kItems[k].pointer, 0.5}}}; }

Task lands(int k) {
  Task t{std::string(kItems[k].name) + " lands", {{std::string("scene ") + kItems[k].drop, 0}, {voice(kItems[k].voice), 1}}};
  if (k == 5) t.beats.push_back({"scene bgMove", 1});  // after the tomato the shop scrolls on
  if (k == 7) {
    // The checkout counter and its first packet.
    t.beats.insert(t.beats.end(), {{kPop, 2.5}, {"scene part2Come", 2.5}, {"till packet0Come", 5}});
    return t;
  }
  const std::string next = std::to_string(k + 1);
  if (k + 1 == 4) {
    // The strawberry's bubble comes in silently and pops as it goes.
    t.beats.insert(t.beats.end(), {{"scene popupCome" + next, 2.5}, {"scene popupBack" + next, 4}, {kPop, 4}});
  } else {
    t.beats.insert(t.beats.end(), {{kPop, 2.5}, {"scene popupCome" + next, 2.5}, {"scene popupBack" + next, 4}});
  }
  t.beats.push_back({std::string("scene~ ") + kItems[k + 1].pointer, 5.5});
  return t;
}

// The packet table.
struct Packet {
  std::vector<std::string> onChecker, onTag, onGrab, onScale;
  const char* tag;
  const char* goods;
};
const Packet kPackets[] = {
    {{}, {}, {kInBasket}, {kBlanket, kWeight}, "4th/60.png", "4th/1.png"},
    {{}, {kBlanket}, {kBlanket, kInBasket}, {kWeight}, "4th/70.png", "4th/2.png"},
    {{kBlanket}, {kBlanket}, {kBlanket, kInBasket}, {kBlanket, kWeight}, "4th/90.png", "4th/3.png"},
    {{}, {}, {kBlanket, kInBasket}, {kBlanket, kWeight}, "4th/90.png", "4th/3.png"},
};

std::vector<Beat> atOnce(const std::vector<std::string>& sounds) {
  std::vector<Beat> out;
  for (const std::string& s : sounds) out.push_back({s, 0});
  return out;
}

std::string packet(int c, const char* step) { return "packet " + std::to_string(c) + " " + step; }

std::vector<Task> packetTasks(int c) {
  const Packet& p = kPackets[c];
  Task checker{packet(c, "checker"), atOnce(p.onChecker)};
  checker.beats.insert(checker.beats.end(),
                       {{"till priceCardCome", 0},
                        {kSpeaking + "pick-items-which-is-purchsed (" + std::to_string(c + 1) + ").mp3", 0}});
  Task tag{packet(c, "tag"), atOnce(p.onTag)};
  tag.beats.insert(tag.beats.end(), {{"till tagApply", 0}, {kSpeaking + "price-tag.mp3", 0}, {"till handAnim", 1}});
  Task grab{packet(c, "grabbed"), atOnce(p.onGrab)};
  grab.beats.push_back({"till @150", 0});
  Task scanned{packet(c, "scanned"),
               {{kSpeaking + "scanning-time.mp3", 0},
                {"fx sounds/customer-purchasing/while-check.mp3", 1},
                {"cashier scan", 1},
                {kSpeaking + "payment-now.mp3", 3}}};
  Task weighed{packet(c, "weighed"), atOnce(p.onScale)};
  // 1 s to the scale's reading, 1.5 s more before it goes to the customer, 1 s to the next packet.
  if (c < 3) weighed.beats.push_back({"till packet0Come", 3.5});
  weighed.beats.insert(weighed.beats.end(),
                       {{std::string("tag ") + p.tag, 3.5}, {std::string("tag ") + p.tag, 3.5},
                        {std::string("goods ") + p.goods, 3.5}});
  // The last packet: no new one, and the popup 6.5 s after the tap.
  if (c == 3) weighed.beats.push_back({"fx sounds/congratulation2.mp3", 6.5});
  return {checker, tag, grab, scanned, weighed};
}

// The whole level, task by task, as the playthrough plays it.
std::vector<Task> levelTasks() {
  std::vector<Task> all = {
      {"opening",
       {{"scene @0", -1},
        {kSpeaking + "start.mp3", 0},
        {"fx sounds/popUp/popups (2).mp3", 2}, {"scene popupCome", 2},
        {"scene popupBack", 6},
        {"scene popupCome0", 9}, {kPop, 9},
        {"scene popupBack0", 11},
        {"scene~ bananaAnim", 12}}},
  };
  for (int k = 0; k < 8; ++k) {
    all.push_back(grabbed(k));
    all.push_back(lands(k));
  }
  for (int c = 0; c < 4; ++c)
    for (const Task& t : packetTasks(c)) all.push_back(t);
  return all;
}

std::vector<Task> tasksThrough(const std::string& last) { return pvtest::tasksThrough(levelTasks(), last); }

TEST(Level7, PlaythroughReachesThePopupWithEveryTaskInOrder) {
  auto r = play(pvtest::playthrough(7));
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectNothingMissing(r.trace);
  expectTasks(levelEvents(r.trace), levelTasks());

  // The last touch is the fourth packet onto the scale.
  std::vector<const TraceLine*> touches = touchesBegan(r.trace);
  ASSERT_FALSE(touches.empty());
  pvtest::expectPopupAt(r.trace, 7, touches.back()->t + 6.5);

  // Beside it all the customer keeps to her 16.5 s cycle from the start.
  const char* cycle[] = {"BreathAnimation", "LeftHandAnimation", "GirlDance", "Neweyeandlips"};
  const double at[] = {0.5, 3.5, 8.5, 10.5};
  std::vector<const TraceLine*> customer = r.trace.where("anim", "timeline", "girl.csb");
  ASSERT_GE(customer.size(), 8u);
  const double start = r.trace.first("scene", "name", "GamePlaySceneFourth")->t;
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(customer[i]->str("name"), cycle[i % 4]) << i;
    EXPECT_NEAR(customer[i]->t - start, at[i % 4] + 16.5 * static_cast<double>(i / 4), kFrameTolerance) << i;
  }
}

TEST(Level7, AnItemLetGoWithoutMovingGoesHomeAndCanBePickedAgainAtOnce) {
  const std::string script = R"(
at 13 down @bg/bananaPiecePlaced
after 0.2 up                               # let go where it was picked
after 1 down @bg/bananaPiecePlaced         # back home
after 0.1 move 480 420                     # carried a little, let go short of the trolley
after 0.1 up
after 0.1 drag @bg/bananaPiecePlaced @rect # caught on its way home, and into the trolley
after 6 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<Task> tasks = tasksThrough("banana lands");
  // The loop comes back after the first release only: the drag catches the slide before it ends.
  insertBefore(tasks, "banana grabbed", {grabbed(0), released(0), grabbed(0), {"short", {{"stop all", 0}}}});
  expectTasks(levelEvents(r.trace), tasks);

  std::vector<const TraceLine*> touches = touchesBegan(r.trace);
  ASSERT_EQ(touches.size(), 3u);
  EXPECT_NEAR(touches[1]->number("x"), touches[0]->number("x"), 0.5) << "picked again where it came from";
  EXPECT_NEAR(touches[1]->number("y"), touches[0]->number("y"), 0.5);
  EXPECT_GT(touches[2]->number("y"), 430) << "caught while still on its way home";
  EXPECT_LT(touches[2]->number("y"), touches[0]->number("y") - 20);
}

TEST(Level7, APacketLetGoAwayFromTheCashierGoesHomeWithItsHint) {
  const std::string script = pvtest::playthroughBefore(7, "# the cashier scans it") + R"(
after 1.5 drag @part2/packet0 300 420       # up, away from the cashier
after 1.5 down @part2/packet0               # back home
after 0.3 up
after 1 drag @part2/packet0 @part2/girl
after 4 quit
)";
  auto r = play(script);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<Task> tasks = tasksThrough(packet(0, "scanned"));
  const Task grab = tasks[tasks.size() - 2];
  // Let go, every effect stops and the hand's loop comes back 0.5 s later.
  const Task letGo{"let go", {{"stop all", 0}, {"till~ handAnim", 0.5}}};
  insertBefore(tasks, packet(0, "grabbed"), {grab, letGo, grab, letGo});
  expectTasks(levelEvents(r.trace), tasks);

  std::vector<const TraceLine*> touches = touchesBegan(r.trace);
  ASSERT_GE(touches.size(), 3u);
  const TraceLine* away = touches[touches.size() - 3];
  const TraceLine* again = touches[touches.size() - 2];
  EXPECT_NEAR(again->number("x"), away->number("x"), 0.5) << "back where it was grabbed";
  EXPECT_NEAR(again->number("y"), away->number("y"), 0.5);
}

TEST(Level7, TouchesBeforeATaskIsOfferedDoNothing) {
  const std::string opening = R"(
at 7 drag @bg/bananaPiecePlaced @rect      # the customer has not asked yet
at 11.5 drag @bg/bananaPiecePlaced @rect   # still asking
at 12.2 drag @bg/applePiecePlaced @rect    # not this one
after 0.3 drag @bg/bananaPiecePlaced @rect
after 1 drag @bg/applePiecePlaced @rect    # asked for 5.5 s after the banana went in
after 3.5 tap @part2/tagChecker            # the counter is not there yet
after 0.5 drag @bg/applePiecePlaced @rect
after 6 quit
)";
  {
    auto r = play(opening);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    expectTasks(levelEvents(r.trace), tasksThrough("apple lands"));
  }
  // At the till: each packet step waits for the one before; the packet cannot be
  // weighed before the scan is over, 3 s after it reached the cashier.
  const std::string till = pvtest::playthroughBefore(7, "# packet 0: price checker") + R"(
after 7 tap @part2/tag0                    # the checker first
after 0.1 drag @part2/packet0 @part2/girl
after 0.1 tap @part2/packet0
after 0.1 tap @part2/tagChecker
after 0.2 tap @part2/tagChecker            # once is enough
after 0.2 drag @part2/packet0 @part2/girl  # the tag is not on it yet
after 0.8 tap @part2/tag0
after 0.3 drag @part2/packet0 @part2/girl  # the tag is on, the hand not yet
after 0.3 tap @part2/tagChecker
after 0.5 drag @part2/packet0 @part2/girl
after 0.5 tap @part2/packet0               # the scan has not begun
after 1.4 tap @part2/packet0               # still scanning
after 0.9 tap @part2/packet0               # 3 s after the drop: onto the scale
after 5 quit
)";
  auto r = play(till);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectTasks(levelEvents(r.trace), tasksThrough(packet(0, "weighed")));
  for (const TraceLine* l : touchesBegan(r.trace)) EXPECT_TRUE(l->boolean("claimed")) << l->dump();
}

TEST(Level7, NextClicksOnToLevel8) {
  auto r = play("at 7 tap 57 385\nafter 1 expect-scene GamePlaySceneFifth\n");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const TraceLine* click = r.trace.first("effect", "file", "sounds/selection.mp3");
  ASSERT_NE(click, nullptr);
  EXPECT_NEAR(click->t, 7, kFrameTolerance);
}

}  // namespace
