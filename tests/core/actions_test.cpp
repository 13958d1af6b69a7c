// Actions on the 1/30 s frame clock: chain timing, end values, composition,
// eases, and call-backs that stop or remove their own node.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/widgets.h"
#include "tests/core/core_fixture.h"

using namespace pvtest;
using pv::CallFunc;
using pv::DelayTime;
using pv::FiniteTimeAction;
using pv::MoveBy;
using pv::Node;
using pv::Sequence;
using pv::Vec2;

namespace {

// Runs engine actions on nodes under a live scene and checks, frame by frame, when call-backs fire
// and what values the nodes hold. Set-up starts a scene and notes the director's frame count; a
// test then attaches actions, steps frames and compares. An action first advances in the frame
// after it is added, so 0.1 s at 1/30 s ends on the third step. Several tests put a table of
// shapes or wrappers through one body. Call-backs capture locals by reference, so those locals
// must outlive the stepping.
class ActionTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    runScene();
    base_ = pv::Director::instance().frames();
  }
  // Frames stepped since the test started; inside a call-back, the frame it fires in.
  long now() const { return static_cast<long>(pv::Director::instance().frames() - base_); }
  uint64_t base_ = 0;
};

// Delays of 0.1, 0.2 and 0.7 s: 3, 6 and 21 frames.
constexpr double kDelays[] = {0.1, 0.2, 0.7};
constexpr long kDelayFrames[] = {3, 6, 21};
// Divisible by 3, because the grouped and repeated shapes build kChain / 3 = 100 rounds of three
// delays. A remainder would leave the last slots unfilled.
constexpr int kChain = 300;

// Adds the delays up in whole frames: 3, 9, 30, 33, 39, 60 and so on, with the last call-back at
// 100 * 30 = 3000. A chain that loses a frame at a join drifts away from this list.
std::vector<long> expectedChainFrames() {
  std::vector<long> out;
  long cum = 0;
  for (int i = 0; i < kChain; ++i) out.push_back(cum += kDelayFrames[i % 3]);
  return out;
}

}  // namespace

