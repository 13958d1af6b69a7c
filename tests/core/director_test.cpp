// The director: scene start and the fade between scenes, the hooks around
// them, the per-frame functions, and frame-to-design conversion.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/core/core_fixture.h"

using namespace pvtest;
using Log = std::vector<std::string>;

namespace {

// Records scene and node life-cycle calls as text and checks their order around scene changes,
// along with fades, touches, scheduled functions and coordinate conversion. Logged nodes and the
// director's two hooks write into one log held by the fixture, and take() empties it, so an
// expectation covers just the calls since the last one. A 0.5 s fade is 15 frames at the default
// interval. The log must outlive the logged nodes, which hold a plain pointer to it.
template <class Base>
class Logged : public Base {
 public:
  Logged(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
  void onEnter() override {
    // Logged before the base call, which passes the event on to children, so a parent's line comes
    // ahead of its child's.
    log_->push_back(name_ + ".enter");
    Base::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    log_->push_back(name_ + ".entered");
    Base::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    log_->push_back(name_ + ".exitStart");
    Base::onExitTransitionDidStart();
  }
  void onExit() override {
    log_->push_back(name_ + ".exit");
    Base::onExit();
  }

 private:
  std::string name_;
  Log* log_;
};
using LoggedScene = Logged<pv::Scene>;
using LoggedNode = Logged<pv::Node>;

class DirectorTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    auto& d = pv::Director::instance();
    // The hooks capture this fixture, and the director outlives it; CoreTest::TearDown clears them
    // for that reason.
    d.onSceneStarted = [this](pv::Scene* s) { log.push_back("started " + s->getName()); };
    d.onSceneEntered = [this](pv::Scene* s) { log.push_back("entered " + s->getName()); };
  }
  pv::Scene* scene(const std::string& name) {
    auto* s = pv::create<LoggedScene>(name, &log);
    s->setName(name);
    return s;
  }
  // The log since the last call.
  Log take() { return std::exchange(log, {}); }
  Log log;
};

}  // namespace

TEST_F(DirectorTest, FirstSceneRunsWithoutTransition) {
  auto& d = pv::Director::instance();
  d.runWithScene(scene("A"));
  EXPECT_EQ(take(), (Log{"started A", "A.enter", "A.entered", "entered A"}));
  EXPECT_FALSE(d.isInTransition());
  EXPECT_TRUE(d.getRunningScene()->isRunning());
  // A second first scene is ignored.
  d.runWithScene(scene("B"));
  EXPECT_EQ(d.getRunningScene()->getName(), "A");
  EXPECT_TRUE(take().empty());
}

TEST_F(DirectorTest, FadeEntersTheNewSceneAtItsStartAndExitsTheOldAtItsEnd) {
  auto& d = pv::Director::instance();
  d.runWithScene(scene("A"));
  pv::WeakRef<pv::Scene> a(d.getRunningScene());
  take();
  pv::Scene* b = scene("B");
  // The new scene is entered and becomes the running one at once, while the old scene has only
  // begun its exit and stays alive until the fade ends.
  d.replaceScene(b, 0.5);
  EXPECT_EQ(take(), (Log{"A.exitStart", "started B", "B.enter"}));
  EXPECT_TRUE(d.isInTransition());
  EXPECT_EQ(d.getRunningScene(), b);
  EXPECT_TRUE(b->isRunning());
  // Something the new scene adds while the fade runs hears the fade's end too.
  b->addChild(pv::create<LoggedNode>("b.child", &log));
  EXPECT_EQ(take(), (Log{"b.child.enter"}));

  std::vector<int> fade{d.fadeOpacity()};
  // With the reading taken before the first step this makes 15 values, for frames 0 to 14; the
  // 15th step below ends the fade.
  for (int f = 1; f < 15; ++f) {
    step();
    fade.push_back(d.fadeOpacity());
    EXPECT_TRUE(d.isInTransition()) << "frame " << f;
  }
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(a.alive());
  step();  // 0.5 s
  EXPECT_EQ(take(), (Log{"A.exit", "B.entered", "b.child.entered", "entered B"}));
  EXPECT_FALSE(d.isInTransition());
  EXPECT_EQ(d.fadeOpacity(), 0);
  EXPECT_FALSE(a.alive());

  // Dark in the middle, clear at both ends, rising then falling.
  EXPECT_EQ(fade.front(), 0);
  auto peak = std::max_element(fade.begin(), fade.end());
  EXPECT_GE(*peak, 230);
  // The middle of 15 frames is 7.5, so the peak may fall on frame 7 or 8. A straight rise to 255
  // would give 34 in frame 1 and 238 in frame 7, within the limits used here.
  EXPECT_NEAR(peak - fade.begin(), 7.5, 1);
  EXPECT_TRUE(std::is_sorted(fade.begin(), peak + 1));
  // Walks back from the last value up to and including the peak, so ascending order here means the
  // fade falls after its peak.
  EXPECT_TRUE(std::is_sorted(fade.rbegin(), std::make_reverse_iterator(peak)));
  EXPECT_LT(fade.back(), 40);
  EXPECT_LT(fade[1], 40);
}

