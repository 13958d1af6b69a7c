// The level frame's task table and chain vocabulary, on a test level whose nodes
// the test lays out itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/scene/timeline.h"
#include "frame/level_frame.h"
#include "tests/levelframe/frame_fixture.h"

namespace {

using frametest::FrameTest;

// Runs the level frame on a level built from plain boxes, to check how rows of tasks, their gates
// and their chains of steps behave. A test hands start a function that lays out boxes, declares
// rows and opens the first gate; the level calls it while it is entered. The test then sends
// touches, lets frames pass and compares the notes left by the chains, the open gates, the nodes'
// state and the recorded events. Table makes the frame's protected calls public, so a test can
// also run chains from outside. The function is kept in a static, so it must be set before the
// scene is created and cleared after the test.
class Table : public LevelFrame {
 public:
  // The level number and the scene file's name come back in the reports of missing gates and
  // spots, which the tests compare word for word.
  static inline const LevelSettings settings = {.level = 5,
                                                .sceneFile = "tableTest.csb",
                                                .home = {57, 555},
                                                .next = {57, 385},
                                                .sound = {57, 475},
                                                .nextLevel = 6};
  // The names a test may ask for without a report: "box{0-3}" covers box0 to box3, a slash leads
  // from parent to child, and a spot is written node:spot, with nothing before the colon for the
  // scene root. Listing a name does not create it, so a test that leaves out a box gets a missing
  // node.
  static inline const LevelArt art = {.nodes = {"box{0-3}", "tray", "tray/cup", "plate"},
                                       .spots = {"tray:corner", "tray:gone", ":middle"}};
  // Static because the scene is created without arguments: the level has no other way to learn
  // what the running test wants laid out.
  static inline std::function<void(Table&)> declare;
  static pv::Scene* createScene() { return levelScene<Table>(); }
  Table() : LevelFrame(settings, art) {}
  using LevelFrame::close;
  using LevelFrame::declareGates;
  using LevelFrame::endHint;
  using LevelFrame::hint;
  using LevelFrame::nextTurn;
  using LevelFrame::node;
  using LevelFrame::offer;
  using LevelFrame::play;
  using LevelFrame::open;
  using LevelFrame::run;
  using LevelFrame::runTimeline;
  using LevelFrame::series;
  using LevelFrame::shake;
  using LevelFrame::slideHome;
  using LevelFrame::sound;
  using LevelFrame::spot;
  using LevelFrame::tasks;
  using LevelFrame::together;

  // A box of `size` centred at `at` under `parent` (the scene root when null).
  pv::Node* box(const std::string& name, pv::Vec2 at, float size = 40, pv::Node* parent = nullptr) {
    // No picture is loaded; the content size set below gives the box its extent for hits and
    // overlaps.
    pv::Sprite* n = pv::Sprite::create();
    n->setName(name);
    n->setContentSize({size, size});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(at);
    (parent ? parent : sceneRoot)->addChild(n);
    return n;
  }

