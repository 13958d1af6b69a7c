// Level 6 in process, for what the trace does not show: the gates while the level
// waits, where a missed item goes and that it bobs again, and what a held item shows
// (the picking view's hand, the half-transparent place in the cabinet). The level
// is played with the drags of its autoplay playthrough, at their times.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/run/script.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_reader.h"
#include "levels/stocking/stocking_level.h"
#include "tests/levelframe/frame_fixture.h"
#include "tests/support/level_playthrough.h"

namespace {

class Level6InProcess : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    const std::string text = pvtest::playthroughBefore(6, "expect-scene");
    pv::ScriptParseResult parsed = pv::parseScript(text, "level6.txt");
    ASSERT_TRUE(parsed.errors.empty());
    drags_ = parsed.commands;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) lines_.push_back(line);
    pv::Scene* scene = GamePlaySceneThird::createScene();
    pv::Director::instance().runWithScene(scene);
    level_ = static_cast<GamePlaySceneThird*>(scene->getChildren().front());
  }

  // A node of the level's scene, and where the scene file puts it.
  pv::Node* at(const std::string& path) const { return pv::findChild(level_->sceneRoot, path); }
  static pv::Vec2 inSceneFile(const std::string& path) {
    pv::Node* root = pv::SceneReader::createNode("gamePlayScene3.csb");
    pv::Node* n = pv::findChild(root, path);
    return n ? n->getPosition() : pv::Vec2{-1, -1};
  }

  // Steps until the playthrough's next drag is due.
  void waitForNextDrag() {
    ASSERT_LT(next_, drags_.size());
    const pv::ScriptCommand& c = drags_[next_];
    double due = c.timing == pv::ScriptTiming::At ? c.time : lastEnd_ + c.time;
    while (now() + 1e-6 < due) step();
  }
  // The playthrough's drags before the one whose line holds `marker`; then waits for that one.
  void playUntil(const std::string& marker) {
    for (;;) {
      waitForNextDrag();
      if (lines_[drags_[next_].line - 1].find(marker) != std::string::npos) return;
      playNextDrag();
    }
  }
  void playNextDrag() {
    waitForNextDrag();
    const pv::ScriptCommand& c = drags_[next_++];
    drag(point(c.p1), point(c.p2));
  }
  pv::Vec2 point(const pv::ScriptPoint& p) const {
    pv::Vec2 out = p.xy;
    if (p.isPath) {
      EXPECT_TRUE(pv::resolveScriptPoint(p, pv::Director::instance().getRunningScene(), &out)) << p.path;
    }
    return out;
  }

  // A finger as the script runner moves it: ten moves over 0.5 s, the release a frame later.
  void drag(pv::Vec2 from, pv::Vec2 to) {
    down(from);
    const double t0 = now();
    for (int i = 1; i <= 10; ++i) {
      while (now() + 1e-6 < t0 + 0.05 * i) step();
      move(from + (to - from) * (i / 10.0f));
    }
    step();
    up();
  }
  void down(pv::Vec2 p) {
    last_ = p;
    pv::EventDispatcher::instance().touchBegan(p);
  }
  void move(pv::Vec2 p) {
    last_ = p;
    pv::EventDispatcher::instance().touchMoved(p);
  }
  void up() {
    pv::EventDispatcher::instance().touchEnded(last_);
    lastEnd_ = now();
  }

  // Whether a node moves by itself over `seconds` (a hint bob).
  bool bobs(pv::Node* n, double seconds = 0.3) {
    pv::Vec2 start = n->getPosition();
    bool moved = false;
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      step();
      moved = moved || (n->getPosition() - start).length() > 0.5f;
    }
    return moved;
  }

  GamePlaySceneThird* level_ = nullptr;
  std::vector<pv::ScriptCommand> drags_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
  double lastEnd_ = 0;
  pv::Vec2 last_;
};

void expectNear(pv::Vec2 a, pv::Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.01) << what;
  EXPECT_NEAR(a.y, b.y, 0.01) << what;
}