// Builds the same 300 delays in five ways and expects the same firing frames. Over 100 s of game
// time a small error repeated at the joins adds up to a missed frame, which a short chain might
// not show.
TEST_F(ActionTest, LongChainsFireEachCallbackInTheFrameItsTimeIsReached) {
  const std::vector<long> expected = expectedChainFrames();
  struct Shape {
    const char* name;
    std::function<void(Node*, std::vector<long>&)> build;
  };
  // Holds the self-scheduling chain's continuation for the life of the test.
  std::function<void(Node*, std::vector<long>*, int)> scheduleNext;
  // The lambda calls scheduleNext through a reference, so the function object has to stay in place
  // while call-backs are pending. n, fired and i are copied because this call has returned by the
  // time the call-back fires.
  scheduleNext = [&](Node* n, std::vector<long>* fired, int i) {
    if (i == kChain) return;
    n->runAction(Sequence::create({DelayTime::create(kDelays[i % 3]), CallFunc::create([&, n, fired, i] {
                                     (*fired)[i] = now();
                                     // The next delay is added inside the call-back and first
                                     // advances in the following frame, so no time is lost: after
                                     // firing in frame 3, the 0.2 s delay covers frames 4 to 9.
                                     scheduleNext(n, fired, i + 1);
                                   })}));
  };
  const Shape shapes[] = {
      {"one flat sequence",
       [&](Node* n, std::vector<long>& fired) {
         std::vector<FiniteTimeAction*> steps;
         for (int i = 0; i < kChain; ++i) {
           steps.push_back(DelayTime::create(kDelays[i % 3]));
           steps.push_back(CallFunc::create([&, i] { fired[i] = now(); }));
         }
         n->runAction(Sequence::create(steps));
       }},
      {"sequences of sequences",
       [&](Node* n, std::vector<long>& fired) {
         std::vector<FiniteTimeAction*> groups;
         for (int g = 0; g < kChain / 3; ++g) {
           std::vector<FiniteTimeAction*> steps;
           for (int k = 0; k < 3; ++k) {
             int i = g * 3 + k;
             steps.push_back(DelayTime::create(kDelays[k]));
             steps.push_back(CallFunc::create([&, i] { fired[i] = now(); }));
           }
           groups.push_back(Sequence::create(steps));
         }
         n->runAction(Sequence::create(groups));
       }},
      {"repeat forever of one round",
       [&](Node* n, std::vector<long>& fired) {
         // The call-backs are built once and run again in each round, so their slot cannot be
         // fixed here. The shared counter outlives this builder, and the third call-back of a
         // round advances it.
         auto round = std::make_shared<int>(0);
         std::vector<FiniteTimeAction*> steps;
         for (int k = 0; k < 3; ++k) {
           steps.push_back(DelayTime::create(kDelays[k]));
           steps.push_back(CallFunc::create([&, round, k] {
             int i = *round * 3 + k;
             // Stepping goes on 10 frames past the last expected call-back, so another round
             // begins and fires at frame 3003 with i = 300. The check keeps that write out of the
             // list.
             if (i < kChain) fired[i] = now();
             if (k == 2) ++*round;
           }));
         }
         n->runAction(pv::RepeatForever::create(Sequence::create(steps)));
       }},
      {"repeat of one round",
       [&](Node* n, std::vector<long>& fired) {
         auto round = std::make_shared<int>(0);
         std::vector<FiniteTimeAction*> steps;
         for (int k = 0; k < 3; ++k) {
           steps.push_back(DelayTime::create(kDelays[k]));
           steps.push_back(CallFunc::create([&, round, k] {
             fired[*round * 3 + k] = now();
             if (k == 2) ++*round;
           }));
         }
         n->runAction(pv::Repeat::create(Sequence::create(steps), kChain / 3));
       }},
      {"each call-back starts the next step", [&](Node* n, std::vector<long>& fired) { scheduleNext(n, &fired, 0); }},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::vector<long> fired(kChain, -1);
    Node* n = runningNode();
    long start = now();
    shape.build(n, fired);
    step(static_cast<int>(expected.back()) + 10);
    // Slots that did not fire keep their -1, so a missing call-back stays distinct from one that
    // came at the wrong frame.
    for (long& f : fired)
      if (f >= 0) f -= start;
    EXPECT_EQ(fired, expected);
    n->stopAllActions();
  }
}

// If a delay dropped the half frame left over at its end, each step would take two whole frames
// and the 400th call-back would come at 800 instead of 600.
TEST_F(ActionTest, DelaysBetweenFramesCarryTheLeftoverTime) {
  // 0.05 s is a frame and a half: the call-backs land on frames ceil(1.5 i).
  constexpr int kCount = 400;
  // Gives 2, 3, 5, 6, 8, 9 and so on up to 600. The tiny subtraction keeps a whole product such as
  // 1.5 * 2 = 3 from being lifted to 4.
  std::vector<long> expected;
  for (int i = 1; i <= kCount; ++i) expected.push_back(static_cast<long>(std::ceil(1.5 * i - 1e-9)));
  struct Shape {
    const char* name;
    std::function<pv::Action*(std::vector<long>&)> build;
  };
  const Shape shapes[] = {
      {"sequence",
       [&](std::vector<long>& fired) {
         std::vector<FiniteTimeAction*> steps;
         for (int i = 0; i < kCount; ++i) {
           steps.push_back(DelayTime::create(0.05));
           steps.push_back(CallFunc::create([&] { fired.push_back(now()); }));
         }
         return Sequence::create(steps);
       }},
      {"repeat forever",
       [&](std::vector<long>& fired) {
         return pv::RepeatForever::create(
             Sequence::create({DelayTime::create(0.05), CallFunc::create([&] { fired.push_back(now()); })}));
       }},
      {"repeat",
       [&](std::vector<long>& fired) {
         return pv::Repeat::create(
             Sequence::create({DelayTime::create(0.05), CallFunc::create([&] { fired.push_back(now()); })}), kCount);
       }},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::vector<long> fired;
    Node* n = runningNode();
    long start = now();
    n->runAction(shape.build(fired));
    // Exactly 600 frames: the endless shape would fire again at 602, and an extra entry would make
    // the lists differ.
    step(static_cast<int>(expected.back()));
    for (long& f : fired) f -= start;
    EXPECT_EQ(fired, expected);
    // The call-backs push into fired, which is destroyed at the end of this pass, so the endless
    // shape must be stopped before the next one steps.
    n->stopAllActions();
  }
}