 protected:
  void enterLevel() override {
    sceneRoot->setContentSize({960, 640});  // no scene file: the root spans the design area as the art's do
    // Empty for the tests that pass {} to start and add their boxes afterwards.
    if (declare) declare(*this);
  }
};

class TasksTest : public FrameTest {
 protected:
  void TearDown() override {
    // The stored function holds references to locals of the test that has just ended, so it must
    // not outlive it.
    Table::declare = nullptr;
    FrameTest::TearDown();
  }
  // Starts the test level with `declare` run when its nodes are placed, past the
  // exit popup's opening block.
  Table* start(std::function<void(Table&)> declare) {
    // Must come before createScene and runWithScene, because the level reads it on being entered.
    Table::declare = std::move(declare);
    pv::Scene* scene = Table::createScene();
    pv::Director::instance().runWithScene(scene);
    stepSeconds(3.1);
    // Events recorded while the level was built are lost here, so a test that wants them has to
    // start its level by itself.
    clearEvents();
    // The cast is unchecked: it relies on the level being the scene's first child.
    return static_cast<Table*>(scene->getChildren().front());
  }
  // down and up send only the touch, while move also lets a frame pass. What a test reads straight
  // after down or up therefore happened within the touch itself.
  static void down(pv::Vec2 p) { pv::EventDispatcher::instance().touchBegan(p); }
  static void move(pv::Vec2 p) {
    pv::EventDispatcher::instance().touchMoved(p);
    step();
  }
  static void up(pv::Vec2 p) { pv::EventDispatcher::instance().touchEnded(p); }
};

// Three rows share one box, and only the first gate is open. With EveryRow a single tap goes on
// down the table, so the row whose gate was just opened acts too; with FirstHit it has to wait for
// the next tap. "never" has no open gate and must stay silent in both.
TEST_F(TasksTest, TapRowsActInTurnAndSeeWhatEarlierRowsDid) {
  for (RowOrder order : {RowOrder::EveryRow, RowOrder::FirstHit}) {
    SCOPED_TRACE(order == RowOrder::EveryRow ? "every row" : "first hit");
    // The loop starts a second level within one test, so the first has to be ended.
    pv::Director::instance().end();
    std::vector<std::string> acted;
    Table* t = start([&](Table& l) {
      pv::Node* b = l.box("box0", {480, 320});
      auto note = [&](const char* what) { return call([&acted, what] { acted.push_back(what); }); };
      l.tasks({::tap("first", b, {note("first"), l.open("second")}),
               ::tap("second", b, {note("second")}),
               ::tap("never", b, {note("never")})},
              order);
      l.run(l.open("first"));
    });
    pv::Vec2 at{480, 320};
    tap(at);
    if (order == RowOrder::EveryRow) {
      EXPECT_EQ(acted, (std::vector<std::string>{"first", "second"})) << "the second row sees the gate the first opened";
      EXPECT_TRUE(t->openGates().empty());
    } else {
      EXPECT_EQ(acted, (std::vector<std::string>{"first"}));
      EXPECT_EQ(t->openGates(), (std::vector<std::string>{"second"}));
    }
    tap(at);
    // Both orders come to two: with EveryRow this tap finds no open gate, with FirstHit it is the
    // one that runs "second".
    EXPECT_EQ(acted.size(), 2u) << "a gate is closed by the row that acts";
    tap({700, 100});
    EXPECT_EQ(acted.size(), 2u);
  }
}

// Two rows may wait on the same gate. The choice acts and leaves it open, the tap row acts and
// closes it, which also ends the choosing: the count goes to 3 and stays there.
TEST_F(TasksTest, AChoiceKeepsItsGateUntilAnotherRowClosesIt) {
  int chosen = 0;
  bool closed = false;
  Table* t = start([&](Table& l) {
    pv::Node* cell = l.box("box0", {300, 300});
    pv::Node* cross = l.box("box1", {600, 300});
    l.tasks({choice("gridOpen", cell, {call([&] { ++chosen; })}),
             ::tap("gridOpen", cross, {call([&] { closed = true; })})});
    l.run(l.open("gridOpen"));
  });
  for (int i = 0; i < 3; ++i) tap({300, 300});
  EXPECT_EQ(chosen, 3);
  EXPECT_TRUE(t->isOpen("gridOpen"));
  tap({600, 300});
  EXPECT_TRUE(closed);
  tap({300, 300});
  EXPECT_EQ(chosen, 3);
}

TEST_F(TasksTest, StepsBeforeTheFirstWaitRunAtOnceTheRestOnTime) {
  Table* t = start({});
  std::vector<std::pair<std::string, double>> fired;
  auto mark = [&](const char* what) { return call([&, what] { fired.push_back({what, now()}); }); };
  double t0 = now();
  // Waits add up along the chain: 1 s, then 0.5 s more, so the last mark is due 1.5 s after the
  // start and not 0.5 s.
  t->run({mark("now"), mark("also now"), wait(1), mark("after 1 s"), wait(0.5), mark("after 1.5 s")});
  ASSERT_EQ(fired.size(), 2u) << "the first steps do not wait for a frame";
  stepSeconds(2);
  ASSERT_EQ(fired.size(), 4u);
  // The tolerance is needed because a step can only fire on a frame, so it may come a little after
  // its due time.
  EXPECT_NEAR(fired[2].second - t0, 1.0, 0.04);
  EXPECT_NEAR(fired[3].second - t0, 1.5, 0.04);
}

// Two drags with a place in common. The first shows that landing happens on a move and ends the
// hold; the second that an item inside a scaled parent is moved in world terms.
TEST_F(TasksTest, ADragLandsOnTheFirstMoveWhoseBoxesMeet) {
  int grabbed = 0, landed = 0, missed = 0;
  pv::Node *item = nullptr, *cup = nullptr;
  Table* t = start([&](Table& l) {
    item = l.box("box0", {200, 320});
    pv::Node* tray = l.box("tray", {700, 150}, 200);
    tray->setScale(0.5f);  // the cup inside a scaled tray follows the finger all the same
    cup = l.box("cup", {100, 100}, 40, tray);
    pv::Node* plate = l.box("plate", {600, 320}, 60);
    l.tasks({::drag("plateEnabled", {.grab = l.node("box0"),
                                   .place = plate,
                                   .onGrab = {call([&] { ++grabbed; })},
                                   .onLand = {call([&] { ++landed; })},
                                   .onMiss = {call([&] { ++missed; })}}),
             ::drag("cupEnabled", {.grab = l.node("tray/cup"), .place = plate,
                                 .onLand = {call([&] { ++landed; })}})});
    l.run({l.open("plateEnabled"), l.open("cupEnabled")});
  });
  down({200, 320});
  // onGrab runs on the touch itself, before any move.
  EXPECT_EQ(grabbed, 1);
  move({400, 320});
  EXPECT_EQ(landed, 0);
  EXPECT_NEAR(item->getPositionX(), 400, 0.01) << "the item follows the finger";
  // Landing compares the boxes as drawn. Were the 40 px item grown to a finger's 60 px, it would
  // reach 575 here and land too early.
  move({545, 320});  // boxes [525, 565] and [570, 630]: not yet
  EXPECT_EQ(landed, 0);
  // The item now spans [535, 575] and overlaps the plate from 570 on.
  move({555, 320});
  EXPECT_EQ(landed, 1) << "lands before the finger is lifted";
  EXPECT_FALSE(t->isOpen("plateEnabled"));
  move({300, 320});
  EXPECT_NEAR(item->getPositionX(), 555, 0.01) << "a landed item no longer follows";
  up({300, 320});
  EXPECT_EQ(missed, 0) << "the release after a landing does nothing";

  // Position (100, 100) is the middle of the 200 px tray, which is scaled about that middle, so
  // the cup starts at (700, 150) in the world. Its own position is in tray units and has to be
  // converted before it can be compared with a touch.
  pv::Vec2 cupAt = cup->getParent()->convertToWorldSpace(cup->getPosition());
  down(cupAt);
  move({600, 320});
  EXPECT_EQ(landed, 2);
  pv::Vec2 under = cup->getParent()->convertToWorldSpace(cup->getPosition());
  EXPECT_NEAR(under.x, 600, 0.01);
  EXPECT_NEAR(under.y, 320, 0.01);
  up({600, 320});
}

// The item is let go at 400, caught on its way back and let go again. hide is passed as what
// follows the slide, so the item's visibility tells whether a slide ran to its end.
TEST_F(TasksTest, AMissSlidesHomeAndAGrabCatchesTheItemOnTheWay) {
  int missed = 0, landed = 0;
  pv::Node* item = nullptr;
  Table* t = start([&](Table& l) {
    item = l.box("box0", {200, 320});
    pv::Node* plate = l.box("plate", {700, 320});
    pv::Node* at = l.node("box0");
    l.tasks({::drag("plateEnabled", {.grab = at,
                                   .place = plate,
                                   .onLand = {call([&] { ++landed; })},
                                   .onMiss = {call([&] { ++missed; }), l.slideHome(at, 0.5f, {hide(at)})}})});
    l.run(l.open("plateEnabled"));
  });
  down({200, 320});
  move({400, 320});
  up({400, 320});
  EXPECT_EQ(missed, 1);
  EXPECT_TRUE(t->isOpen("plateEnabled")) << "the player tries again";
  // Less than the slide's 0.5 s, so the item is still between 400 and 200.
  stepSeconds(0.2);
  float midway = item->getPositionX();
  EXPECT_GT(midway, 200);
  EXPECT_LT(midway, 400);
  // Caught on its way home: the slide (and what follows it) is cancelled.
  down({midway, 320});
  // Long enough for the first slide to have finished if the grab had not stopped it; the item
  // would then be at 200 and hidden.
  stepSeconds(0.5);
  EXPECT_NEAR(item->getPositionX(), midway, 0.5);
  EXPECT_TRUE(item->isVisible());
  // No move came between, so the release is another miss and starts a new slide from where the
  // item was held.
  up({midway, 320});
  stepSeconds(0.6);
  EXPECT_NEAR(item->getPositionX(), 200, 0.01) << "home is where the scene file put it";
  EXPECT_FALSE(item->isVisible());
  EXPECT_EQ(landed, 0);
}

// A turn pairs a row with the step that announces it. series makes the rows and ties each to the
// next one; offering a turn runs its announcement and opens its gate, so one gate at a time is
// open here.
TEST_F(TasksTest, ASeriesOffersEachTurnWhenTheOneBeforeIsDone) {
  std::vector<std::string> seen;
  Table* t = start([&](Table& l) {
    auto note = [&seen](const char* what) { return call([&seen, what] { seen.push_back(what); }); };
    pv::Node* box = l.box("box0", {200, 320});
    pv::Node* plate = l.box("plate", {700, 320}, 60);
    std::vector<Turn> turns = {
        {::tap(gate("stepEnabled", 0), box, {note("tapped"), wait(1), note("tap done")}), note("offer 1st")},
        {::drag(gate("stepEnabled", 1), {.grab = box, .place = plate, .onLand = {note("landed")}}), note("offer 2nd")},
        {::tap(gate("stepEnabled", 2), plate, {note("last")}), note("offer 3rd")},
    };
    // Copied before the move below empties the list. series does not offer the first turn, so the
    // level has to do it.
    Turn first = turns.front();
    l.tasks(l.series(std::move(turns), {note("after")}));
    l.run(l.offer(first));
  });
  using Names = std::vector<std::string>;
  EXPECT_EQ(seen, Names{"offer 1st"});
  EXPECT_EQ(t->openGates(), Names{"stepEnabled[0]"});
  // The plate belongs to the third turn, whose gate is still closed, so only the tap on the box
  // counts.
  tap({700, 320});
  tap({200, 320});
  EXPECT_EQ(seen, (Names{"offer 1st", "tapped"})) << "the plate's turn has not come";
  EXPECT_TRUE(t->openGates().empty()) << "the next turn waits for the end of the chain";
  // The 1 s wait stands inside the first row's chain, and the next turn is offered after the
  // chain's last step.
  stepSeconds(1.1);
  EXPECT_EQ(seen, (Names{"offer 1st", "tapped", "tap done", "offer 2nd"}));
  EXPECT_EQ(t->openGates(), Names{"stepEnabled[1]"});
  down({200, 320});
  // At 660 the box spans [640, 680] and the plate [670, 730], so this move lands and the release
  // adds nothing.
  move({660, 320});
  up({660, 320});
  EXPECT_EQ(seen.back(), "offer 3rd") << "a drag offers the next turn when it lands";
  EXPECT_EQ(t->openGates(), Names{"stepEnabled[2]"});
  tap({700, 320});
  EXPECT_EQ(seen, (Names{"offer 1st", "tapped", "tap done", "offer 2nd", "landed", "offer 3rd", "last", "after"}));
  EXPECT_TRUE(t->openGates().empty());
}

// Level 1's breakfast and level 10's keys and panels: the next turn offered in the
// middle of a chain, a panel closed by its cross, a panel whose tick comes with the
// first choice, and wrong tries that offer the same turn's gate again.
TEST_F(TasksTest, ATurnSaysWhereTheNextIsOfferedAndMayBeAPanelOrHaveWrongTries) {
  // Each event leaves a note here in the order it happened, so the checks cover the order of steps
  // as well as their number.
  std::vector<std::string> seen;
  Table* t = start([&](Table& l) {
    auto note = [&seen](const char* what) { return call([&seen, what] { seen.push_back(what); }); };
    pv::Node* a = l.box("box0", {200, 320});
    pv::Node* cell = l.box("box1", {400, 320});
    pv::Node* cross = l.box("box2", {600, 320});
    pv::Node* tick = l.box("box3", {800, 320});
    std::vector<Turn> turns = {
        {::tap("aEnabled", a, {note("a"), Table::nextTurn(), note("a, after the offer"), wait(1), note("a later")}),
         note("offer a")},
        {.task = ::tap("panelOpen", cross, {note("cross")}),
         .offer = note("offer panel"),
         .choices = {choice("panelOpen", cell, {note("cell")})}},
        {.task = ::tap("tickEnabled", tick, {note("tick")}),
         .offer = note("offer styles"),
         .choices = {choice("stylesOpen", cell, {note("style")})}},
        {.task = ::tap("keysEnabled", a, {note("right key")}),
         .offer = note("offer keys"),
         .retries = {::tap("keysEnabled", cross, {note("wrong key"), wait(1), Table::nextTurn(), note("turned away")})}},
    };
    // Taken before the list is moved away, to offer the first turn once the rows are in place.
    Turn first = turns.front();
    l.tasks(l.series(std::move(turns), {note("after")}));
    l.run(l.offer(first));
  });
  using Names = std::vector<std::string>;
  // Takes the notes and empties the list, so each check covers just what happened since the one
  // before.
  auto saw = [&](Names more) {
    Names all = seen;
    seen.clear();
    return all == more ? testing::AssertionSuccess() : testing::AssertionFailure() << "saw " << testing::PrintToString(all);
  };
  EXPECT_TRUE(saw({"offer a"}));
  tap({200, 320});
  // nextTurn in the middle of a chain offers the next turn there and then; the steps after it
  // still run, here one at once and one a second later. The end of the chain does not offer a
  // second time.
  EXPECT_TRUE(saw({"a", "offer panel", "a, after the offer"})) << "offered where the chain says";
  EXPECT_EQ(t->openGates(), Names{"panelOpen"});
  stepSeconds(1.1);
  EXPECT_TRUE(saw({"a later"}));

  // The cell and the cross share the gate "panelOpen": choosing leaves it open, and the cross,
  // being the turn's task, closes it and brings the next offer.
  tap({400, 320});
  tap({400, 320});
  EXPECT_TRUE(saw({"cell", "cell"})) << "a choice made again";
  tap({600, 320});
  EXPECT_TRUE(saw({"cross", "offer styles"}));
  // This turn's choices have a gate other than the task's, so the offer opens theirs and leaves
  // "tickEnabled" closed until a choice is made.
  EXPECT_EQ(t->openGates(), Names{"stylesOpen"});

  tap({800, 320});
  EXPECT_TRUE(saw({})) << "the tick comes with the first choice";
  // The first choice opens the task's gate next to its own, so the player may still change the
  // choice before the tick.
  tap({400, 320});
  EXPECT_EQ(t->openGates(), (Names{"stylesOpen", "tickEnabled"}));
  tap({400, 320});
  tap({800, 320});
  EXPECT_TRUE(saw({"style", "style", "tick", "offer keys"}));
  EXPECT_EQ(t->openGates(), Names{"keysEnabled"}) << "the tick closes the styles";
  tap({400, 320});
  EXPECT_TRUE(saw({}));

  tap({600, 320});
  EXPECT_TRUE(saw({"wrong key"}));
  EXPECT_TRUE(t->openGates().empty()) << "a wrong try closes the gate";
  // The right key is tapped while the wrong try's chain is still waiting; with the gate closed it
  // does nothing.
  tap({200, 320});
  EXPECT_TRUE(saw({}));
  stepSeconds(1.1);
  // In a retry row nextTurn means the same turn again: the gate reopens, but "offer keys" is not
  // noted a second time.
  EXPECT_TRUE(saw({"turned away"})) << "the gate opens again, without the offer";
  EXPECT_EQ(t->openGates(), Names{"keysEnabled"});
  tap({200, 320});
  EXPECT_TRUE(saw({"right key", "after"}));
  EXPECT_TRUE(t->openGates().empty());
}

// together makes one turn out of several rows with a gate each. Every row closes its own gate, and
// the steps given for afterwards run when the last of them has been done, whichever that is.
TEST_F(TasksTest, RowsOfferedTogetherAreDoneInAnyOrderThenWhatFollows) {
  std::vector<std::string> seen;
  Table* t = start([&](Table& l) {
    auto note = [&seen](const char* what) { return call([&seen, what] { seen.push_back(what); }); };
    pv::Node* a = l.box("box0", {200, 320});
    pv::Node* b = l.box("box1", {400, 320});
    pv::Node* c = l.box("box2", {600, 320});
    pv::Node* plate = l.box("plate", {700, 100}, 60);
    std::vector<Turn> turns = {
        Table::together({::tap(gate("loadEnabled", 0), a, {note("a"), wait(1), note("a later")}),
                         ::tap(gate("loadEnabled", 1), b, {note("b"), wait(1), note("b later")}),
                         ::drag(gate("loadEnabled", 2), {.grab = c, .place = plate, .onLand = {note("c")}})},
                        {note("after"), Table::nextTurn(), note("after the offer")}, note("offer load")),
        {::tap("nextEnabled", plate, {note("next")}), note("offer next")},
    };
    // A turn made by together is offered like a single one, but this opens all three of its gates.
    Turn load = turns.front();
    l.tasks(l.series(std::move(turns)));
    l.run(l.offer(load));
  });
  using Names = std::vector<std::string>;
  EXPECT_EQ(t->openGates(), (Names{"loadEnabled[0]", "loadEnabled[1]", "loadEnabled[2]"}));
  EXPECT_EQ(seen, Names{"offer load"});
  // Forgets the offer, so the lists below begin with the first row done.
  seen.clear();
  tap({400, 320});
  down({600, 320});
  // The box spans [670, 710] by [90, 130] here and meets the plate around (700, 100), which counts
  // as done.
  move({690, 110});
  up({690, 110});
  // The plate's own row belongs to the next turn and must not react while "a" is still to be done.
  tap({700, 100});
  EXPECT_EQ(seen, (Names{"b", "c"})) << "nothing follows while one of them is left";
  tap({200, 320});
  EXPECT_EQ(seen, (Names{"b", "c", "a", "after", "offer next", "after the offer"}))
      << "what follows comes at once, before the last one's delays";
  EXPECT_EQ(t->openGates(), Names{"nextEnabled"});
  stepSeconds(1.1);
  // Each row's delayed step still comes, in the order the rows were tapped, although the next turn
  // has already been offered.
  EXPECT_EQ(seen, (Names{"b", "c", "a", "after", "offer next", "after the offer", "b later", "a later"}));
  tap({200, 320});
  EXPECT_EQ(seen.size(), 8u) << "each is done once";
  tap({700, 100});
  EXPECT_EQ(seen.back(), "next");
}

// A misspelt gate leaves a level waiting for good, or a check never true: whether
// an open, a close or an isOpen names it, it is reported.
TEST_F(TasksTest, AGateNoRowDeclaresIsReportedWhenTheLevelIsBuilt) {
  // Set directly and not through start, which clears the events after 3.1 s and would lose the
  // reports this test is about.
  Table::declare = [](Table& l) {
    pv::Node* b = l.box("box0", {480, 320});
    // Named before the rows are declared, as chains are.
    Step chain = {l.open("secondEnabled"), l.open("secnodEnabled"), l.close("firstEnabeld"), l.open("secnodEnabled")};
    l.tasks({::tap("firstEnabled", b, chain), ::tap("secondEnabled", l.box("box1", {100, 100}), {})});
    // Makes a gate known that has no row, for one the level only checks in its own code; it must
    // not turn up among the reports.
    l.declareGates({"checkedByTheLevel"});
    l.run({l.open("firstEnabled"), l.close("checkedByTheLevel")});
  };
  pv::Scene* scene = Table::createScene();
  pv::Director::instance().runWithScene(scene);
  step();
  auto* t = static_cast<Table*>(scene->getChildren().front());
  auto gates = [&] {
    std::vector<std::string> names;
    for (const auto& e : where("missing", "kind", "gate")) names.push_back(e["name"]);
    return names;
  };
  // The names come sorted, not in the chain's order, and "secnodEnabled" is listed once although
  // the chain opens it twice.
  EXPECT_EQ(gates(), (std::vector<std::string>{"level 5: firstEnabeld (no row declares it)",
                                                "level 5: secnodEnabled (no row declares it)"}))
      << "each once, when the level is built";
  clearEvents();
  EXPECT_FALSE(t->isOpen("secnodEnabled"));
  // The step is only made here, not run: naming the gate is enough for the report.
  t->close("nowhere");
  EXPECT_FALSE(t->isOpen("checkedByTheLevel"));
  EXPECT_EQ(gates(), (std::vector<std::string>{"level 5: secnodEnabled (no row declares it)",
                                                "level 5: nowhere (no row declares it)"}));
  // Lets the block at the level's opening pass, which start would otherwise have waited out, so
  // that the tap is heard.
  stepSeconds(3.1);
  tap({480, 320});
  EXPECT_EQ(t->openGates(), std::vector<std::string>{"secondEnabled"}) << "an unknown gate is never opened";
}

// The hint is cut off 0.1, 0.3 and 0.5 s into its bob. If ending it left the hand where it
// happened to be, the next hint would start from there and the errors would add up.
TEST_F(TasksTest, AHintEndsWhereItBegan) {
  pv::Node* hand = nullptr;
  Table* t = start([&](Table& l) {
    l.box("box0", {300, 300});
    hand = l.node("box0");
  });
  for (int round = 0; round < 3; ++round) {
    t->run(t->hint(hand, 0, 7));
    stepSeconds(0.1 + 0.2 * round);  // stopped at a different point of its bob each time
    t->run(t->endHint(hand));
    EXPECT_FALSE(hand->isVisible());
    EXPECT_NEAR(hand->getPositionY(), 300, 0.01) << "round " << round;
  }
  t->run(t->hint(hand, 0, 7));
  // Follows the hand for 30 frames and keeps its highest point: 300 plus the hint's 7 if the start
  // is still right.
  float highest = 300;
  for (int f = 0; f < 30; ++f) {
    step();
    highest = std::max(highest, hand->getPositionY());
  }
  EXPECT_NEAR(highest, 307, 0.5) << "one bob, not the sum of the hints before it";
}

// Opacity is the measure of the work: each counted move takes 2 off all that is fading, but only
// `progress` decides the end. The smudge starts at 200 and is far from faded when the rub is done.
TEST_F(TasksTest, ARubCountsOverlappingMovesUntilTheDirtHasFaded) {
  int rubs = 0, done = 0, lifted = 0;
  pv::Node *dirt = nullptr, *smudge = nullptr;
  Table* t = start([&](Table& l) {
    pv::Node* tool = l.box("box0", {200, 320});
    dirt = l.box("box1", {600, 320}, 100);
    smudge = l.box("box2", {620, 300}, 20);
    dirt->setOpacity(26);
    smudge->setOpacity(200);
    l.tasks({rub("rubEnabled", {.grab = tool,
                                .dirt = dirt,
                                .progress = dirt,
                                .fading = {dirt, smudge},
                                .until = 20,
                                .step = 2,
                                .soundEvery = 3,
                                .sound = "sounds/rub.mp3",
                                .onRub = {call([&] { ++rubs; })},
                                .onDone = {call([&] { ++done; })},
                                .onLift = {call([&] { ++lifted; })}})});
    l.run(l.open("rubEnabled"));
  });
  down({200, 320});
  // The tool spans [280, 320] and the dirt [550, 650].
  move({300, 320});  // off the dirt: nothing counts
  EXPECT_EQ(rubs, 0);
  move({600, 320});
  move({605, 320});
  EXPECT_EQ(rubs, 2);
  EXPECT_EQ(dirt->getOpacity(), 22);
  EXPECT_EQ(smudge->getOpacity(), 196);
  up({605, 320});
  EXPECT_EQ(lifted, 1);
  EXPECT_EQ(dirt->getOpacity(), 22) << "the progress survives a release";

  // The tool was left at 605, so that is where it has to be taken up again.
  down({605, 320});
  move({600, 320});  // 26 → 24 → 22 → 20: the third counted move is the last that fades
  EXPECT_EQ(dirt->getOpacity(), 20);
  EXPECT_EQ(done, 0);
  // The opacity is already at 20, so this move ends the rub without taking off another 2.
  move({605, 320});
  EXPECT_EQ(done, 1) << "the first counted move at the threshold ends the rub";
  EXPECT_EQ(dirt->getOpacity(), 20);
  EXPECT_FALSE(t->isOpen("rubEnabled"));
  EXPECT_EQ(where("effect", "file", "sounds/rub.mp3").size(), 1u) << "every third counted move: the third only";
  up({605, 320});
  EXPECT_EQ(lifted, 1) << "nothing is held after the rub is done";
}

// Level 5's vacuum shows the dust inside the machine only while it is over the dirt:
// hidden on every move, shown again on the counted ones.
TEST_F(TasksTest, ARubRunsOnMoveOnEveryMoveBeforeTheDirtTest) {
  pv::Node* inside = nullptr;
  start([&](Table& l) {
    pv::Node* tool = l.box("box0", {200, 320});
    pv::Node* dirt = l.box("box1", {600, 320}, 100);
    // A child of the tool, so it travels with it and is only ever hidden or shown.
    inside = l.box("box2", {20, 20}, 10, tool);
    inside->setVisible(false);
    l.tasks({rub("rubEnabled", {.grab = tool, .dirt = dirt, .progress = dirt, .fading = {dirt},
                                .onMove = {hide(inside)}, .onRub = {show(inside)}})});
    l.run(l.open("rubEnabled"));
  });
  down({200, 320});
  // On the moves over the dirt both chains run, hide first and show second. In the other order the
  // node would be hidden at 600, 610 and 590 too.
  for (auto [x, over] : {std::pair{300.f, false}, {600.f, true}, {610.f, true}, {300.f, false}, {590.f, true}}) {
    move({x, 320});
    EXPECT_EQ(inside->isVisible(), over) << "after the move to x = " << x;
  }
  up({590, 320});
  move({300, 320});
  EXPECT_TRUE(inside->isVisible()) << "moves after the release belong to no rub";
}

// Covers actions on one node that run side by side, follow each other or overlap. The order in
// which they are started or stopped decides the final angle.
TEST_F(TasksTest, ScaleAndTurnStepsTakeTheirTime) {
  Table* t = start({});
  pv::Node* lid = t->box("box0", {300, 300});
  // Neither step waits for the other: after 0.5 s the turn of 0.25 s is over while the scaling of
  // 1 s is still under way.
  t->run({scaleTo(lid, 1, 0.25f), rotateBy(lid, 0.25f, -40)});
  stepSeconds(0.5);
  EXPECT_NEAR(lid->getRotation(), -40, 0.01);
  EXPECT_GT(lid->getScaleX(), 0.25f);
  EXPECT_LT(lid->getScaleX(), 1);
  stepSeconds(0.6);
  EXPECT_NEAR(lid->getScaleX(), 0.25f, 1e-4);
  EXPECT_NEAR(lid->getScaleY(), 0.25f, 1e-4);
  // Turns add up; one of no time is done on the next frame.
  t->run(rotateBy(lid, 0, 40));
  step();
  EXPECT_NEAR(lid->getRotation(), 0, 0.01);
  // A turn by that starts while another runs is overtaken by it; stopped first, a turn to undoes it.
  t->run(rotateBy(lid, 0.25f, -40));
  step();
  // The slower turn goes on from its own start at 0 down to -40, so the 40 added here are
  // overwritten.
  t->run(rotateBy(lid, 0, 40));
  stepSeconds(0.3);
  EXPECT_NEAR(lid->getRotation(), -40, 0.01);
  t->run(rotateBy(lid, 0.25f, 40));
  step();
  // The order matters: the running turn has to be stopped first, or its next frame would write
  // over the angle of 0.
  t->run({stopActions(lid), rotateTo(lid, 0, 0)});
  stepSeconds(0.3);
  EXPECT_NEAR(lid->getRotation(), 0, 0.01);
  // Steps for nodes that are not there must pass without a crash; nothing else is checked.
  t->run({scaleTo(nullptr, 1, 2), rotateBy(nullptr, 1, 2), rotateTo(nullptr, 1, 2)});
}

TEST_F(TasksTest, ARubWithANegativeStepBuildsUp) {
  // Foam on a face: the opacities rise while the progress is no more opaque than
  // `until`; the first counted move past it ends the rub.
  int done = 0;
  pv::Node *foam = nullptr, *more = nullptr;
  Table* t = start([&](Table& l) {
    pv::Node* tool = l.box("box0", {200, 320});
    pv::Node* face = l.box("box1", {600, 320}, 100);
    foam = l.box("box2", {600, 320}, 20);
    more = l.box("box3", {620, 330}, 20);
    foam->setOpacity(1);
    more->setOpacity(250);
    l.tasks({rub("soapEnabled", {.grab = tool,
                                 .dirt = face,
                                 .progress = foam,
                                 .fading = {foam, more},
                                 .until = 5,
                                 .step = -2,
                                 .onDone = {call([&] { ++done; })}})});
    l.run(l.open("soapEnabled"));
  });
  down({200, 320});
  for (float x : {600, 601, 602}) move({x, 320});  // 1 → 3 → 5, still at `until`, → 7
  // The third move found 5, which is not yet past `until`, and so still added 2.
  EXPECT_EQ(foam->getOpacity(), 7);
  // 250, 252, 254, and then 255 where 256 would be due: the sum is capped.
  EXPECT_EQ(more->getOpacity(), 255) << "no further than opaque";
  EXPECT_EQ(done, 0);
  // Now 7 is past 5, so this move ends the rub and adds nothing.
  move({600, 320});
  EXPECT_EQ(done, 1);
  EXPECT_EQ(foam->getOpacity(), 7);
  EXPECT_FALSE(t->isOpen("soapEnabled"));
  up({600, 320});
}

// With soundFirst the sound comes on counts 1, 4, 7 and so on instead of 3, 6, 9. A step of 0
// leaves the dirt as it is, so the rub goes on and only the count matters.
TEST_F(TasksTest, ARubMaySoundOnItsFirstCountAndKeepsItsPaceAcrossReleases) {
  start([&](Table& l) {
    pv::Node* tool = l.box("box0", {200, 320});
    pv::Node* dirt = l.box("box1", {600, 320}, 100);
    l.tasks({rub("rubEnabled", {.grab = tool, .dirt = dirt, .progress = dirt, .fading = {dirt}, .step = 0,
                                .soundEvery = 3, .soundFirst = true, .sound = "sounds/rub.mp3"})});
    l.run(l.open("rubEnabled"));
  });
  auto sounds = [&] { return where("effect", "file", "sounds/rub.mp3").size(); };
  down({200, 320});
  move({600, 320});  // count 1
  EXPECT_EQ(sounds(), 1u);
  move({601, 320});
  // Lifted after count 2. If the count began again with the next grab, the move to 600 would be a
  // first count and would sound.
  up({601, 320});
  down({601, 320});
  move({600, 320});  // 3
  EXPECT_EQ(sounds(), 1u);
  move({601, 320});  // 4: three after the first
  EXPECT_EQ(sounds(), 2u);
  up({601, 320});
}

// Calls the hit test directly, without rows or gates. A turned square tells a test in the node's
// own space from one against its bounding box.
TEST_F(TasksTest, HitsAreTestedInTheNodesOwnSpace) {
  pv::Node *turned = nullptr, *inScaled = nullptr;
  start([&](Table& l) {
    turned = l.box("box0", {300, 300}, 100);
    turned->setRotation(45);
    pv::Node* tray = l.box("tray", {700, 300}, 100);
    tray->setScale(2);
    inScaled = l.box("cup", {75, 75}, 20, tray);
  });
  EXPECT_TRUE(hits(turned, {300, 300}));
  // Half the diagonal of a 100 px square is about 70.7, so 65 straight up from the middle is still
  // inside.
  EXPECT_TRUE(hits(turned, {300, 365})) << "inside the turned square";
  // This point lies about 63.6 from the middle, towards a side that is only 50 away.
  EXPECT_FALSE(hits(turned, {345, 345})) << "in its bounding box's corner, outside the square";
  // The cup is drawn twice as large around (700 + 2 * (75 - 50), 300 + 2 * 25): 40
  // design px, its hit box grown to a finger's 60 about its middle.
  EXPECT_TRUE(hits(inScaled, {750, 350}));
  // The grown box spans [720, 780] by [320, 380]: this point is 2 inside its corner, and the two
  // after it are 2 outside an edge.
  EXPECT_TRUE(hits(inScaled, {778, 378}));
  EXPECT_FALSE(hits(inScaled, {782, 350}));
  EXPECT_FALSE(hits(inScaled, {750, 318}));
  EXPECT_FALSE(hits(nullptr, {0, 0}));
}

// The rows are choices, so their gate stays open and five taps in a row can be compared. The last
// one hits nothing, which leaves four notes.
TEST_F(TasksTest, SmallTargetsAreAFingerWideAndATouchBetweenTwoIsTheNearerOnes) {
  std::vector<std::string> acted;
  Table* t = start([&](Table& l) {
    auto note = [&](const char* what) { return call([&acted, what] { acted.push_back(what); }); };
    // Two biscuits 34 px wide, 50 px apart: their grown boxes [295, 355] and [345, 405] overlap.
    pv::Node* left = l.box("box0", {325, 320}, 34);
    pv::Node* right = l.box("box1", {375, 320}, 34);
    pv::Node* wide = l.box("box2", {700, 320}, 100);
    wide->setScaleY(0.3f);  // 100 x 30 on screen: only its height grows
    l.tasks({::choice("biscuits", left, {note("left")}), ::choice("biscuits", right, {note("right")}),
             ::choice("biscuits", wide, {note("wide")})});
    l.run(l.open("biscuits"));
  });
  tap({300, 320});  // outside the picture, inside the grown box
  // 21 from the left one's middle and 29 from the right one's.
  tap({346, 320});  // inside both grown boxes, nearer the left one
  // Across, 27 from the left and 23 from the right; both are 20 away in height, so that does not
  // decide.
  tap({352, 340});  // nearer the right one
  tap({700, 348});  // 28 above the middle of a box 30 high
  // The box ends at 750. Growing brings a side up to 60 and adds nothing to one already longer.
  tap({754, 320});  // past its width, which was wide enough already
  EXPECT_EQ(acted, (std::vector<std::string>{"left", "left", "right", "wide"}));
  const pv::Rect grown = worldHitBox(t->node("box2"));
  EXPECT_NEAR(grown.size.width, 100, 0.01);
  EXPECT_NEAR(grown.size.height, 60, 0.01);
}

// box3 is in the art list but is not laid out here, so asking for it gives null. The row is
// declared with that null and its gate is opened, and still nothing may react to it.
TEST_F(TasksTest, MissingPiecesAreReportedAndSkipped) {
  pv::Node* lost = nullptr;
  Table* t = start([&](Table& l) {
    lost = l.node("box3");
    l.tasks({::tap("lostEnabled", lost, {call([] { FAIL() << "a missing node is never hit"; })})});
  });
  EXPECT_EQ(lost, nullptr);
  // Asked for again because start cleared the report made while the level was laid out.
  t->node("box3");
  EXPECT_EQ(where("missing", "kind", "node").size(), 1u);
  // Steps on missing nodes do nothing, and a row without its node is never hit.
  t->run({t->open("lostEnabled"), show(nullptr), hide(nullptr), t->shake(nullptr), t->slideHome(nullptr),
          texture(nullptr, "x.png")});
  // The origin is tried as well, where a node taken to have no position or size might wrongly be
  // hit.
  tap({0, 0});
  tap({480, 320});
  // A gate no row has and a node the level did not declare are faults of the level: reported.
  clearEvents();
  t->run(t->open("misspelt"));
  EXPECT_EQ(where("missing", "kind", "gate").size(), 1u);
  t->node("notDeclared");
  EXPECT_EQ(where("missing", "kind", "node").size(), 2u) << "undeclared, then not in the scene";
}

TEST_F(TasksTest, SpotsAreReadFromTheArtAndCheckedAgainstItsList) {
  Table* t = start([](Table& l) {
    pv::Node* tray = l.box("tray", {700, 150}, 200);
    tray->setSpot("corner", {12, 34});
    // The root's spots are asked for with an empty node name, as in the check of "middle" below.
    l.sceneRoot->setSpot("middle", {480, 320});
  });
  EXPECT_EQ(t->spot("tray", "corner"), (pv::Vec2{12, 34}));
  EXPECT_EQ(t->spot("", "middle"), (pv::Vec2{480, 320}));
  EXPECT_TRUE(of("missing").empty());
  // Declared but not in the art; in the art but not declared; on a node that is not there.
  EXPECT_EQ(t->spot("tray", "gone"), (pv::Vec2{0, 0}));
  // The tray has no such spot and the list does not name it there, so this one call makes two
  // reports.
  t->spot("tray", "middle");
  // Not declared, and the plate was never laid out: the second report names the node and not the
  // spot.
  t->spot("plate", "corner");
  std::vector<std::string> seen;
  for (const auto& e : of("missing")) seen.push_back(e["kind"] + " " + e["name"]);
  EXPECT_EQ(seen, (std::vector<std::string>{"spot tableTest.csb: tray:gone",
                                            "spot tableTest.csb: tray:middle (not in level 5's art list)",
                                            "spot tableTest.csb: tray:middle", "spot tableTest.csb: plate:corner (not in level 5's art list)",
                                            "node plate"}));
}

TEST_F(TasksTest, AnotherTimelineStartsOnItsFirstFrameOrLeavesTheNodesUntilPlayed) {
  // A timeline that turns "cup" from 0 to 90 degrees.
  const std::string file = pv::FileUtils::instance().getWritablePath() + "turn.csb";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // runTimeline reads it.
  std::ofstream(file) << R"({"timeline": {"animations": [{"name": "turn", "start": 0, "end": 10}],
      "tracks": [{"node": "cup", "property": "rotation", "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 90}]}]}})";
  pv::Node *paused = nullptr, *left = nullptr;
  pv::Timeline* leftTimeline = nullptr;
  Table* t = start([&](Table& l) {
    // Both nodes are called "cup", each under a parent of its own; a timeline run on one parent
    // moves the cup below it and leaves the other alone.
    paused = l.box("cup", {200, 300}, 40, l.box("tray", {0, 0}));
    left = l.box("cup", {600, 300}, 40, l.box("plate", {0, 0}));
    paused->setRotation(45);
    left->setRotation(45);
  });
  // Without a third argument the timeline is set to its first frame and paused there, so the 45
  // degrees give way to the 0 of the first key.
  t->runTimeline(file, paused->getParent());
  EXPECT_EQ(paused->getRotation(), 0) << "shown on frame 0";
  EXPECT_EQ(of("anim_pause").size(), 1u);
  leftTimeline = t->runTimeline(file, left->getParent(), false);
  step(3);
  EXPECT_EQ(left->getRotation(), 45) << "nothing is shown before an animation plays";
  // Still the one from the first timeline: with false, nothing is paused either.
  EXPECT_EQ(of("anim_pause").size(), 1u);
  leftTimeline->play("turn", false);
  step(6);
  EXPECT_EQ(left->getRotation(), 90);
}

// The level has to hold the timelines it makes. If only a node's running action did, one without a
// node, or one whose node stops its actions, would be gone while a chain could still name it.
TEST_F(TasksTest, ATimelineLivesAsLongAsItsLevelWhetherItRunsOrNot) {
  const std::string file = pv::FileUtils::instance().getWritablePath() + "turn.csb";
  std::ofstream(file) << R"({"timeline": {"animations": [{"name": "turn", "start": 0, "end": 10}],
      "tracks": [{"node": "cup", "property": "rotation", "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 90}]}]}})";
  pv::Node* tray = nullptr;
  Table* t = start([&](Table& l) { tray = l.box("tray", {200, 300}); });
  // No node to run on (a scene file without it), and one whose actions a chain stops.
  pv::WeakRef<pv::Timeline> unrun(t->runTimeline(file, nullptr));
  pv::WeakRef<pv::Timeline> stopped(t->runTimeline(file, tray));
  // Ends the tray's actions, and the timeline running on it with them.
  t->run(stopActions(tray));
  step(3);  // the frames drain what was made for them
  ASSERT_TRUE(unrun.alive()) << "a timeline with nothing to run on is the level's still";
  ASSERT_TRUE(stopped.alive()) << "a timeline whose node stopped its actions is the level's still";
  EXPECT_TRUE(unrun.get()->play("turn", false));
  // Playing it through a chain must still work after its node has dropped it; the frame after that
  // lets the chain and the timeline run.
  t->run(t->play(stopped.get(), "turn"));
  step();
}

}  // namespace
