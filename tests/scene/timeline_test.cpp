// Timeline playback: interpolation, looping, pauses, call-backs and binding.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/actions.h"
#include "engine/scene/find.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

using pv::findChild;
using pv::Node;
using pv::RefPtr;
using pv::Timeline;

constexpr double kFrame = 1.0 / 30;  // one game frame: two timeline frames

// Runs the tree.csb timeline on the tree.csb nodes and advances it by hand, so a test decides
// exactly which frame it looks at.
class TimelineTest : public SceneTest {
 protected:
  void SetUp() override {
    // Comes first because it sets the asset root from which both files below are loaded.
    SceneTest::SetUp();
    root = pv::SceneReader::createNode("tree.csb");
    tl = pv::SceneReader::createTimeline("tree.csb");
    // Running the action is what binds the tracks to the nodes under root. Before this, choosing a
    // frame changes no node.
    root->runAction(tl.get());
    clock = findChild(root.get(), "clock");
    ASSERT_NE(clock, nullptr);
  }
  void TearDown() override {
    root->stopAllActions();
    SceneTest::TearDown();
  }
  // Bypasses the director and moves the timeline 2 * n frames while it plays: steps(3) from frame
  // 0 lands on 6.
  void steps(int n) {
    for (int i = 0; i < n; ++i) tl->step(kFrame);
  }
  RefPtr<Node> root;
  RefPtr<Timeline> tl;
  // Borrowed from the tree under root, so it is valid only while the node stays there.
  Node* clock = nullptr;
};

// The clock's keys lie at frames 0 and 10, so frame 4 is 0.4 of the way: linear position gives 100
// * 0.4 = 40 and 50 * 0.4 = 20.
TEST_F(TimelineTest, InterpolatesLinearEasedAndConstantSegments) {
  ASSERT_TRUE(tl->play("move", false));
  EXPECT_EQ(tl->getCurrentFrame(), 0);
  EXPECT_EQ(clock->getPosition(), (pv::Vec2{0, 0}));  // the first frame shows at once

  steps(2);  // frame 4
  EXPECT_EQ(tl->getCurrentFrame(), 4);
  EXPECT_FLOAT_EQ(clock->getPositionX(), 40);
  EXPECT_FLOAT_EQ(clock->getPositionY(), 20);
  EXPECT_NEAR(clock->getRotation(), 16, 1e-4);  // quadIn: 100 * 0.4^2
  EXPECT_EQ(clock->getOpacity(), 255);           // constant holds until the next key

  steps(1);  // frame 6
  // The same quadIn curve at 0.6: 100 * 0.6^2 = 36.
  EXPECT_NEAR(clock->getRotation(), 36, 1e-4);
  EXPECT_FALSE(findChild(root.get(), "gridBtn/btn0")->isVisible());

  // On the key itself every track shows the exact key value, and the constant opacity finally
  // jumps from 255 to 0.
  steps(2);  // frame 10
  EXPECT_EQ(clock->getPosition(), (pv::Vec2{100, 50}));
  EXPECT_FLOAT_EQ(clock->getRotation(), 100);
  EXPECT_EQ(clock->getOpacity(), 0);
}

TEST_F(TimelineTest, EasesHaveTheirShapes) {
  using E = pv::TimelineEase;
  // Every curve must begin at 0 and end at 1, or a node would jump when one segment hands over to
  // the next.
  for (E e : {E::Linear, E::QuadIn, E::QuadOut, E::QuadInOut, E::SineInOut, E::CubicIn, E::CubicInOut, E::BackOut}) {
    EXPECT_NEAR(pv::applyTimelineEase(e, 0), 0, 1e-9);
    EXPECT_NEAR(pv::applyTimelineEase(e, 1), 1, 1e-9);
  }
  EXPECT_NEAR(pv::applyTimelineEase(E::QuadOut, 0.5), 0.75, 1e-9);
  // The in-out curves are checked in their first half: 2 * 0.25^2 = 0.125 here, and 4 * 0.25^3 =
  // 0.0625 for the cubic one.
  EXPECT_NEAR(pv::applyTimelineEase(E::QuadInOut, 0.25), 0.125, 1e-9);
  EXPECT_NEAR(pv::applyTimelineEase(E::SineInOut, 0.5), 0.5, 1e-9);
  EXPECT_NEAR(pv::applyTimelineEase(E::CubicInOut, 0.25), 0.0625, 1e-9);
  EXPECT_GT(pv::applyTimelineEase(E::BackOut, 0.7), 1.0);  // overshoots before settling
  ASSERT_NE(pv::timelineEaseByName("sineInOut"), nullptr);
  EXPECT_EQ(*pv::timelineEaseByName("sineInOut"), E::SineInOut);
  // An unknown name gives null, not a default ease, so callers have to test the pointer before
  // using it.
  EXPECT_EQ(pv::timelineEaseByName("wobble"), nullptr);
}

