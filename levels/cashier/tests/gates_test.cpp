// Level 7 in process: its gates open one at a time, in the order of play and each
// with its hint, from the first request to the popup, so a touch never finds two
// tasks to do; a packet let go away from the cashier waits at home with its hint.
#include <gtest/gtest.h>

#include "engine/scene/find.h"
#include "levels/cashier/cashier_level.h"
#include "tests/levelframe/frame_fixture.h"

namespace {

class Level7Gates : public frametest::FrameTest {
 protected:
  GamePlaySceneFourth* start() {
    pv::Scene* scene = GamePlaySceneFourth::createScene();
    pv::Director::instance().runWithScene(scene);
    return static_cast<GamePlaySceneFourth*>(scene->getChildren().front());
  }
};

TEST_F(Level7Gates, OneGateAtATimeFromTheFirstRequestToThePopup) {
  GamePlaySceneFourth* level = start();
  auto at = [&](const std::string& path) { return pv::findChild(level->sceneRoot, path); };
  const char* pieces[] = {"bananaPiecePlaced", "applePiecePlaced", "grapePiecePlaced", "shahtootPiecePlaced",
                          "strawberryPiecePlaced", "tomatoPiecePlaced", "benganPlaced", "matterPlaced"};
  pv::Node* rect = at("rect");
  for (int k = 0; k < 8; ++k) {
    ASSERT_EQ(nextGate(level, 13), gate("itemEnabled", k));
    drag(centre(at(std::string("bg/") + pieces[k])), centre(rect));
    EXPECT_TRUE(level->openGates().empty()) << "item " << k << " is in the trolley";
  }

  pv::Node* checker = at("part2/tagChecker");
  pv::Node* tag = at("part2/tag0");
  pv::Node* packet = at("part2/packet0");
  pv::Node* girl = at("part2/girl");
  pv::Node* handP = at("part2/handP");
  pv::Node* handP1 = at("part2/handP1");
  const pv::Vec2 home = packet->getPosition();
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE("packet " + std::to_string(c));
    ASSERT_EQ(nextGate(level, 8), gate("checkerEnabled", c));
    EXPECT_TRUE(handP->isVisible()) << "the hand shows the checker";
    tap(centre(checker));
    EXPECT_FALSE(handP->isVisible());
    ASSERT_EQ(nextGate(level, 8), gate("tagEnabled", c));
    tap(centre(tag));
    ASSERT_EQ(nextGate(level, 8), gate("packetEnabled", c));
    EXPECT_TRUE(handP1->isVisible()) << "the hand shows the way to the cashier";
    if (c == 0) {
      drag(centre(packet), {300, 420});
      EXPECT_TRUE(handP1->isVisible()) << "let go away from the cashier, the hint is back";
      stepSeconds(0.6);
      EXPECT_NEAR(packet->getPositionX(), home.x, 0.01);
      EXPECT_NEAR(packet->getPositionY(), home.y, 0.01);
      EXPECT_EQ(level->openGates(), std::vector<std::string>{gate("packetEnabled", 0)}) << "and it can be grabbed again";
    }
    drag(centre(packet), centre(girl));
    EXPECT_FALSE(handP1->isVisible());
    ASSERT_EQ(nextGate(level, 8), gate("weighEnabled", c));
    tap(centre(packet));
  }

  stepSeconds(6.6);
  EXPECT_TRUE(level->openGates().empty());
  EXPECT_TRUE(showsPopup(level));
}

}  // namespace