TEST_F(Level6InProcess, ExactlyTheItemsGateIsOpenWhileTheLevelWaitsAndNoneWhileAChainRuns) {
  std::vector<std::string> turns;
  for (int i = 0; i < 3; ++i) turns.push_back("spoiledEnabled[" + std::to_string(i) + "]");
  for (int i = 0; i < 6; ++i) turns.push_back("pickEnabled[" + std::to_string(i) + "]");
  for (int i = 0; i < 12; ++i) turns.push_back("shelfEnabled[" + std::to_string(i) + "]");
  ASSERT_EQ(drags_.size(), turns.size());
  stepSeconds(2.9);
  EXPECT_TRUE(level_->openGates().empty()) << "the opening";
  for (const std::string& gate : turns) {
    waitForNextDrag();
    EXPECT_EQ(level_->openGates(), std::vector<std::string>{gate});
    playNextDrag();
    EXPECT_TRUE(level_->openGates().empty()) << "after " << gate << " landed";
  }
  stepSeconds(6);
  EXPECT_TRUE(level_->openGates().empty());
  EXPECT_EQ(where("texture", "node", "levelNo").size(), 1u) << "the popup is up";
}

TEST_F(Level6InProcess, AHeldFruitStopsBobbingAndAMissSendsItHomeToBobAgain) {
  waitForNextDrag();
  pv::Node* fruit = at("bg/strawberrySpoil");
  pv::Node* hand = at("handPf0");
  const pv::Vec2 home = inSceneFile("bg/strawberrySpoil");
  ASSERT_TRUE(fruit && hand);
  EXPECT_TRUE(hand->isVisible());
  EXPECT_TRUE(bobs(fruit));

  down(centre(fruit));
  EXPECT_FALSE(bobs(fruit)) << "held";
  EXPECT_FALSE(hand->isVisible());
  move({700, 330});
  step();
  up();
  stepSeconds(0.5);
  expectNear(fruit->getPosition(), home, "home after 0.5 s");
  EXPECT_TRUE(bobs(fruit)) << "bobbing again";
  EXPECT_TRUE(hand->isVisible()) << "the hand points at it again";
}

TEST_F(Level6InProcess, ThePickingHandPointsOnlyWhileAnItemIsHeldOrWaiting) {
  playUntil("# 5.");  // the oranges wait
  pv::Node* oranges = at("part2/bg/orange0");
  pv::Node* hand = at("part2/handP");
  const pv::Vec2 home = inSceneFile("part2/bg/orange0");
  ASSERT_TRUE(oranges && hand);
  EXPECT_TRUE(hand->isVisible()) << "the oranges' loop shows the way";

  down(centre(oranges));
  step();
  EXPECT_TRUE(hand->isVisible()) << "held";
  move({300, 200});
  step();
  up();
  EXPECT_FALSE(hand->isVisible()) << "let go";
  stepSeconds(0.4);
  EXPECT_FALSE(hand->isVisible()) << "before the loop comes back";
  stepSeconds(0.2);
  expectNear(oranges->getPosition(), home, "home");
  EXPECT_TRUE(hand->isVisible()) << "the loop again";

  drag(centre(oranges), centre(at("part2/rect")));
  EXPECT_FALSE(hand->isVisible());
  EXPECT_FALSE(oranges->isVisible()) << "in the trolley";
}

TEST_F(Level6InProcess, APlaceShowsHalfTransparentOnlyWhileItsItemIsHeld) {
  playUntil("@bg/beanPlacedW");
  pv::Node* beans = at("bg/beanPlacedW");
  pv::Node* place = at("bg/beanPlaced");
  const pv::Vec2 home = inSceneFile("bg/beanPlacedW");
  ASSERT_TRUE(beans && place);
  // They rise 200 pixels to the right of where the scene file has them, and a miss
  // sends them back there, where they were taken from.
  EXPECT_NEAR(beans->getPosition().x - home.x, 200, 0.01) << "risen";
  EXPECT_NEAR(beans->getPosition().y, home.y, 7.01) << "risen, and bobbing";
  EXPECT_FALSE(place->isVisible());

  down(centre(beans));
  EXPECT_TRUE(place->isVisible());
  EXPECT_EQ(place->getOpacity(), 150);
  EXPECT_FALSE(bobs(beans)) << "held";
  move({760, 560});
  step();
  up();
  EXPECT_FALSE(place->isVisible()) << "let go";
  stepSeconds(0.5);
  expectNear(beans->getPosition(), home + pv::Vec2{200, 0}, "back where they rose to");
  EXPECT_TRUE(bobs(beans)) << "bobbing again";

  drag(centre(beans), centre(place));
  EXPECT_FALSE(beans->isVisible());
  EXPECT_TRUE(place->isVisible());
  EXPECT_EQ(place->getOpacity(), 255);
  EXPECT_LT(place->getRotation(), 360) << "turning";
  stepSeconds(0.5);
  EXPECT_NEAR(place->getRotation(), 360, 0.01) << "one turn in 0.5 s";
}

}  // namespace