TEST_F(TimelineTest, PlayOnceStopsOnTheLastFrameAndCallsBackOnce) {
  int calls = 0;
  tl->setLastFrameCallFunc([&] { ++calls; });
  tl->play("move", false);
  // "move" covers frames 0 to 20, so nine steps stop one short of the end.
  steps(9);  // frame 18
  EXPECT_TRUE(tl->isPlaying());
  EXPECT_EQ(calls, 0);
  steps(1);  // frame 20, the end
  EXPECT_EQ(tl->getCurrentFrame(), 20);
  EXPECT_FALSE(tl->isPlaying());
  EXPECT_EQ(calls, 1);
  // Stepping a finished timeline neither moves the frame nor fires the call-back again.
  steps(5);
  EXPECT_EQ(tl->getCurrentFrame(), 20);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimelineTest, LoopingWrapsToTheStartAndCallsBackEachRound) {
  Node* btn1 = findChild(root.get(), "gridBtn/btn1");
  int calls = 0;
  tl->setLastFrameCallFunc([&] { ++calls; });
  tl->play("spin", true);
  EXPECT_FLOAT_EQ(btn1->getScaleX(), 1);
  // "spin" runs from 30 to 40, so frame 38 is 0.8 of the way through and x has gone from 1 to 1.8.
  steps(4);  // frame 38
  EXPECT_NEAR(btn1->getScaleX(), 1.8, 1e-5);
  EXPECT_NEAR(btn1->getScaleY(), 2.6, 1e-5);
  steps(1);  // frame 40 → back to 30
  // Reaching the end frame counts as being back at the start: the step that hits 40 already shows
  // the values of 30.
  EXPECT_EQ(tl->getCurrentFrame(), 30);
  EXPECT_FLOAT_EQ(btn1->getScaleX(), 1);
  EXPECT_TRUE(tl->isPlaying());
  EXPECT_EQ(calls, 1);
  // A round is five steps, so fifteen bring the count from 1 to 4 and end on the start frame
  // again.
  steps(15);  // three more rounds
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(tl->getCurrentFrame(), 30);
}

TEST_F(TimelineTest, TracesEveryPlayAndPauseAndRefusesUnknownAnimations) {
  tl->play("spin", true);
  // The trace carries the requested frame, even though 990 lies far beyond the timeline's duration
  // of 50. The later pause() reports 0, where "move" had just begun.
  tl->gotoFrameAndPause(990);
  tl->play("move", false);
  tl->pause();
  auto anims = of("anim");
  ASSERT_EQ(anims.size(), 2u);
  EXPECT_EQ(anims[0].str("timeline"), "tree.csb");
  EXPECT_EQ(anims[0].str("name"), "spin");
  EXPECT_EQ(anims[0].str("loop"), "true");
  EXPECT_EQ(anims[1].str("name"), "move");
  EXPECT_EQ(anims[1].str("loop"), "false");
  auto pauses = of("anim_pause");
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(pauses[0].str("timeline"), "tree.csb");
  EXPECT_EQ(pauses[0].str("frame"), "990");
  EXPECT_EQ(pauses[1].str("frame"), "0");

  // Two steps from 30 put "spin" at 34. The refused play below must leave that frame and the
  // playing state untouched.
  tl->play("spin", true);
  steps(2);
  events.clear();
  EXPECT_FALSE(tl->play("clockaAnim", true));
  EXPECT_EQ(missing(), (std::vector<std::string>{"animation:clockaAnim"}));
  EXPECT_TRUE(of("anim").empty());
  // What was playing goes on.
  EXPECT_TRUE(tl->isPlaying());
  EXPECT_EQ(tl->getCurrentFrame(), 34);
  EXPECT_TRUE(tl->isAnimationInfoExists("spin"));
  EXPECT_FALSE(tl->isAnimationInfoExists("clockaAnim"));
}

TEST_F(TimelineTest, PausedFrameShowsItsValuesAndHolds) {
  tl->gotoFrameAndPause(5);
  EXPECT_FALSE(tl->isPlaying());
  // Frame 5 is halfway between the keys at 0 and 10, hence half of (100, 50).
  EXPECT_EQ(clock->getPosition(), (pv::Vec2{50, 25}));
  steps(10);
  EXPECT_EQ(tl->getCurrentFrame(), 5);
  EXPECT_EQ(clock->getPosition(), (pv::Vec2{50, 25}));
  // Backwards after playing forwards: the cursor finds its key again.
  tl->play("move", false);
  // Reaches frame 16, past the last position key at 10, so the jump to 2 has to search backwards
  // to the first segment.
  steps(8);
  tl->gotoFrameAndPause(2);
  EXPECT_EQ(clock->getPosition(), (pv::Vec2{20, 10}));
  // Far past every key: the last values hold.
  tl->gotoFrameAndPause(990);
  EXPECT_EQ(clock->getPosition(), (pv::Vec2{100, 50}));
  tl->resume();
  EXPECT_TRUE(tl->isPlaying());
}

