// Level 9 in process: its gates open one at a time, in the order of play, and a
// tap at the centre of each target does its step; what the trace cannot show is
// checked on the nodes: the cheese's progress on the bread, the till's hand (its
// opacity, never its visibility) and the bill on the display.
#include <gtest/gtest.h>

#include "engine/scene/find.h"
#include "levels/snacks/snacks_level.h"
#include "tests/levelframe/frame_fixture.h"

namespace {

class Level9Gates : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    pv::Scene* scene = GamePlaySceneSixth::createScene();
    pv::Director::instance().runWithScene(scene);
    level_ = static_cast<GamePlaySceneSixth*>(scene->getChildren().front());
  }
  pv::Node* at(const std::string& path) const { return pv::findChild(level_->sceneRoot, path); }
  // The cheese grabbed and rubbed to and fro on the bread until `done` or `moves` moves.
  int rubCheese(int moves, const std::function<bool()>& done = [] { return false; }) const {
    auto& d = pv::EventDispatcher::instance();
    pv::Vec2 bread = centre(at("breadJam"));
    d.touchBegan(centre(at("plate/cheese2")));
    int n = 0;
    while (n < moves && !done()) {
      step();
      d.touchMoved(bread + pv::Vec2{n % 2 ? 3.0f : -3.0f, 0});
      ++n;
    }
    step();
    d.touchEnded(bread);
    return n;
  }
  std::vector<std::string> shownDigits() const {
    std::vector<std::string> shown;
    for (const char* d : {"weight5", "weight1", "plus", "weight6", "weight1_0", "one", "one_0", "two"})
      if (at(std::string("part3/") + d)->isVisible()) shown.push_back(d);
    return shown;
  }

  GamePlaySceneSixth* level_ = nullptr;
};

TEST_F(Level9Gates, OneGateAtATimeFromTheKnifeToTheMoney) {
  pv::Node* knife = at("knife");
  pv::Node* bread = at("breadJam");
  pv::Node* cheese = at("plate/cheese2");
  ASSERT_EQ(nextGate(level_), "breadKnifeEnabled");
  tap(centre(knife));

  // The cheese let go after 50 counted moves: the bread keeps them, the cheese goes back.
  ASSERT_EQ(nextGate(level_), "cheeseEnabled");
  const pv::Vec2 cheeseHome = cheese->getPosition();
  ASSERT_EQ(bread->getOpacity(), 0);
  rubCheese(50);
  EXPECT_EQ(bread->getOpacity(), 50);
  EXPECT_FALSE(at("handP")->isVisible());
  stepSeconds(0.6);
  EXPECT_NEAR(cheese->getPositionX(), cheeseHome.x, 7.01) << "back, and shaking sideways";
  EXPECT_NEAR(cheese->getPositionY(), cheeseHome.y, 0.01);
  EXPECT_EQ(level_->openGates(), std::vector<std::string>{"cheeseEnabled"});
  // 200 more moves bring it to 250; the next one ends the rub.
  EXPECT_EQ(rubCheese(400, [&] { return !level_->isOpen("cheeseEnabled"); }), 201);
  EXPECT_EQ(bread->getOpacity(), 255);

  // The same knife, two more steps.
  ASSERT_EQ(nextGate(level_), "tomatoKnifeEnabled");
  tap(centre(knife));
  ASSERT_EQ(nextGate(level_), "pepperEnabled");
  tap(centre(at("pepper")));
  for (const char* gone : {"pepper", "leave0", "leave1", "leave2"}) EXPECT_FALSE(at(gone)->isVisible()) << gone;
  ASSERT_EQ(nextGate(level_), "pepperKnifeEnabled");
  tap(centre(knife));
  ASSERT_EQ(nextGate(level_), "pizzaPlateEnabled");
  tap(centre(at("bg/burgerPlate")));

  ASSERT_EQ(nextGate(level_), "oilBottleEnabled");
  tap(centre(at("part2/bottleOil")));
  pv::Node* sizzle = at("part2/Particle");
  for (int k = 0; k < 6; ++k) {
    ASSERT_EQ(nextGate(level_), gate("meatEnabled", k));
    tap(centre(at("part2/meat" + std::to_string(k))));
    EXPECT_TRUE(sizzle->isVisible()) << "the pan sizzles from the first piece";
  }
  stepSeconds(2.3);
  EXPECT_FALSE(sizzle->isVisible());

  ASSERT_EQ(nextGate(level_), "girlServeEnabled");
  tap(centre(at("bg/burgerPlate")));
  ASSERT_EQ(nextGate(level_), "boyServeEnabled");
  tap(centre(at("friedPlate/0")));
  ASSERT_EQ(nextGate(level_), "girlServe2Enabled");
  tap(centre(at("friedPlate/5")));

  // Each tap types the next part of the bill; the hand goes by its opacity only.
  pv::Node* hand = at("part3/handP");
  const std::vector<std::vector<std::string>> typed = {
      {"weight5"},
      {"weight5", "weight1"},
      {"weight5", "weight1", "plus", "weight6"},
      {"weight5", "weight1", "plus", "weight6", "weight1_0"},
  };
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("key " + std::to_string(k));
    ASSERT_EQ(nextGate(level_), gate("keyEnabled", k));
    EXPECT_EQ(hand->getOpacity(), 255);
    tap(centre(at("part3/keyPad")));
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(shownDigits(), typed[k]);
  }
  ASSERT_EQ(nextGate(level_), "cashEnabled");
  EXPECT_EQ(shownDigits().size(), 8u) << "the sum is up";
  EXPECT_EQ(hand->getOpacity(), 255);
  tap(centre(at("part3/rect")));
  EXPECT_EQ(hand->getOpacity(), 0);

  stepSeconds(4.1);
  EXPECT_TRUE(level_->openGates().empty());
  EXPECT_TRUE(showsPopup(level_));
}

}  // namespace
