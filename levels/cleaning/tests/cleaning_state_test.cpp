// Level 5 played in process, looking at the level itself rather than the trace:
// which gates are open while it waits, the dirt's opacity as it is rubbed, the
// machine's own dust, where the tools go home to and what the bin's lid does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/find.h"
#include "levels/cleaning/cleaning_level.h"
#include "tests/levelframe/frame_fixture.h"

namespace {

class Level5State : public frametest::FrameTest {
 protected:
  void start() {
    pv::Scene* scene = GamePlaySceneSecond::createScene();
    pv::Director::instance().runWithScene(scene);
    level_ = static_cast<GamePlaySceneSecond*>(scene->getChildren().front());
  }
  pv::Node* at(const std::string& path) const { return pv::findChild(level_->sceneRoot, path); }
  pv::Vec2 centreOf(const std::string& path) const { return centre(at(path)); }

  // Steps until `gate` opens; it must then be the only open gate.
  void waitFor(const std::string& gate) {
    for (int i = 0; i < 30 * 12 && !level_->isOpen(gate); ++i) step();
    ASSERT_EQ(level_->openGates(), std::vector<std::string>{gate});
  }
  // While a task's chain runs, nothing else can be done.
  void expectNothingOpen() const { EXPECT_TRUE(level_->openGates().empty()) << level_->openGates().front(); }

  void down(pv::Vec2 p) { pv::EventDispatcher::instance().touchBegan(p); }
  void move(pv::Vec2 p) {
    pv::EventDispatcher::instance().touchMoved(p);
    step();
  }
  void up(pv::Vec2 p) { pv::EventDispatcher::instance().touchEnded(p); }

  // Rubs from `grab` over the centre of `dirt` until `gate` closes; the counted moves.
  int rubUntilDone(const std::string& grab, const std::string& dirt, const std::string& gate) {
    pv::Vec2 over = centreOf(dirt);
    down(centreOf(grab));
    int moves = 0;
    while (level_->isOpen(gate) && moves < 1000) move({over.x + (moves++ % 2) * 4, over.y});
    up(over);
    return moves;
  }