TEST_F(ActionTest, ToAndByActionsReachTheirValues) {
  // 0.6 s = 18 frames; the midpoint is frame 9.
  struct Case {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<FiniteTimeAction*()> action;
    std::function<float(Node*)> read;
    float half, end;
  };
  auto x = [](Node* n) { return n->getPositionX(); };
  auto y = [](Node* n) { return n->getPositionY(); };
  auto sx = [](Node* n) { return n->getScaleX(); };
  auto sy = [](Node* n) { return n->getScaleY(); };
  auto rot = [](Node* n) { return n->getRotation(); };
  auto opacity = [](Node* n) { return static_cast<float>(n->getOpacity()); };
  auto percent = [](Node* n) { return static_cast<pv::ProgressTimer*>(n)->getPercentage(); };
  auto at = [](float px, float py) { return [=](Node* n) { n->setPosition(px, py); }; };
  // Leaves the node at its defaults, which the expected values count on: scale 1, rotation 0,
  // opacity 255.
  auto none = [](Node*) {};
  // Midpoints lie halfway between start and end: scaling by 2 from 1.5 passes 2.25 and ends at 3.
  // Rotating to 270 takes the shorter turn and ends at -90, while rotating by 450 keeps the full
  // turn: 10 + 225 = 235, then 460.
  const Case cases[] = {
      {"move to x", at(100, 40), [] { return pv::MoveTo::create(0.6, {300, -60}); }, x, 200, 300},
      {"move to y", at(100, 40), [] { return pv::MoveTo::create(0.6, {300, -60}); }, y, -10, -60},
      {"move by x", at(10, 10), [] { return MoveBy::create(0.6, {90, 30}); }, x, 55, 100},
      {"move by y", at(10, 10), [] { return MoveBy::create(0.6, {90, 30}); }, y, 25, 40},
      {"scale to", none, [] { return pv::ScaleTo::create(0.6, 3); }, sx, 2, 3},
      {"scale to x and y", none, [] { return pv::ScaleTo::create(0.6, 2, 0.5f); }, sy, 0.75f, 0.5f},
      {"scale by", [](Node* n) { n->setScale(1.5f); }, [] { return pv::ScaleBy::create(0.6, 2); }, sx, 2.25f, 3},
      {"rotate to", none, [] { return pv::RotateTo::create(0.6, 90); }, rot, 45, 90},
      {"rotate to the short way", none, [] { return pv::RotateTo::create(0.6, 270); }, rot, -45, -90},
      {"rotate by", [](Node* n) { n->setRotation(10); }, [] { return pv::RotateBy::create(0.6, 450); }, rot, 235,
       460},
      {"fade to", none, [] { return pv::FadeTo::create(0.6, 55); }, opacity, 155, 55},
      {"fade out", none, [] { return pv::FadeOut::create(0.6); }, opacity, 128, 0},
      {"fade in", [](Node* n) { n->setOpacity(0); }, [] { return pv::FadeIn::create(0.6); }, opacity, 128, 255},
      {"progress to", [](Node* n) { static_cast<pv::ProgressTimer*>(n)->setPercentage(20); },
       [] { return pv::ProgressTo::create(0.6, 80); }, percent, 50, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pv::Scene* scene = pv::Director::instance().getRunningScene();
    // The progress row casts its node to ProgressTimer, so it needs a real one; with a plain Node
    // the cast would be undefined behaviour. The std::string makes == compare text, not pointers.
    Node* n = std::string(c.name) == "progress to" ? pv::ProgressTimer::create(pv::Sprite::create()) : Node::create();
    scene->addChild(n);
    c.prepare(n);
    n->runAction(c.action());
    step(9);
    EXPECT_NEAR(c.read(n), c.half, 0.51f);  // opacity rounds to whole steps
    step(9);
    EXPECT_FLOAT_EQ(c.read(n), c.end);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    step(5);
    EXPECT_FLOAT_EQ(c.read(n), c.end);
  }
}

TEST_F(ActionTest, MovesOnOneNodeAddUp) {
  Node* n = runningNode();
  n->runAction(MoveBy::create(1.0, {100, 0}));
  n->runAction(MoveBy::create(0.5, {0, 50}));
  n->runAction(MoveBy::create(1.0, {100, 0}));
  // Half a second in, the two 1 s moves have given 50 each on x, and the 0.5 s move has finished
  // its 50 on y. This works because moves add to the current position instead of setting it.
  step(15);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 50, 1e-3);
  // Someone else moves the node meanwhile: the moves carry on from there.
  n->setPosition(n->getPosition() + Vec2{0, 100});
  step(15);
  EXPECT_NEAR(n->getPositionX(), 200, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 150, 1e-3);
  // A MoveTo fixes its delta when it starts, so it adds to a running move too.
  Node* m = runningNode();
  m->runAction(pv::MoveTo::create(0.3, {90, 0}));
  m->runAction(MoveBy::create(0.3, {0, 30}));
  step(9);
  EXPECT_NEAR(m->getPositionX(), 90, 1e-3);
  EXPECT_NEAR(m->getPositionY(), 30, 1e-3);
}