// A timeline that is not running yet has no nodes to write to, so it remembers the chosen frame
// and shows it as soon as runAction binds it.
TEST_F(TimelineTest, FrameChosenBeforeRunningIsAppliedWhenBound) {
  RefPtr<Node> other(pv::SceneReader::createNode("tree.csb"));
  RefPtr<Timeline> t2(pv::SceneReader::createTimeline("tree.csb"));
  t2->gotoFrameAndPause(10);
  Node* c = findChild(other.get(), "clock");
  EXPECT_EQ(c->getPosition(), (pv::Vec2{300, 400}));  // not bound yet
  other->runAction(t2.get());
  EXPECT_EQ(c->getPosition(), (pv::Vec2{100, 50}));
  other->stopAllActions();
}

TEST_F(TimelineTest, TracksLeaveNodesAloneOutsideTheirSegments) {
  tl->play("move", false);
  steps(6);  // frame 12, past the clock's last key
  // Once a track has passed its last key it stops writing, so other code may move the node while
  // the animation is still playing. Steps to frame 16 must not pull it back to (100, 50).
  clock->setPosition(7, 8);
  clock->setRotation(3);
  steps(2);
  EXPECT_EQ(clock->getPosition(), (pv::Vec2{7, 8}));
  EXPECT_FLOAT_EQ(clock->getRotation(), 3);
}

TEST_F(TimelineTest, GotoFrameAndPlayRunsToTheEndAndLoopsBackToThatFrame) {
  EXPECT_EQ(tl->getDuration(), 50);
  // Loops unless told otherwise, and the round starts at the given frame, not at 0: 44 + 3 * 2 =
  // 50 wraps to 44.
  tl->gotoFrameAndPlay(44);
  EXPECT_TRUE(tl->isPlaying());
  EXPECT_TRUE(of("anim").empty());  // not a named animation
  steps(3);                         // 50: the end, back to 44
  EXPECT_EQ(tl->getCurrentFrame(), 44);
  tl->gotoFrameAndPlay(44, false);
  // Ten steps would reach 64, but without looping the frame is held at the duration.
  steps(10);
  EXPECT_EQ(tl->getCurrentFrame(), 50);
  EXPECT_FALSE(tl->isPlaying());
}

TEST_F(TimelineTest, PictureTrackSwapsPictureWithoutTextureEvent) {
  auto* table = dynamic_cast<pv::Sprite*>(findChild(root.get(), "table_92"));
  ASSERT_NE(table, nullptr);
  events.clear();  // the tree's own missing picture
  tl->play("flash", false);
  EXPECT_EQ(table->getFileName(), "tableData/1.png");
  // The sprite takes the size of its new picture along with the file name.
  EXPECT_EQ(table->getContentSize(), (pv::Size{220, 110}));
  tl->gotoFrameAndPause(0);
  EXPECT_EQ(table->getFileName(), "tableData/0.png");
  EXPECT_TRUE(of("texture").empty());
  EXPECT_TRUE(missing().empty());
}

// The call-back runs inside step(), so a play() made there must survive the rest of that step.
// "flash" ends within the single step, after which the range has to be that of "spin".
TEST_F(TimelineTest, CallBackMayPlayAnotherAnimationOrStopTheTimeline) {
  tl->setLastFrameCallFunc([&] { tl->play("spin", true); });
  tl->play("flash", false);
  steps(1);
  EXPECT_TRUE(tl->isPlaying());
  EXPECT_EQ(tl->getStartFrame(), 30);
  EXPECT_EQ(tl->getCurrentFrame(), 30);

  // Stopping the node's actions from the call-back drops the timeline mid-step.
  tl->setLastFrameCallFunc([&] { root->stopAllActions(); });
  tl->play("flash", false);
  Timeline* raw = tl.get();
  // With the test's own reference gone, stopAllActions in the call-back gives up the last one
  // while step() is still running. The raw pointer must not be used after that step, so the check
  // below asks root instead.
  tl = RefPtr<Timeline>();  // only the action manager holds it now
  raw->step(kFrame);
  EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelineTest, BindsByNameBelowTheNodeItRunsOn) {
  Node* girl = findChild(root.get(), "sittingGirl");
  Node* levelBlower = findChild(root.get(), "blower");
  Node* headBlower = findChild(girl, "mainBone/headBone/blower");
  RefPtr<Timeline> girlTl(pv::SceneReader::createTimeline("girl.csb"));
  girl->runAction(girlTl.get());
  // A track whose node name is not found is logged once and skipped, and the others still bind.
  EXPECT_EQ(girlTl->boundTrackCount(), 1u);  // "nobody" is not there
  EXPECT_EQ(logsMentioning("nobody"), 1);
  girlTl->play("anim1", true);
  // One long step covers the same ground as two short ones: four timeline frames.
  girlTl->step(kFrame * 2);  // frame 4
  EXPECT_EQ(headBlower->getPosition(), (pv::Vec2{40, 8}));
  EXPECT_EQ(levelBlower->getPosition(), (pv::Vec2{1, 2}));

  // The level timeline's "blower" is the level's own one, nearer the root.
  tl->play("spin", false);
  // Five steps play "spin" to its end, where the final rotation stays on the node.
  steps(5);
  EXPECT_FLOAT_EQ(levelBlower->getRotation(), 90);
  EXPECT_FLOAT_EQ(headBlower->getRotation(), 0);

  // A bound node removed from the tree does not trouble the timeline.
  girl->removeFromParent();
  girlTl->step(kFrame);
  tl->play("spin", false);
  steps(5);
  EXPECT_FLOAT_EQ(levelBlower->getRotation(), 90);
  // The clock pointer may dangle from here on, so nothing below reads it.
  clock->removeFromParent();
  tl->play("move", false);
  steps(3);
}