TEST_F(DirectorTest, FadeShowsTheOldSceneThenTheNew) {
  auto& d = pv::Director::instance();
  pv::Scene* a = scene("A");
  a->addChild(box("old"));
  d.runWithScene(a);
  pv::Scene* b = scene("B");
  b->addChild(box("new"));
  d.replaceScene(b, 0.5);
  std::vector<std::string> shown;
  std::vector<int> fills;
  for (int f = 1; f <= 16; ++f) {
    step();
    RecordingRenderer r;
    d.drawScene(r);
    ASSERT_EQ(r.items.size(), 1u) << "frame " << f;
    shown.push_back(r.items[0].label);
    fills.push_back(r.fills.empty() ? 0 : r.fills[0]);
    EXPECT_EQ(fills.back(), d.fadeOpacity());
  }
  // The swap comes at the darkest point, after 7.5 frames: frames 1 to 7 show the old scene and 8
  // to 16 the new.
  std::vector<std::string> expected(7, "old");
  expected.resize(16, "new");
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(fills[14], 0);
}

TEST_F(DirectorTest, TouchesAreRefusedDuringTheFade) {
  auto& d = pv::Director::instance();
  d.runWithScene(scene("A"));
  pv::Scene* b = scene("B");
  int began = 0;
  auto* l = pv::EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](pv::Touch*, pv::Event*) {
    ++began;
    return true;
  };
  pv::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(l, b);
  d.replaceScene(b, 0.5);
  for (int f = 0; f < 15; ++f) {
    // The listener's scene is already the running one, so the fade alone explains the refusal. The
    // touch is tried before each step, which covers frames 0 to 14.
    EXPECT_FALSE(pv::EventDispatcher::instance().touchBegan({100, 100})) << "frame " << f;
    pv::EventDispatcher::instance().touchEnded({100, 100});
    step();
  }
  EXPECT_EQ(began, 0);
  EXPECT_TRUE(pv::EventDispatcher::instance().touchBegan({100, 100}));
  EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, ReplacingDuringAFadeFinishesTheFirstFade) {
  auto& d = pv::Director::instance();
  d.runWithScene(scene("A"));
  d.replaceScene(scene("B"), 0.5);
  step(5);
  take();
  // The unfinished fade is completed inside this call, so B is fully entered before it starts to
  // leave. The new fade then gets its own 15 frames.
  d.replaceScene(scene("C"), 0.5);
  EXPECT_EQ(take(), (Log{"A.exit", "B.entered", "entered B", "B.exitStart", "started C", "C.enter"}));
  step(15);
  EXPECT_EQ(take(), (Log{"B.exit", "C.entered", "entered C"}));
  EXPECT_EQ(d.getRunningScene()->getName(), "C");
}

TEST_F(DirectorTest, GoingBackToTheSceneAFadeIsLeaving) {
  auto& d = pv::Director::instance();
  pv::Scene* a = scene("A");
  d.runWithScene(a);
  d.replaceScene(scene("B"), 0.5);
  step(5);  // the pool has let go of A: only the fade holds it
  take();
  // Completing the first fade lets go of A, the very scene being asked for, so the director has to
  // hold it beforehand. A also exits in full before it is entered again.
  d.replaceScene(a, 0.5);
  EXPECT_EQ(take(), (Log{"A.exit", "B.entered", "entered B", "B.exitStart", "started A", "A.enter"}));
  step(15);
  EXPECT_EQ(take(), (Log{"B.exit", "A.entered", "entered A"}));
  EXPECT_EQ(d.getRunningScene(), a);
  EXPECT_TRUE(a->isRunning());
}

TEST_F(DirectorTest, AFadeStartedInsideAFrameLastsFullFramesAfterIt) {
  auto& d = pv::Director::instance();
  pv::Scene* a = scene("A");
  d.runWithScene(a);
  auto* n = pv::Node::create();
  a->addChild(n);
  uint64_t start = d.frames();
  long enteredAt = -1;
  d.onSceneEntered = [&](pv::Scene*) { enteredAt = static_cast<long>(d.frames() - start); };
  n->runAction(pv::Sequence::create(
      {pv::DelayTime::create(0.1), pv::CallFunc::create([&] { d.replaceScene(scene("B"), 0.5); })}));
  step(30);
  // The fade begins in frame 3, but that frame does not count towards it; its 15 frames are 4 to
  // 18.
  EXPECT_EQ(enteredAt, 3 + 15);
}

TEST_F(DirectorTest, FadeOfNoTimeIsImmediate) {
  auto& d = pv::Director::instance();
  d.runWithScene(scene("A"));
  take();
  d.replaceScene(scene("B"), 0);
  EXPECT_EQ(take(), (Log{"A.exitStart", "started B", "B.enter", "A.exit", "B.entered", "entered B"}));
  EXPECT_FALSE(d.isInTransition());
}

