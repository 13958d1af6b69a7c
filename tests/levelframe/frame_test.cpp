// The shared level frame, carried by a test-only level that records its hooks.
#include <gtest/gtest.h>

#include "keys/keys.h"
#include "app/level_table.h"
#include "engine/core/physics.h"
#include "engine/core/widgets.h"
#include "engine/scene/particle.h"
#include "engine/scene/timeline.h"
#include "frame/level_frame.h"
#include "menus/level_up.h"
#include "promo/exit_menu.h"
#include "tests/levelframe/frame_fixture.h"

namespace {

using frametest::FrameTest;

// A level with no content of its own, so the tests see the frame's behaviour alone. Its hooks only
// count or record, apart from enterLevel, which sets up one rub task over the whole layer. The
// settings are static because createScene takes no argument: the constructor reads whatever
// start() last copied there.
class Probe : public LevelFrame {
 public:
  // The frame as each level declares it, carried by this test level.
  static inline LevelSettings settings = *levelAt(0).settings;
  // The one picture path this level declares. Nothing here creates the node; FailedDropSlidesBack
  // builds a tray and an item by hand under the scene root and then looks them up by this path.
  static inline const LevelArt art = {.nodes = {"tray/item"}};
  static pv::Scene* createScene() { return levelScene<Probe>(); }
  Probe() : LevelFrame(settings, art) {}

  // Raised by the hooks below and read directly by the tests. After start() the first three are
  // expected to be exactly 1, so a hook that is skipped or run twice shows up.
  int built = 0, entered = 0, started = 0, leftByNext = 0, captured = 0;
  // The touches that reach the level's rows (layer space), as a row over the whole
  // layer sees them: where each began, the moves, the ends.
  std::vector<pv::Vec2> began, moved, ended;
  using LevelFrame::endWithPopup;
  using LevelFrame::node;
  using LevelFrame::run;
  using LevelFrame::slideHome;