TEST_F(TimelineTest, DirectorFrameAdvancesTwoTimelineFrames) {
  // Here the director steps the timeline through the action manager. Calling steps() as well would
  // advance it twice.
  runWith(root.get());
  tl->play("move", false);
  pv::Director::instance().stepFrame();
  EXPECT_EQ(tl->getCurrentFrame(), 2);
  for (int i = 0; i < 4; ++i) pv::Director::instance().stepFrame();
  EXPECT_EQ(tl->getCurrentFrame(), 10);
  EXPECT_EQ(clock->getPosition(), (pv::Vec2{100, 50}));
}

// Long tracks: the cursor and the seeks must agree with a straight evaluation.
TEST_F(TimelineTest, LongTrackMatchesDirectEvaluationForwardAndAfterSeeks) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(PV_BINARY_DIR) / "scene_long_track";
  fs::create_directories(dir);
  {
    std::ofstream f(dir / "long.csb");
    // A single node with one position track, keyed at 0, 7, 14 and so on up to 2996. Each y is (k
    // % 13)^2, which rises and falls irregularly, so using a neighbouring segment gives a visibly
    // wrong value.
    f << R"({"root":{"children":[{"name":"n"}]},"timeline":{"animations":[{"name":"all","start":0,"end":3000}],)"
      << R"("tracks":[{"node":"n","property":"position","keys":[)";
    // Keys every 7 frames; x rises with the frame, y is its square, so segments differ.
    for (int k = 0; k <= 3000; k += 7) f << (k ? "," : "") << "{\"frame\":" << k << ",\"value\":[" << k << "," << (k % 13) * (k % 13) << "]}";
    f << "]}]}}";
  }
  useAssetRoot(dir.string());
  RefPtr<Node> r(pv::SceneReader::createNode("long.csb"));
  RefPtr<Timeline> t(pv::SceneReader::createTimeline("long.csb"));
  r->runAction(t.get());
  Node* n = findChild(r.get(), "n");
  // Finds the segment by integer division instead of a cursor. For frame 10, k = 7 and k2 = 14, so
  // y goes from 49 to 1 and is 49 - 48 * 3 / 7, about 28.43. Holds only below the last key at
  // 2996.
  auto expectedY = [](int frame) {
    int k = frame / 7 * 7, k2 = k + 7;
    double a = (k % 13) * (k % 13), b = (k2 % 13) * (k2 % 13);
    return a + (b - a) * (frame - k) / 7.0;
  };
  t->play("all", false);
  // Plays forward to frame 800, crossing over a hundred segments. Since x equals the frame number,
  // an error in it shows directly how far off the cursor is.
  for (int i = 1; i <= 400; ++i) {
    t->step(kFrame);
    ASSERT_FLOAT_EQ(n->getPositionX(), 2.0f * i) << "frame " << 2 * i;
    ASSERT_NEAR(n->getPositionY(), expectedY(2 * i), 1e-3) << "frame " << 2 * i;
  }
  // The seeks alternate between far back and far ahead, and include the very first key and 700,
  // which falls exactly on a key.
  for (int f : {2500, 13, 2990, 0, 1401, 700}) {
    t->gotoFrameAndPause(f);
    ASSERT_FLOAT_EQ(n->getPositionX(), static_cast<float>(f));
    ASSERT_NEAR(n->getPositionY(), expectedY(f), 1e-3);
  }
  r->stopAllActions();
}

}  // namespace
}  // namespace scenetest