TEST_F(ActionTest, SequenceSpawnAndRepeat) {
  Node* a = runningNode();
  a->runAction(Sequence::create({MoveBy::create(0.2, {60, 0}), MoveBy::create(0.1, {0, 30})}));
  step(3);
  EXPECT_NEAR(a->getPositionX(), 30, 1e-3);
  step(3);
  EXPECT_NEAR(a->getPositionX(), 60, 1e-3);
  EXPECT_NEAR(a->getPositionY(), 0, 1e-3);
  step(3);
  EXPECT_NEAR(a->getPositionY(), 30, 1e-3);
  EXPECT_EQ(a->getNumberOfRunningActions(), 0u);

  // The spawn lasts as long as its longest part.
  Node* b = runningNode();
  long calledAt = -1;
  auto* spawn = pv::Spawn::create({MoveBy::create(0.2, {60, 0}), pv::FadeTo::create(0.4, 0),
                                   Sequence::create({DelayTime::create(0.3), CallFunc::create([&] { calledAt = now(); })})});
  EXPECT_DOUBLE_EQ(spawn->getDuration(), 0.4);
  long start = now();
  b->runAction(spawn);
  // After 0.2 s the move is complete and the fade is halfway, at 255 / 2 = 127.5, which the
  // tolerance of 1 covers however it is rounded.
  step(6);
  EXPECT_NEAR(b->getPositionX(), 60, 1e-3);
  EXPECT_NEAR(b->getOpacity(), 128, 1);
  step(6);
  EXPECT_EQ(calledAt - start, 9);
  EXPECT_EQ(b->getOpacity(), 0);
  EXPECT_EQ(b->getNumberOfRunningActions(), 0u);

  Node* c = runningNode();
  c->runAction(pv::Repeat::create(MoveBy::create(0.1, {10, 0}), 5));
  // Seven frames are two rounds of three and a third of another: 20 + 10 / 3 = 23.33.
  step(7);
  EXPECT_NEAR(c->getPositionX(), 70.0f / 3, 1e-3);
  step(8);
  EXPECT_NEAR(c->getPositionX(), 50, 1e-3);
  step(5);
  EXPECT_NEAR(c->getPositionX(), 50, 1e-3);

  // A call-back leading each round fires when the round starts.
  Node* d = runningNode();
  std::vector<long> fired;
  start = now();
  d->runAction(pv::Repeat::create(
      Sequence::create({CallFunc::create([&] { fired.push_back(now() - start); }), DelayTime::create(0.1)}), 4));
  // The first round starts with the first step, in frame 1; later ones start in the frame that
  // ends the round before, so 3, 6 and 9. The fourth round ends at 12, and the remaining frames
  // show that no fifth begins.
  step(20);
  EXPECT_EQ(fired, (std::vector<long>{1, 3, 6, 9}));

  // Call-backs alone take no time and run in order in the first frame.
  Node* e = runningNode();
  std::vector<int> order;
  e->runAction(Sequence::create({CallFunc::create([&] { order.push_back(1); }),
                                 CallFunc::create([&] { order.push_back(2); }),
                                 CallFunc::create([&] { order.push_back(3); })}));
  step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionTest, RepeatForeverKeepsGoing) {
  Node* n = runningNode();
  n->runAction(pv::RepeatForever::create(pv::RotateBy::create(1.0, 360)));
  step(45);
  EXPECT_NEAR(n->getRotation(), 540, 1e-2);
  step(255);
  EXPECT_NEAR(n->getRotation(), 3600, 1e-1);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

  // A leading call-back fires at each round's start, frame by frame.
  Node* m = runningNode();
  std::vector<long> fired;
  long start = now();
  m->runAction(pv::RepeatForever::create(
      Sequence::create({CallFunc::create([&] { fired.push_back(now() - start); }), DelayTime::create(0.1)})));
  step(10);
  EXPECT_EQ(fired, (std::vector<long>{1, 3, 6, 9}));

  // A round that takes no time runs once a frame rather than spinning.
  Node* z = runningNode();
  // Five frames give five calls. Looping until the frame's time was used up would not end, because
  // such a round uses none.
  int calls = 0;
  z->runAction(pv::RepeatForever::create(Sequence::create({CallFunc::create([&] { ++calls; })})));
  step(5);
  EXPECT_EQ(calls, 5);
}

