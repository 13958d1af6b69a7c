// Node helpers: the touch gate, the endless loops, the nested hit rectangle,
// quadrants and the eye movement.
#include <algorithm>
#include <cmath>

#include "keys/keys.h"
#include "engine/core/actions.h"
#include "frame/animations.h"
#include "frame_fixture.h"

namespace frametest {
namespace {

// Drives the Animations helpers one frame at a time and reads back where the nodes end up. SetUp
// puts a helper node in the scene, test nodes hang below it, a helper call starts an action or
// moves a node at once, and step() lets frames pass before positions and scales are compared. The
// touch gate is not held by one helper: it lives in the key-value store, and building another
// helper opens it again. Loops are checked over several cycles, so that a small drift in each
// would add up and show.
class AnimationsTest : public FrameTest {
 protected:
  // Building the helper writes touchState=true, so each test here starts with an open gate and the
  // key already stored.
  void SetUp() override {
    FrameTest::SetUp();
    helpers = add(pv::create<Animations>());
  }
  // The node goes below the helper because actions run only on nodes that are in the scene.
  pv::Node* node(pv::Vec2 at) {
    auto* n = pv::Node::create();
    n->setPosition(at);
    helpers->addChild(n);
    return n;
  }
  // A plain pointer to a node of the scene. It must be replaced once that scene is switched away,
  // as the last test does.
  Animations* helpers = nullptr;
};

TEST_F(AnimationsTest, ConstructionReopensTheGate) {
  helpers->disableSceneTouch();
  EXPECT_FALSE(helpers->isSceneTouchEnable());
  // The default is the opposite of the expected value, so a key that was never written would fail
  // here.
  EXPECT_FALSE(kv().getBoolForKey(keys::touchState, true));
  // Recording starts after the gate was closed, so the only write seen is the one of the second
  // helper's construction.
  Events ev;
  add(pv::create<Animations>());
  EXPECT_TRUE(helpers->isSceneTouchEnable());
  EXPECT_EQ(ev.writes(), std::vector<std::string>{"touchState=true"});
  helpers->disableSceneTouch();
  helpers->enableSceneTouch();
  EXPECT_TRUE(kv().getBoolForKey(keys::touchState, false));
}

// Clearing the store drops the value written in SetUp, which leaves the helper's own default to
// answer.
TEST_F(AnimationsTest, GateReadsOpenWhenNeverWritten) {
  kv().clearMemory();
  EXPECT_TRUE(helpers->isSceneTouchEnable());
}

TEST_F(AnimationsTest, ShakeIsBackAtRestEveryHalfSecond) {
  pv::Node* n = node({100, 200});
  helpers->shakeNode(n, 0, 7, 0.25f);
  for (int cycle = 0; cycle < 6; ++cycle) {
    float top = 0;
    // Up and down take 0.25 s each, so 0.5 s is one whole bob. At 7 / 7.5 units a frame, frames 7
    // and 8 both sit at about 206.53, on either side of the top.
    for (int f = 0; f < frames(0.5); ++f) {
      step();
      top = std::max(top, n->getPositionY());
    }
    // 0.25 s is not a whole number of frames: the highest frame is within
    // one frame's travel of the top.
    EXPECT_GT(top, 207 - 7 / 7.5f - 1e-3f) << "cycle " << cycle;
    // The upper bound catches a bob that starts each cycle a little higher than the one before.
    EXPECT_LE(top, 207 + 1e-3f);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 200, 1e-3) << "cycle " << cycle;
  }
}

TEST_F(AnimationsTest, EasedShakeAlsoReturnsToRest) {
  pv::Node* n = node({10, 10});
  // The offsets are signed: x goes from 10 to 16 and y from 10 down to 6. Only the ends of each
  // 0.5 s leg are checked, since easing changes just the way between them.
  helpers->shakeNodeEase(n, 6, -4, 0.5f);
  for (int cycle = 0; cycle < 3; ++cycle) {
    step(frames(0.5));
    EXPECT_NEAR(n->getPositionX(), 16, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 6, 1e-3);
    step(frames(0.5));
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 10, 1e-3);
  }
}

TEST_F(AnimationsTest, RandomShakePausesThreeSecondsAtRest) {
  pv::Node* n = node({50, 50});
  helpers->shakeNodeRandom(n, 0, 7, 0.25f);
  for (int cycle = 0; cycle < 2; ++cycle) {
    float top = 0;
    for (int f = 0; f < frames(0.5); ++f) {
      step();
      top = std::max(top, n->getPositionY());
    }
    EXPECT_GT(top, 56);
    // Three seconds without moving, at the rest point.
    for (int f = 0; f < frames(3.0); ++f) {
      // The check comes before the step, so it starts with the frame on which the bob landed; the
      // check after the loop covers the last frame of the pause.
      EXPECT_NEAR(n->getPositionY(), 50, 1e-3) << "cycle " << cycle << " frame " << f;
      step();
    }
    EXPECT_NEAR(n->getPositionY(), 50, 1e-3);
  }
  step();  // the third bob has started
  // One frame of the new bob covers 7 / 7.5, about 0.93, which puts y near 50.93. A pause one
  // frame too long would still read 50.
  EXPECT_GT(n->getPositionY(), 50.5f);
}