 protected:
  void buildLevel() override { ++built; }
  // Lays a 960 by 640 node over the layer as the thing to grab and uses an empty node as the tool,
  // so a touch anywhere in that area that the frame lets through reaches the rub. The callbacks
  // then note the position at that moment.
  void enterLevel() override {
    ++entered;
    auto* area = pv::Node::create();
    area->setContentSize({960, 640});
    addChild(area);
    auto* finger = pv::Node::create();
    addChild(finger);
    // The start is read from the frame's sparkle and the later points from the tool. The tests
    // compare began with the touched spot, so the sparkle has to be moved before onGrab runs.
    Turn watch{rub("touches", {.grab = area,
                               .tool = finger,
                               .onGrab = call([this] { began.push_back(touchParticle->getPosition()); }),
                               .onMove = call([this, finger] { moved.push_back(finger->getPosition()); }),
                               .onLift = call([this, finger] { ended.push_back(finger->getPosition()); })}),
               {}};
    Step first = offer(watch);
    tasks(series({watch}));
    run(first);
  }
  void startLevel() override { ++started; }
  void onCapture() override { ++captured; }
  void leavingByNext() override { ++leftByNext; }
};

class LevelFrameTest : public FrameTest {
 protected:
  // Copies the level's settings before the scene is made, since the Probe is constructed inside
  // createScene. The returned layer is the scene's first child and is good only as long as that
  // scene, so the tests that loop over levels call end() and take a new pointer each time round.
  Probe* start(int level) {
    Probe::settings = *levelNumbered(static_cast<unsigned>(level))->settings;
    pv::Scene* scene = Probe::createScene();
    pv::Director::instance().runWithScene(scene);
    return static_cast<Probe*>(scene->getChildren().front());
  }
  // Past the exit popup's opening block, when the level takes touches.
  static void pastOpening() { stepSeconds(3.1); }
  // Looks at direct children only and matches the sprite's file name, not its node name. Returns
  // the first match, or null, which callers must check before use.
  static pv::Node* childNamedPicture(pv::Node* layer, const std::string& picture) {
    for (pv::Node* c : layer->getChildren())
      if (auto* s = dynamic_cast<pv::Sprite*>(c); s && s->getFileName() == picture) return s;
    return nullptr;
  }
};

// One row for each of the ten levels, checked against the finished scene. A changed position,
// picture or order in the level table has to be changed here too.
TEST_F(LevelFrameTest, TableValuesReachTheScene) {
  struct Case {
    int level;
    int currScene;
    const char* otherKey;
    pv::Vec2 home, next, sound;
    const char* nextPicture;
    // Two separate facts: level 1's photo button is created but has no parent, level 8's is in the
    // layer but hidden, and level 3's is in the layer and shown. Position and visibility are
    // compared only when the button was added.
    bool captureAdded, captureVisible;
    pv::Vec2 capturePos;
    float bandY;
    int exitZ;
  } cases[] = {
      {1, 1, keys::colorVal, {720, 555}, {900, 555}, {810, 555}, "next_btn.png", false, false, {}, 640, 100},
      {2, 2, nullptr, {100, 555}, {280, 555}, {190, 555}, "next.png", false, false, {}, 960, 25},
      {3, 3, nullptr, {57.5, 555}, {57.5, 395}, {57.5, 475}, "next.png", true, true, {57.5, 315}, 960, 30},
      {4, 4, nullptr, {116, 42}, {276, 42}, {196, 42}, "next.png", true, true, {356, 42}, 960, 30},
      {5, 5, nullptr, {57.5, 555}, {57, 385}, {57, 475}, "next_btn.png", false, false, {}, 640, 100},
      {6, 6, nullptr, {57, 555}, {57, 385}, {57, 475}, "next_btn.png", false, false, {}, 640, 100},
      {7, 7, nullptr, {57, 555}, {57, 385}, {57, 475}, "next_btn.png", false, false, {}, 640, 100},
      {8, 8, keys::styleVal, {57, 555}, {57, 385}, {57, 475}, "next_btn.png", true, false, {920, 220}, 640, 100},
      {9, 9, keys::styleVal, {57, 555}, {147, 555}, {57, 475}, "next_btn.png", true, false, {920, 220}, 640, 100},
      {10, 0, keys::styleVal, {57.5, 580}, {210, 580}, {137, 580}, "next_btn.png", true, true, {290, 580}, 640, 100},
  };
  // Each row starts from an ended director and an empty store. Otherwise a value written by the
  // previous level could satisfy the check, and with the store empty the default of -1 makes a key
  // that was not written fail.
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    pv::Director::instance().end();
    kv().clearMemory();
    Probe* p = start(c.level);
    EXPECT_EQ(kv().getIntegerForKey(keys::currScene, -1), c.currScene);
    if (c.otherKey) {
      // The second key depends on the level: level 1 must leave 0 under colorVal, levels 8 to 10
      // must leave 2 under styleVal. Rows with a null key skip the check.
      EXPECT_EQ(kv().getIntegerForKey(c.otherKey, -1), c.level == 1 ? 0 : 2);
    }
    EXPECT_EQ(p->built, 1);
    EXPECT_EQ(p->entered, 1);
    EXPECT_EQ(p->started, 1);

    EXPECT_EQ(p->homeButton->getParent(), p);
    EXPECT_EQ(p->homeButton->getPosition(), c.home);
    EXPECT_EQ(p->homeButton->getFileName(), "home.png");
    EXPECT_EQ(p->nextButton->getPosition(), c.next);
    EXPECT_EQ(p->nextButton->getFileName(), c.nextPicture);
    ASSERT_NE(p->music.soundItem, nullptr);
    EXPECT_EQ(p->music.soundItem->getPosition(), c.sound);
    if (c.level == 2) {
      EXPECT_EQ(p->captureButton, nullptr);
    } else {
      ASSERT_NE(p->captureButton, nullptr) << "created in every level but the spa";
      EXPECT_EQ(p->captureButton->getParent() == p, c.captureAdded);
      if (c.captureAdded) {
        EXPECT_EQ(p->captureButton->isVisible(), c.captureVisible);
        EXPECT_EQ(p->captureButton->getPosition(), c.capturePos);
      }
    }

    pv::Node* band = childNamedPicture(p, "black.png");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getPosition(), pv::Vec2(0, c.bandY));
    EXPECT_FLOAT_EQ(band->getScaleX(), 9.8f);
    EXPECT_FLOAT_EQ(band->getScaleY(), 10.0f);
    // The band's order of 20 lies below every exitZ in the table, the lowest being 25, so the exit
    // popup is drawn over the band.
    EXPECT_EQ(band->getLocalZOrder(), 20);