TEST(Ease, EndpointsShapeAndSymmetry) {
  struct Curve {
    const char* name;
    double (*f)(double);
    // monotonic asks for a curve that does not fall; bounce in-out does fall in places, so it is
    // exempt. inOut asks for symmetry about the middle: f(1 - t) = 1 - f(t).
    bool monotonic, inOut;
  };
  const Curve curves[] = {
      {"exponential in-out", pv::ease::exponentialInOut, true, true},
      {"bounce in-out", pv::ease::bounceInOut, false, true},
      {"cubic in-out", pv::ease::cubicInOut, true, true},
      {"cubic in", pv::ease::cubicIn, true, false},
  };
  for (const Curve& c : curves) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.f(0), 0, 1e-12);
    EXPECT_NEAR(c.f(1), 1, 1e-12);
    double prev = 0;
    for (int i = 1; i <= 1000; ++i) {
      double t = i / 1000.0, v = c.f(t);
      EXPECT_GE(v, -1e-9) << "t=" << t;
      EXPECT_LE(v, 1 + 1e-9) << "t=" << t;
      if (c.monotonic) {
        EXPECT_GE(v, prev - 1e-12) << "t=" << t;
      }
      if (c.inOut) {
        EXPECT_NEAR(c.f(1 - t), 1 - v, 1e-9) << "t=" << t;
      }
      prev = v;
    }
  }
  EXPECT_DOUBLE_EQ(pv::ease::cubicIn(0.5), 0.125);
  EXPECT_DOUBLE_EQ(pv::ease::cubicInOut(0.25), 0.0625);
  // In-out curves are slow at both ends.
  EXPECT_LT(pv::ease::exponentialInOut(0.1), 0.01);
  EXPECT_GT(pv::ease::exponentialInOut(0.9), 0.99);
}