  GamePlaySceneSecond* level_ = nullptr;
};

TEST_F(Level5State, OneGateAtATimeAndTheArtFollowsTheTasks) {
  start();
  waitFor("doorEnabled");
  tap(centreOf("door"));
  expectNothingOpen();

  // The vacuum counts down from whatever opacity the art gives the floor.
  waitFor("machineEnabled");
  pv::Node* machine = at("dustRemoverMachine");
  pv::Node* inside = at("dustRemoverMachine/dust");
  pv::Node* floor = at("rect");
  const pv::Vec2 machineHome = machine->getPosition();
  for (const char* d : {"rect", "dust0", "dust1", "dust2"}) at(d)->setOpacity(60);
  down(centreOf("machineRect"));
  move(centreOf("rect"));
  EXPECT_TRUE(inside->isVisible()) << "sucking";
  EXPECT_EQ(floor->getOpacity(), 59);
  move({700, 450});
  EXPECT_FALSE(inside->isVisible()) << "away from the dust";
  EXPECT_EQ(floor->getOpacity(), 59);
  EXPECT_NEAR(machine->getPositionX(), 700, 0.01) << "the machine follows the finger";
  up({700, 450});
  EXPECT_TRUE(level_->isOpen("machineEnabled")) << "let go, it is tried again";
  stepSeconds(1.1);
  EXPECT_NEAR(machine->getPositionX(), machineHome.x, 0.01);
  EXPECT_TRUE(at("handPDust")->isVisible());
  // 60 down to 20 takes 40 counted moves; the one after them ends it, the first counted already above.
  EXPECT_EQ(rubUntilDone("machineRect", "rect", "machineEnabled"), 40);
  EXPECT_EQ(floor->getOpacity(), 20) << "the floor keeps its last opacity";
  for (const char* d : {"dust0", "dust1", "dust2", "handPDust"}) EXPECT_EQ(at(d)->getOpacity(), 0) << d;
  EXPECT_FALSE(inside->isVisible());
  expectNothingOpen();
  stepSeconds(1.1);
  EXPECT_NEAR(machine->getPositionX(), machineHome.x, 0.01);
  EXPECT_NEAR(machine->getPositionY(), machineHome.y, 0.01);

  waitFor("dustBinEnabled");
  tap(centreOf("machineRect"));
  expectNothingOpen();

  pv::Node* lid = at("bg/basketLid");
  auto* handFruit = dynamic_cast<pv::Sprite*>(level_->handFruit);
  ASSERT_NE(handFruit, nullptr);
  const char* fruits[5] = {"apple", "strawberry", "shahtoot", "tomato", "guva"};
  const char* inHand[5] = {"fruits/apple.png", "fruits/strawberry.png", "fruits/shahtoot.png", "fruits/tomato.png",
                           "fruits/guva.png"};
  for (int f = 0; f < 5; ++f) {
    SCOPED_TRACE(fruits[f]);
    const std::string n = std::to_string(f);
    waitFor("fruitPickEnabled[" + n + "]");
    EXPECT_EQ(handFruit->getFileName(), inHand[f]);
    tap(centreOf(std::string("bg/") + fruits[f] + "Spoil"));
    expectNothingOpen();
    waitFor("fruitDropEnabled[" + n + "]");
    EXPECT_TRUE(handFruit->isVisible());
    EXPECT_FALSE(at(std::string("bg/") + fruits[f] + "Spoil")->isVisible());
    pv::Node* copy = at(std::string(fruits[f]) + "SpoilW");
    if (f == 0) {
      // Let go in the air: back in her hand, the lid shut, the task still open.
      const pv::Vec2 copyHome = copy->getPosition();
      down(centreOf("fruitRect"));
      move({480, 500});
      up({480, 500});
      stepSeconds(0.3);
      EXPECT_TRUE(handFruit->isVisible());
      EXPECT_FALSE(copy->isVisible());
      EXPECT_NEAR(lid->getRotation(), 0, 0.01);
      EXPECT_NEAR(copy->getPositionX(), copyHome.x, 0.01) << "the copy waits in her hand for the next grab";
      ASSERT_EQ(level_->openGates(), std::vector<std::string>{"fruitDropEnabled[0]"});
    }
    down(centreOf("fruitRect"));
    stepSeconds(0.3);
    EXPECT_NEAR(lid->getRotation(), -40, 0.01) << "the lid opens";
    EXPECT_FALSE(handFruit->isVisible());
    move(centreOf("bg/basketLower"));
    up(centreOf("bg/basketLower"));
    expectNothingOpen();
    stepSeconds(1);
    EXPECT_NEAR(lid->getRotation(), 0, 0.01) << "and shuts after the drop";
    EXPECT_NEAR(copy->getScale(), 0, 1e-4) << "gone into the bin";
  }

  waitFor("spongeDipEnabled");
  tap(centreOf("sponge"));
  waitFor("scrubEnabled");
  EXPECT_EQ(rubUntilDone("sponge", "bg/water1", "scrubEnabled"), 236);
  for (const char* w : {"bg/water0", "bg/water1"}) EXPECT_EQ(at(w)->getOpacity(), 0) << w;
  stepSeconds(1.1);
  EXPECT_NEAR(at("sponge")->getPositionY(), -158.51, 0.01) << "below the screen, where the art puts it";

  waitFor("cabinetEnabled");
  tap(centreOf("bg/cabniet0"));
  waitFor("germSprayEnabled");
  tap(centreOf("part2/spray"));
  waitFor("binScrubEnabled");
  pv::Node* binHand = at("part2/handPBin");
  down(centreOf("part2/sponge"));
  EXPECT_EQ(binHand->getOpacity(), 255) << "the hand shows the way";
  move(centreOf("part2/germBin0"));
  EXPECT_EQ(binHand->getOpacity(), 0) << "until the sponge is on the germs";
  up(centreOf("part2/germBin0"));
  EXPECT_EQ(rubUntilDone("part2/sponge", "part2/germBin0", "binScrubEnabled"), 235) << "one counted before";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(at("part2/germBin" + std::to_string(i))->getOpacity(), 0);

  stepSeconds(4.9);
  expectNothingOpen();
  EXPECT_TRUE(showsPopup(level_));
}

}  // namespace