    ASSERT_NE(p->exitPopup, nullptr);
    EXPECT_EQ(p->exitPopup->getParent(), p);
    EXPECT_EQ(p->exitPopup->getLocalZOrder(), c.exitZ);
    // Only the levels whose popup has local order 30, which are 3 and 4, also lift it to global
    // order 10. The rest stay at 0.
    EXPECT_FLOAT_EQ(p->exitPopup->getGlobalZOrder(), c.exitZ == 30 ? 10.0f : 0.0f);

    EXPECT_EQ(p->burstParticle->getLocalZOrder(), 5);
    EXPECT_EQ(p->touchParticle->getLocalZOrder(), 6);
    EXPECT_FALSE(p->burstParticle->isActive());
    EXPECT_FALSE(p->touchParticle->isActive());
    // The middle of the 960 by 640 layer. With the anchor also in the middle, scaling or turning
    // the root happens about the screen's centre.
    EXPECT_EQ(p->sceneRoot->getPosition(), pv::Vec2(480, 320));
    EXPECT_EQ(p->sceneRoot->getAnchorPoint(), pv::Vec2(0.5f, 0.5f));
    EXPECT_EQ(p->sceneRoot->getLocalZOrder(), 0);
  }
}

TEST_F(LevelFrameTest, PhysicsLevelsGetTheEdgeBox) {
  // Level 2's layer has no world of its own (its scene has one) and builds a box
  // 200 taller, centred on that taller area; the plain-scene levels have none.
  struct Case {
    int level;
    bool layerWorld, box;
    pv::Vec2 at;
    pv::Size size;
  } cases[] = {
      {6, true, true, {480, 320}, {960, 640}},
      {2, false, true, {480, 420}, {960, 840}},
      {3, false, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    pv::Director::instance().end();
    Probe* p = start(c.level);
    EXPECT_EQ(p->physicsWorld != nullptr, c.layerWorld);
    pv::PhysicsBody* edge = nullptr;
    // The edge box hangs on a direct child of the layer, so each child is asked for its body.
    // Level 3 finds none and leaves the loop body after the assertion.
    for (pv::Node* n : p->getChildren())
      if (pv::PhysicsBody* b = pv::getPhysicsBody(n)) edge = b;
    ASSERT_EQ(edge != nullptr, c.box);
    if (!edge) continue;
    // The taller box grows upwards only: for level 2 the bottom is 420 - 840 / 2 = 0, the same as
    // 320 - 640 / 2 = 0 for level 6, while the top moves from 640 to 840.
    EXPECT_EQ(edge->getNode()->getPosition(), c.at);
    EXPECT_FLOAT_EQ(edge->getBorder(), 3.0f);
    EXPECT_EQ(edge->getBox().size, c.size);
    // Every contact is refused.
    if (p->physicsWorld) {
      // The same body stands in for both sides, as only the answer matters. Level 2 is passed over
      // because its layer has no world to ask.
      EXPECT_FALSE(p->physicsWorld->reportContact(edge, edge));
    }
  }
}

TEST_F(LevelFrameTest, IdleVoiceEveryTwelveSecondsUntilHome) {
  Probe* p = start(5);
  // Reads the trace afresh on each call, so the counts below include whatever was played since the
  // last look. The prefix keeps other sound effects out.
  auto lines = [this] {
    std::vector<frametest::Event> out;
    for (const auto& e : of("effect"))
      if (e["file"].rfind("expressions/", 0) == 0) out.push_back(e);
    return out;
  };
  // Lines are due at 2, 14 and 26 s, so 26.5 s holds exactly three. The fourth would come at 38 s.
  stepSeconds(26.5);
  ASSERT_EQ(lines().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    frametest::Event e = lines()[i];
    EXPECT_NEAR(e.t, 2.0 + 12.0 * i, 0.05);
    // The prefix "expressions/" is 12 characters long, so the number starts at index 12 and stoi
    // stops at the dot. Rebuilding the whole name below then rules out stray characters around the
    // number.
    int n = std::stoi(e["file"].substr(12));
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 12);
    EXPECT_EQ(e["file"], "expressions/" + std::to_string(n) + ".mp3");
  }
  // Leave 0.2 s before the next line is due: the fade keeps the old layer
  // running for 0.5 s, and still the line never comes.
  stepSeconds(11.3);
  ASSERT_EQ(lines().size(), 3u);
  // (A leave removes every listener, the claiming one too, so no tap here reads as claimed.)
  tap(centre(p->homeButton));
  EXPECT_EQ(runningScene(), "GamePlaySceneSelection");
  // The clock goes from about 37.8 s to about 38.8 s, past the moment the fourth line was due.
  stepSeconds(1.0);
  EXPECT_EQ(lines().size(), 3u);
}