TEST_F(ActionTest, EasedActionsStartAtZeroAndEndExactly) {
  struct Wrap {
    const char* name;
    std::function<FiniteTimeAction*(FiniteTimeAction*)> wrap;
    bool monotonic;
  };
  const Wrap wraps[] = {
      {"exponential in-out", [](FiniteTimeAction* a) { return pv::EaseExponentialInOut::create(a); }, true},
      {"bounce in-out", [](FiniteTimeAction* a) { return pv::EaseBounceInOut::create(a); }, false},
      {"cubic in-out", [](FiniteTimeAction* a) { return pv::EaseCubicInOut::create(a); }, true},
      {"cubic in", [](FiniteTimeAction* a) { return pv::EaseCubicIn::create(a); }, true},
      {"sine in-out", [](FiniteTimeAction* a) { return pv::EaseSineInOut::create(a); }, true},
  };
  for (const Wrap& w : wraps) {
    SCOPED_TRACE(w.name);
    Node* n = runningNode({20, 0});
    long doneAt = -1;
    long start = now();
    auto* eased = w.wrap(pv::MoveTo::create(1.0, {120, 0}));
    EXPECT_DOUBLE_EQ(eased->getDuration(), 1.0);
    n->runAction(Sequence::create({eased, CallFunc::create([&] { doneAt = now() - start; })}));
    float prev = 20;
    for (int f = 1; f <= 30; ++f) {
      step();
      float xv = n->getPositionX();
      if (w.monotonic) {
        EXPECT_GE(xv, prev - 1e-4f) << "frame " << f;
      }
      // Arriving early counts as a failure too. The bounce gets a small margin because its curve
      // touches the end value before it settles.
      if (f < 30) {
        EXPECT_LT(xv, 120 + (w.monotonic ? 0 : 1e-3f)) << "frame " << f;
      }
      prev = xv;
      // Symmetric curves pass the middle at half time: 20 + 0.5 * 100 = 70. Cubic in is only at
      // 0.125 there, which would put x at 32.5.
      if (f == 15 && std::string(w.name) != "cubic in") {
        EXPECT_NEAR(xv, 70, 1e-3);
      }
    }
    EXPECT_FLOAT_EQ(n->getPositionX(), 120);
    EXPECT_EQ(doneAt, 30);
  }
}