TEST_F(AnimationsTest, PulseVisitsBothScalesEachCycle) {
  pv::Node* n = node({0, 0});
  helpers->scaleUpDown(n, 0.3f, 1.2f, 1.0f);
  for (int cycle = 0; cycle < 2; ++cycle) {
    bool sawA = false;
    // A cycle lasts 1.2 s, four times the 0.3 s passed in. As 0.3 s is 9 whole frames, a frame can
    // land exactly on the upper scale, which allows the tight tolerance.
    for (int f = 0; f < frames(1.2); ++f) {
      step();
      if (std::fabs(n->getScaleX() - 1.2f) < 1e-4) sawA = true;
    }
    EXPECT_TRUE(sawA) << "cycle " << cycle;
    EXPECT_NEAR(n->getScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(n->getScaleY(), 1.0f, 1e-4);
  }
  // The loop is one repeating action; new cycles do not pile up as further actions.
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimationsTest, StoppedShakeKeepsItsOffset) {
  pv::Node* n = node({0, 0});
  helpers->shakeNode(n, 0, 10, 0.5f);
  step(frames(0.25));
  n->stopAllActions();
  step(frames(1.0));
  // At 10 units in 0.5 s, 0.25 s covers 5, give or take half a frame (about 0.33). Nothing takes
  // the node back, so whoever stops a shake must restore its position.
  EXPECT_NEAR(n->getPositionY(), 5, 0.5);
}

TEST_F(AnimationsTest, ChangeTextureTakesTheNewPictureAndSize) {
  auto* s = pv::Sprite::create("soundOn.png");
  s->setName("toggle");
  helpers->addChild(s);
  Events ev;
  helpers->changeTexture(s, "Adloading/bg.png");
  EXPECT_EQ(s->getFileName(), "Adloading/bg.png");
  EXPECT_EQ(s->getContentSize(), (pv::Size{960, 640}));
  auto t = ev.of("texture");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_STREQ(json_string_value(json_object_get(t[0], "node")), "toggle");
  EXPECT_STREQ(json_string_value(json_object_get(t[0], "file")), "Adloading/bg.png");

  // A picture that does not exist: traced as asked for, and as missing.
  helpers->changeTexture(s, "nothing/here.png");
  // The events add up over the test: one texture event from the first change and one from this,
  // while the missing event comes from this one alone.
  EXPECT_EQ(ev.of("texture").size(), 2u);
  EXPECT_EQ(ev.of("missing").size(), 1u);
}

TEST_F(AnimationsTest, ChildRectCarriesTheOriginButNotTheSize) {
  auto* parent = pv::Node::create();
  parent->setContentSize({200, 100});
  parent->setAnchorPoint({0.5f, 0.5f});
  parent->setPosition(100, 200);
  parent->setScale(0.5f);
  helpers->addChild(parent);
  auto* child = pv::Node::create();
  child->setContentSize({30, 10});
  child->setPosition(40, 20);
  parent->addChild(child);

  pv::Rect r = helpers->getChildRect(parent, child);
  // Origin: (100 - 0.5 * 100 + 0.5 * 40, 200 - 0.5 * 50 + 0.5 * 20).
  EXPECT_FLOAT_EQ(r.origin.x, 70);
  EXPECT_FLOAT_EQ(r.origin.y, 185);
  // On the screen the child is only 15 by 5, as its parent is scaled by 0.5. The rectangle keeps
  // the unscaled size, so it reaches further than the picture.
  EXPECT_FLOAT_EQ(r.size.width, 30);
  EXPECT_FLOAT_EQ(r.size.height, 10);

  // The child's own scale and anchor do count: they shape its bounding box.
  child->setScale(2);
  child->setAnchorPoint({0.5f, 0.5f});
  // The box is now 60 by 20 with its corner at (40 - 30, 20 - 10) = (10, 10). Halved by the
  // parent's scale and added to the parent's corner (50, 175), that gives (55, 180).
  r = helpers->getChildRect(parent, child);
  EXPECT_FLOAT_EQ(r.size.width, 60);
  EXPECT_FLOAT_EQ(r.size.height, 20);
  EXPECT_FLOAT_EQ(r.origin.x, 50 + 0.5f * (40 - 30));
  EXPECT_FLOAT_EQ(r.origin.y, 175 + 0.5f * (20 - 10));
}

TEST_F(AnimationsTest, QuadrantTable) {
  const pv::Vec2 a{100, 100};
  const std::pair<pv::Vec2, int> cases[] = {
      {{150, 150}, 1}, {{50, 150}, 2}, {{50, 50}, 3}, {{150, 50}, 4},
      {{100, 100}, 0},  // the same point
      {{100, 150}, 0}, {{100, 50}, 0},  // same vertical line
      {{150, 100}, 0}, {{50, 100}, 0},  // same horizontal line
  };
  // The quadrant is that of b as seen from a, counted anticlockwise from the upper right. One
  // equal coordinate is enough for 0.
  for (auto [b, q] : cases) EXPECT_EQ(helpers->getQuardent(a, b), q) << b.x << "," << b.y;
}

TEST_F(AnimationsTest, EyeMovesTowardsTheTarget) {
  // The reference point is the node's position carried through its own
  // transform: with a parent at (200, 100) and the pupil at (100, 40), w is
  // (200 + 2 * 100, 100 + 2 * 40) = (400, 180).
  auto* eye = pv::Node::create();
  eye->setPosition(200, 100);
  helpers->addChild(eye);
  auto* pupil = pv::Node::create();
  pupil->setPosition(100, 40);
  eye->addChild(pupil);
  const pv::Vec2 base{100, 40};

  // The target is in the same coordinates as w, the expected position in those of the pupil's
  // parent, and q is the quadrant that gets logged.
  struct Case {
    pv::Vec2 target;
    pv::Vec2 expected;
    int q;
  };
  // Each axis moves by 3 * distance / room, the room being that to the right or top edge: 960 -
  // 400 = 560 and 640 - 180 = 460. Left and down use the same divisors, so a target at y = 0 gives
  // 3 * 180 / 460, about 1.17 down.
  const Case cases[] = {
      {{680, 410}, {100 + 3 * 280.0f / 560, 40 + 3 * 230.0f / 460}, 1},
      {{120, 410}, {100 - 3 * 280.0f / 560, 40 + 3 * 230.0f / 460}, 2},
      {{120, 0}, {100 - 3 * 280.0f / 560, 40 - 3 * 180.0f / 460}, 3},
      {{960, 0}, {100 + 3 * 560.0f / 560, 40 - 3 * 180.0f / 460}, 4},
      // On the lines through w: only the other axis moves.
      {{680, 180}, {100 + 3 * 280.0f / 560, 40}, 0},
      {{400, 640}, {100, 40 + 3 * 460.0f / 460}, 0},
      {{400, 180}, base, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target.x << "," << c.target.y);
    // w follows from where the pupil is now. Left at (101.5, 41.5) by the first case, it would
    // shift w to (403, 183).
    pupil->setPosition(base);
    // An action still running would carry the pupil off again, so iMover has to stop it. The new
    // position is then there at once, without a step.
    pupil->runAction(pv::MoveBy::create(5, {50, 50}));
    Events ev;
    helpers->iMover(3, pupil, base, c.target);
    EXPECT_EQ(pupil->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(pupil->getPositionX(), c.expected.x, 1e-4);
    EXPECT_NEAR(pupil->getPositionY(), c.expected.y, 1e-4);
    EXPECT_EQ(ev.logs(), (std::vector<std::string>{"eye position  = 400.000000,180.000000", std::to_string(c.q)}));
  }
}

TEST_F(AnimationsTest, EyeAtTheRightOrTopEdgeDoesNotDivideByZero) {
  // w = the position carried through itself: (960, 640), the far corner.
  auto* pupil = node({480, 320});
  // Here the room is 960 - 960 = 0 and 640 - 640 = 0, while the target is away from w, so a plain
  // division would give infinity. The pupil has to stay at its base instead.
  helpers->iMover(3, pupil, {480, 320}, {10, 10});
  EXPECT_TRUE(std::isfinite(pupil->getPositionX()));
  EXPECT_TRUE(std::isfinite(pupil->getPositionY()));
  EXPECT_FLOAT_EQ(pupil->getPositionX(), 480);
  EXPECT_FLOAT_EQ(pupil->getPositionY(), 320);
}

TEST_F(AnimationsTest, BothSwitchesFadeForHalfASecond) {
  for (int which = 0; which < 2; ++which) {
    pv::Scene* next = pv::Scene::create();
    if (which == 0)
      helpers->runScene(next);
    else
      helpers->runWithInterScene(next);
    // The new scene counts as the running one from the start of the fade, not from its end.
    EXPECT_EQ(pv::Director::instance().getRunningScene(), next);
    EXPECT_TRUE(pv::Director::instance().isInTransition());
    // 0.5 s is 15 frames: after 14 the fade is still on, and the 15th ends it.
    step(frames(0.5) - 1);
    EXPECT_TRUE(pv::Director::instance().isInTransition());
    step();
    EXPECT_FALSE(pv::Director::instance().isInTransition());
    // The old helper belongs to the scene just left, so the second round needs one in the scene
    // that is now running.
    helpers = pv::create<Animations>();
    next->addChild(helpers);
  }
}

}  // namespace
}  // namespace frametest