TEST_F(LevelFrameTest, TouchesWaitForTheGateAndTheLevel) {
  Probe* p = start(7);
  pv::Vec2 spot{600, 300};
  // The exit popup keeps the scene gated for its first 3 s.
  EXPECT_FALSE(tap(spot));
  EXPECT_TRUE(p->began.empty());
  EXPECT_EQ(p->touchParticle->getPosition(), pv::Vec2(480, 320));
  pastOpening();

  auto& d = pv::EventDispatcher::instance();
  // From here the touch is sent by hand with no frame between the calls, so the sparkle and the
  // level's callbacks must respond within the call itself.
  EXPECT_TRUE(d.touchBegan(spot));
  ASSERT_EQ(p->began.size(), 1u);
  EXPECT_EQ(p->began[0], spot);
  EXPECT_EQ(p->touchParticle->getPosition(), spot);
  EXPECT_TRUE(p->touchParticle->isActive());
  d.touchMoved({610, 320});
  EXPECT_EQ(p->touchParticle->getPosition(), pv::Vec2(610, 320));
  ASSERT_EQ(p->moved.size(), 1u);
  d.touchCancelled();  // handled as an end
  EXPECT_FALSE(p->touchParticle->isActive());
  EXPECT_EQ(p->ended.size(), 1u);

  // Closes the gate directly, with the popup's opening long over, to show that the gate alone is
  // enough to refuse a touch.
  p->disableSceneTouch();
  EXPECT_FALSE(tap(spot));
  EXPECT_EQ(p->began.size(), 1u);
}