TEST_F(ActionTest, CallbackThatStopsItsNodeEndsTheRestOfTheChain) {
  struct Wrap {
    const char* name;
    std::function<pv::Action*(FiniteTimeAction*)> wrap;
  };
  // Under cubic in-out the 0.2 s inner chain is still half done at frame 3, so its stopping
  // call-back fires on time. A curve that is not at 0.5 halfway would shift that frame and break
  // the counts below.
  const Wrap wraps[] = {
      {"bare", [](FiniteTimeAction* a) { return a; }},
      {"in a sequence", [](FiniteTimeAction* a) { return Sequence::create({a, DelayTime::create(0.5)}); }},
      {"in a spawn", [](FiniteTimeAction* a) { return pv::Spawn::create({a, DelayTime::create(2)}); }},
      {"in a repeat", [](FiniteTimeAction* a) { return pv::Repeat::create(a, 3); }},
      {"in repeat forever", [](FiniteTimeAction* a) { return pv::RepeatForever::create(a); }},
      {"in an ease", [](FiniteTimeAction* a) { return pv::EaseCubicInOut::create(a); }},
  };
  for (const Wrap& w : wraps) {
    SCOPED_TRACE(w.name);
    Node* n = runningNode();
    int stops = 0, late = 0;
    // Added first so that it runs first in frame 3; the stop then reaches the two actions added
    // below before their turn in that frame.
    n->runAction(w.wrap(Sequence::create({DelayTime::create(0.1), CallFunc::create([&, n] {
                                            ++stops;
                                            n->stopAllActions();
                                          }),
                                          CallFunc::create([&] { ++late; }), DelayTime::create(0.1),
                                          CallFunc::create([&] { ++late; })})));
    // Another chain due in the same frame, and a move: both are stopped too.
    n->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++late; })}));
    n->runAction(MoveBy::create(1.0, {30, 0}));
    step(40);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(late, 0);
    EXPECT_NEAR(n->getPositionX(), 2, 1e-3);  // two frames of the move ran
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionTest, CallbackThatRemovesItsNode) {
  pv::Scene* scene = pv::Director::instance().getRunningScene();
  auto* parent = Node::create();
  scene->addChild(parent);
  Node* n = Node::create();
  parent->addChild(n);
  pv::WeakRef<Node> weak(n), weakParent(parent);
  int late = 0;
  n->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([n] { n->removeFromParent(); }),
                                 CallFunc::create([&] { ++late; }), DelayTime::create(0.1),
                                 CallFunc::create([&] { ++late; })}));
  n->runAction(pv::RepeatForever::create(MoveBy::create(0.1, {1, 0})));
  // The call-back fires in frame 3 while the node's own chain is being run. The node has to last
  // until that call returns, yet be freed by the end of the step.
  step(3);
  EXPECT_FALSE(weak.alive());
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  step(10);
  EXPECT_EQ(late, 0);

  // Removing the parent from inside a child's call-back takes the subtree.
  Node* child = Node::create();
  parent->addChild(child);
  pv::WeakRef<Node> weakChild(child);
  child->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([parent] { parent->removeFromParent(); }),
                                     CallFunc::create([&] { ++late; })}));
  // Gives the parent an action of its own, so the removal has to stop work on two nodes, one of
  // them the node whose call-back is running.
  parent->runAction(MoveBy::create(1, {10, 0}));
  step(4);
  EXPECT_FALSE(weakChild.alive());
  EXPECT_FALSE(weakParent.alive());
  EXPECT_EQ(late, 0);
}

TEST_F(ActionTest, CallbackThatDetachesItsNodeWithoutCleanupPausesTheChain) {
  pv::Scene* scene = pv::Director::instance().getRunningScene();
  // This reference keeps the node alive while it has no parent. The action manager alone would
  // not, as ANodeOnlyTheManagerHoldsIsFreed shows.
  pv::RefPtr<Node> n(Node::create());
  scene->addChild(n.get());
  long doneAt = -1;
  n->runAction(Sequence::create({DelayTime::create(0.1),
                                 CallFunc::create([&] { n->removeFromParentAndCleanup(false); }),
                                 DelayTime::create(0.1), CallFunc::create([&] { doneAt = now(); })}));
  step(10);
  // The node left the scene in frame 3, so the second delay stands still, though the chain still
  // counts as running. Once back, it uses frames 11, 12 and 13.
  EXPECT_EQ(doneAt, -1);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  scene->addChild(n.get());
  step(3);
  EXPECT_EQ(doneAt, 13);
}

TEST_F(ActionTest, ActionsAddedFromACallbackStartInTheNextFrame) {
  Node* a = runningNode();
  Node* b = runningNode();
  Node* c = runningNode();  // no action yet
  long bDone = -1, cDone = -1, aDone = -1;
  // Covers three targets for new work: the node being updated, one with a running action whose
  // turn is still to come, and one with no action. The timing must be the same for the three.
  a->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] {
                                   a->runAction(MoveBy::create(0.1, {30, 0}));
                                   a->runAction(Sequence::create(
                                       {DelayTime::create(0.1), CallFunc::create([&] { aDone = now(); })}));
                                   b->runAction(Sequence::create(
                                       {DelayTime::create(0.1), CallFunc::create([&] { bDone = now(); })}));
                                   c->runAction(Sequence::create(
                                       {DelayTime::create(0.1), CallFunc::create([&] { cDone = now(); })}));
                                 })}));
  b->runAction(MoveBy::create(10, {0, 0}));  // b is busy too, after a in the manager's list
  step(3);
  EXPECT_FLOAT_EQ(a->getPositionX(), 0);
  step(1);
  EXPECT_NEAR(a->getPositionX(), 10, 1e-3);
  step(5);
  EXPECT_NEAR(a->getPositionX(), 30, 1e-3);
  // Added in frame 3 and run in frames 4, 5 and 6. A chain that got its first turn already in
  // frame 3 would finish at 5.
  EXPECT_EQ(aDone, 6);
  EXPECT_EQ(bDone, 6);
  EXPECT_EQ(cDone, 6);
}