TEST_F(DirectorTest, ReplacingTheRunningSceneWithItselfChangesNothing) {
  auto& d = pv::Director::instance();
  pv::Scene* a = scene("A");
  d.runWithScene(a);
  auto* n = pv::Node::create();
  a->addChild(n);
  n->runAction(pv::MoveBy::create(1, {30, 0}));
  take();
  d.replaceScene(a, 0.5);
  step(20);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(a->isRunning());
  EXPECT_EQ(d.getRunningScene(), a);
  // 20 frames at one unit a frame: the move was neither restarted nor paused.
  EXPECT_NEAR(n->getPositionX(), 20, 1e-3);
}

TEST_F(DirectorTest, EndExitsEveryScene) {
  auto& d = pv::Director::instance();
  d.runWithScene(scene("A"));
  d.replaceScene(scene("B"), 0.5);
  step(3);
  take();
  d.end();
  Log l = take();
  // Sorted because the order in which the two scenes exit is left open here.
  std::sort(l.begin(), l.end());
  EXPECT_EQ(l, (Log{"A.exit", "B.exit"}));
  EXPECT_EQ(d.getRunningScene(), nullptr);
  EXPECT_FALSE(d.isInTransition());
  EXPECT_EQ(pv::Ref::liveCount(), liveAtStart_);
}

TEST_F(DirectorTest, ScheduledFunctionsRunFirstEachFrame) {
  auto& d = pv::Director::instance();
  pv::Scene* a = scene("A");
  d.runWithScene(a);
  auto* n = pv::Node::create();
  a->addChild(n);
  n->runAction(pv::MoveBy::create(1, {30, 0}));
  std::vector<float> seen;
  std::vector<double> dts;
  int later = 0, once = 0;
  d.schedule("watch", [&](double dt) {
    seen.push_back(n->getPositionX());
    dts.push_back(dt);
    if (seen.size() == 2) d.schedule("later", [&](double) { ++later; });
  });
  // Removes itself while the director is running the scheduled functions, just as "watch" adds
  // one, so the list must allow changes during the run.
  d.schedule("once", [&](double) {
    ++once;
    d.unschedule("once");
  });
  step(3);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 0, 1e-4);  // before the frame's actions
  EXPECT_NEAR(seen[2], 2, 1e-4);
  EXPECT_DOUBLE_EQ(dts[0], 1.0 / 30);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(later, 1);  // added in frame 2, first run in frame 3
  d.unschedule("watch");
  step();
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DirectorTest, FrameToDesignStretchesEachAxis) {
  auto& d = pv::Director::instance();
  struct Case {
    pv::Size frame;
    pv::Vec2 px, design;
  };
  // x scales by 960 / width; y scales by 640 / height and is flipped, since design y grows
  // upwards. For pixel (320, 180) in 1280 x 720 that is 320 * 0.75 = 240 and 640 - 160 = 480.
  const Case cases[] = {
      {{1280, 720}, {0, 0}, {0, 640}},        // top-left of the window
      {{1280, 720}, {1280, 720}, {960, 0}},   // bottom-right
      {{1280, 720}, {640, 360}, {480, 320}},  // centre
      {{1280, 720}, {320, 180}, {240, 480}},
      {{960, 640}, {100, 40}, {100, 600}},
      {{1024, 768}, {512, 192}, {480, 480}},
  };
  for (const Case& c : cases) {
    d.setFrameSize(c.frame);
    pv::Vec2 got = d.frameToDesign(c.px);
    EXPECT_NEAR(got.x, c.design.x, 1e-3) << c.frame.width << "x" << c.frame.height << " " << c.px.x;
    EXPECT_NEAR(got.y, c.design.y, 1e-3) << c.frame.width << "x" << c.frame.height << " " << c.px.y;
  }
  d.setFrameSize({1280, 720});
  EXPECT_NEAR(d.getScaleX(), 4.0 / 3, 1e-6);
  EXPECT_NEAR(d.getScaleY(), 1.125, 1e-6);
  EXPECT_GT(d.getScaleX(), d.getScaleY());
  EXPECT_EQ(d.getVisibleSize(), (pv::Size{960, 640}));
}

TEST_F(DirectorTest, FrameIntervalDrivesActions) {
  auto& d = pv::Director::instance();
  d.runWithScene(scene("A"));
  // At 1/60 s the 0.1 s delay takes 6 frames instead of 3. CoreTest::TearDown puts the interval
  // back for later tests.
  d.setAnimationInterval(1.0 / 60);
  auto* n = pv::Node::create();
  d.getRunningScene()->addChild(n);
  long doneAt = -1;
  uint64_t start = d.frames();
  n->runAction(pv::Sequence::create(
      {pv::DelayTime::create(0.1), pv::CallFunc::create([&] { doneAt = static_cast<long>(d.frames() - start); })}));
  step(10);
  EXPECT_EQ(doneAt, 6);
}