TEST_F(LevelFrameTest, TheSpasMovesStopWhileTheGateIsClosed) {
  // The exit popup closes the gate while a finger is down: level 2 holds still under
  // it, the others go on being dragged.
  for (int level : {2, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    pv::Director::instance().end();
    Probe* p = start(level);
    pastOpening();
    auto& d = pv::EventDispatcher::instance();
    ASSERT_TRUE(d.touchBegan({600, 300}));
    p->disableSceneTouch();
    d.touchMoved({610, 320});
    EXPECT_EQ(p->touchParticle->getPosition(), pv::Vec2(610, 320)) << "the sparkle still follows";
    EXPECT_EQ(p->moved.size(), level == 2 ? 0u : 1u);
    p->enableSceneTouch();
    d.touchMoved({620, 320});
    // The finger was never lifted, so the drag must outlive the closed gate: level 2 gets its
    // first move now, level 7 its second, with no new touchBegan.
    EXPECT_EQ(p->moved.size(), level == 2 ? 1u : 2u);
    d.touchEnded({620, 320});
  }
}

TEST_F(LevelFrameTest, TouchPointIsInTheSqueezedLayersSpace) {
  Probe* p = start(6);
  pastOpening();
  // As under a banner: bottom edge kept, squeezed upwards.
  p->setAnchorPoint({0, 0});
  p->setScaleY(0.5f);
  EXPECT_TRUE(tap({300, 100}));
  ASSERT_EQ(p->began.size(), 1u);
  // With the bottom edge fixed at 0 and half the height, a touch at height 100 on the screen is at
  // 100 / 0.5 = 200 in the layer.
  EXPECT_NEAR(p->began[0].y, 200, 0.01);
}

TEST_F(LevelFrameTest, HomeLeaveStopsEverythingAndGoesToTheSelection) {
  Probe* p = start(9);
  pastOpening();
  bool fired = false;
  p->run({wait(0.3), call([&] { fired = true; })});
  clearEvents();
  pv::Vec2 home = centre(p->homeButton);
  tap(home);
  EXPECT_EQ(runningScene(), "GamePlaySceneSelection");
  // Order: gate closed, effects stopped, then the click.
  auto all = events();
  // Positions are stored plus one, so 0 can mean "not seen", and the first match of each kind is
  // kept. All three must be found before their order means anything.
  size_t gate = 0, stop = 0, click = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].ev == "kv" && all[i]["key"] == keys::touchState && all[i]["value"] == "false" && !gate) gate = i + 1;
    if (all[i].ev == "effects_stop_all" && !stop) stop = i + 1;
    if (all[i].ev == "effect" && all[i]["file"] == "sounds/selection.mp3" && !click) click = i + 1;
  }
  EXPECT_TRUE(gate && stop && click);
  EXPECT_LT(gate, stop);
  EXPECT_LT(stop, click);
  // The chain that was pending never fires, not even during the fade.
  stepSeconds(1.0);
  EXPECT_FALSE(fired);
}