TEST_F(ActionTest, WorkGivenToANodeWhoseLastActionEndedThisFrame) {
  Node* x = runningNode();
  Node* y = runningNode();
  x->runAction(DelayTime::create(0.1));  // x's only action ends in frame 3, before y's call-back
  y->runAction(Sequence::create(
      {DelayTime::create(0.1), CallFunc::create([x] { x->runAction(MoveBy::create(0.1, {30, 0})); })}));
  // x ran out of actions earlier in this same frame. The new move must not be lost when the
  // finished one is cleared away.
  step(3);
  EXPECT_EQ(x->getNumberOfRunningActions(), 1u);
  step(3);
  EXPECT_NEAR(x->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, ActionsOnANodeThatIsNotRunningWait) {
  pv::RefPtr<Node> n(Node::create());
  n->runAction(MoveBy::create(0.1, {30, 0}));
  step(10);
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  // The action is kept, not discarded, and the ten frames outside a scene use up none of its time.
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  pv::Director::instance().getRunningScene()->addChild(n.get());
  step(1);
  EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
  n->removeFromParentAndCleanup(false);
  step(10);
  EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
  pv::Director::instance().getRunningScene()->addChild(n.get());
  // A third of the move was done before the detach, so two more frames finish it: 10 + 20 = 30.
  step(2);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);

  // Removal with clean-up stops them for good.
  n->runAction(MoveBy::create(0.1, {30, 0}));
  n->removeFromParent();
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  pv::Director::instance().getRunningScene()->addChild(n.get());
  step(5);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
}

// An endless action on a node with no parent and no other owner would otherwise hold that node for
// good. In the test above a RefPtr owns the node, and there the waiting action lasts.
TEST_F(ActionTest, ANodeOnlyTheManagerHoldsIsFreed) {
  Node* n = Node::create();
  pv::WeakRef<Node> weak(n);
  n->runAction(pv::RepeatForever::create(MoveBy::create(0.1, {1, 0})));
  step(2);
  EXPECT_FALSE(weak.alive());
  EXPECT_EQ(pv::ActionManager::instance().targetCount(), 0u);
}

TEST_F(ActionTest, TagsAndCounts) {
  Node* n = runningNode();
  auto* longMove = MoveBy::create(1, {30, 0});
  longMove->setTag(7);
  n->runAction(longMove);
  auto* shortDelay = DelayTime::create(0.1);
  shortDelay->setTag(8);
  n->runAction(shortDelay);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  EXPECT_EQ(n->getActionByTag(7), longMove);
  EXPECT_EQ(n->getActionByTag(9), nullptr);
  step(3);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(n->getActionByTag(8), nullptr);
  n->stopActionByTag(7);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  // About 3 by now. Stopping leaves the node where it is; it neither finishes the move nor undoes
  // it.
  float x = n->getPositionX();
  step(3);
  EXPECT_FLOAT_EQ(n->getPositionX(), x);

  auto* again = MoveBy::create(1, {30, 0});
  n->runAction(again);
  Node* other = runningNode();
  // Stopping goes by owner as well as by action: through a node that does not run it, the request
  // has no effect.
  other->stopAction(again);  // not its action
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  n->stopAction(again);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}