// Levels differ in what they shut down on the way out, so each row states it separately: the sound
// effects, the running chains and the touch gate. Level 2's click also has a path without the
// "sounds/" folder.
TEST_F(LevelFrameTest, NextLeaveFollowsTheTable) {
  struct Case {
    int level;
    const char* to;
    const char* click;  // null: none
    bool stopsEffects;
    bool stopsChains;
    bool closesGate;
  } cases[] = {
      {1, "GamePlaySceneSpa", "sounds/selection.mp3", true, true, true},
      {2, "GamePlaySceneMakeUp", "selection.mp3", false, false, true},
      {3, "GamePlaySceneDressUp", "sounds/selection.mp3", true, true, false},
      {4, "GamePlaySceneSecond", "sounds/selection.mp3", true, true, false},
      {5, "GamePlaySceneThird", nullptr, true, false, true},
      {7, "GamePlaySceneFifth", "sounds/selection.mp3", true, false, true},
      {8, "GamePlaySceneSixth", nullptr, true, false, true},
      {9, "GamePlaySceneSeventh", nullptr, true, false, true},
      {10, "GamePlaySceneMakeUp", nullptr, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    pv::Director::instance().end();
    Probe* p = start(c.level);
    pastOpening();
    int fired = 0;
    // Still pending when the button is tapped, as the tap takes a single frame. Whether it fires
    // during the 0.4 s afterwards tells if the leave stopped the level's chains.
    p->run({wait(0.2), call([&] { ++fired; })});
    clearEvents();
    tap(centre(p->nextButton));
    EXPECT_EQ(p->leftByNext, 1);
    EXPECT_EQ(runningScene(), c.to);
    EXPECT_EQ(!of("effects_stop_all").empty(), c.stopsEffects);
    EXPECT_EQ(where("effect", "file", c.click ? c.click : "").size(), c.click ? 1u : 0u);
    EXPECT_EQ(of("effect").size(), c.click ? 1u : 0u) << "no other sound on the way out";
    // After clearEvents the first write of touchState must be the closing one. The emptiness test
    // comes first because levels 3 and 4 may have no such write to index.
    EXPECT_EQ(!where("kv", "key", keys::touchState).empty() && where("kv", "key", keys::touchState)[0]["value"] == "false",
              c.closesGate);
    stepSeconds(0.4);
    EXPECT_EQ(fired == 0, c.stopsChains);
  }
}

TEST_F(LevelFrameTest, ButtonsBeforeThePhotoAndTheLevel) {
  Probe* p = start(8);
  pastOpening();
  // Hidden, yet its box still takes the photo.
  ASSERT_FALSE(p->captureButton->isVisible());
  EXPECT_TRUE(tap(p->captureButton->getPosition()));
  EXPECT_EQ(p->captured, 1);
  EXPECT_TRUE(p->began.empty()) << "the photo button is not a task touch";

  pv::Director::instance().end();
  Probe* first = start(1);
  pastOpening();
  // Level 1 never adds its photo button: its spot is an ordinary touch.
  first->captureButton->setPosition(600, 300);
  EXPECT_TRUE(tap({600, 300}));
  EXPECT_EQ(first->captured, 0);
  EXPECT_EQ(first->began.size(), 1u);
}

TEST_F(LevelFrameTest, EndThroughThePopup) {
  Probe* p = start(6);
  clearEvents();
  p->endWithPopup();
  // One frame is enough for the sound, the popup and its "enter" animation to be there. The trace
  // was cleared just before, so a count of one means this call caused it.
  step();
  EXPECT_EQ(where("effect", "file", "sounds/congratulation2.mp3").size(), 1u);
  LevelUp* popup = nullptr;
  for (pv::Node* c : p->getChildren())
    if (auto* l = dynamic_cast<LevelUp*>(c)) popup = l;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 20);
  EXPECT_EQ(popup->levelNumber, 6);
  EXPECT_EQ(where("anim", "name", "enter").size(), 1u);
}

TEST_F(LevelFrameTest, FailedDropSlidesBack) {
  Probe* p = start(5);
  // A tray inside the scene, moved and scaled: the item still lands under the finger.
  pv::Node* tray = pv::Node::create();
  tray->setName("tray");
  tray->setPosition(100, 50);
  tray->setScale(2);
  p->sceneRoot->addChild(tray);
  pv::Node* placed = pv::Node::create();
  placed->setName("item");
  placed->setPosition(100, 100);
  tray->addChild(placed);
  pv::Node* item = p->node("tray/item");
  ASSERT_EQ(item, placed);
  // The layer is squeezed after the lookup, so the finger's world point must be carried back
  // through layer, scene root and tray. Converting the item's position to world space again checks
  // that whole path.
  p->setScaleY(0.8f);
  pv::Vec2 finger = p->convertToWorldSpace({300, 250});
  follow(item, finger);
  pv::Vec2 under = tray->convertToWorldSpace(item->getPosition());
  EXPECT_NEAR(under.x, finger.x, 0.01);
  EXPECT_NEAR(under.y, finger.y, 0.01);
  // Home is where the item stood when the level looked it up.
  bool back = false;
  p->run(p->slideHome(item, 0.5f, call([&] { back = true; })));
  // Two looks around the 0.5 s slide: at 0.3 s the callback must not have run, at 0.6 s it must
  // have. The final position is compared in the tray's own space, where the item was placed at
  // (100, 100).
  stepSeconds(0.3);
  EXPECT_FALSE(back);
  stepSeconds(0.3);
  EXPECT_TRUE(back);
  EXPECT_NEAR(item->getPositionX(), 100, 0.01);
  EXPECT_NEAR(item->getPositionY(), 100, 0.01);
}

}  // namespace
