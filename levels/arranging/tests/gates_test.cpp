// Level 8 in process: the two loads open together and are placed in any order,
// the customer's four one at a time; a touch over several goods in her hand takes
// the one the table tests first; a good let go goes back into her hand; the
// hidden camera's place takes a photo and shows the camera from then on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/find.h"
#include "levels/arranging/arranging_level.h"
#include "menus/level_up.h"
#include "tests/levelframe/frame_fixture.h"

namespace {

using Names = std::vector<std::string>;

// The handlers' order of the shelf rows.
const int kTableOrder[] = {0, 1, 2, 3, 5, 7, 8, 4, 6, 9, 10};

std::string item(int k) { return gate("itemEnabled", k); }

class Level8Gates : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    pv::Scene* scene = GamePlaySceneFifth::createScene();
    pv::Director::instance().runWithScene(scene);
    level_ = static_cast<GamePlaySceneFifth*>(scene->getChildren().front());
    stepSeconds(3.1);  // the interstitial card holds the touches until then
  }

  pv::Node* at(const std::string& path) const { return pv::findChild(level_->sceneRoot, path); }
  pv::Node* place(int k) const { return at(std::to_string(k)); }
  pv::Node* loose(int k) const { return at(std::to_string(k) + "InPlate"); }
  pv::Node* held(int k) const {
    return at("girl/mainBone/rightShoulderBone/rightArmBone/rightHandBone/" + std::to_string(k));
  }
  pv::Node* target(int k) const { return k == 0 ? at("rect") : loose(k); }

  static bool inside(pv::Node* n, pv::Vec2 world) {
    pv::Vec2 p = n->convertToNodeSpace(world);
    return p.x >= 0 && p.y >= 0 && p.x <= n->getContentSize().width && p.y <= n->getContentSize().height;
  }
  // A point on good k in her hand that no other open good covers.
  pv::Vec2 onlyOn(int k) const {
    pv::Node* t = target(k);
    pv::Rect box = t->getNodeToWorldTransform().apply(pv::Rect({0, 0}, t->getContentSize()));
    for (float y = box.getMinY() + 2; y < box.getMaxY(); y += 2)
      for (float x = box.getMinX() + 2; x < box.getMaxX(); x += 2) {
        bool alone = true;
        for (int j : kTableOrder)
          if (j != k && level_->isOpen(item(j)) && inside(target(j), {x, y})) alone = false;
        if (alone) return {x, y};
      }
    ADD_FAILURE() << "good " << k << " is covered all over";
    return centre(target(k));
  }

  static void down(pv::Vec2 p) { pv::EventDispatcher::instance().touchBegan(p); }
  static void up(pv::Vec2 p) { pv::EventDispatcher::instance().touchEnded(p); }
  // Puts good k on the shelf from a point that only it covers.
  void shelve(int k) {
    SCOPED_TRACE("good " + std::to_string(k));
    drag(onlyOn(k), centre(place(k)));
    EXPECT_FALSE(level_->isOpen(item(k)));
    EXPECT_TRUE(place(k)->isVisible());
    EXPECT_FALSE(loose(k)->isVisible());
    EXPECT_FALSE(held(k)->isVisible());
  }

  GamePlaySceneFifth* level_ = nullptr;
};

TEST_F(Level8Gates, TheLoadsOpenTogetherAndAreShelvedInAnyOrderThenTheCustomerTakesFour) {
  EXPECT_EQ(level_->openGates(), Names{item(0)});
  drag(centre(at("rect")), centre(place(0)));
  EXPECT_EQ(level_->openGates(), (Names{item(1), item(2), item(3), item(5), item(7), item(8)}));

  for (int k : {8, 3, 7, 1, 5}) shelve(k);
  EXPECT_EQ(level_->openGates(), Names{item(2)}) << "the second load waits for the last of the first";
  shelve(2);
  EXPECT_EQ(level_->openGates(), (Names{item(10), item(4), item(6), item(9)})) << "at once, as she walks off";
  for (int k : {4, 6, 9, 10}) EXPECT_FALSE(held(k)->isVisible());

  // She is not back yet, and the honey can already be taken; the tea is in the
  // finger when she comes back.
  shelve(4);
  down(onlyOn(6));
  stepSeconds(1.7);
  for (int k : {9, 10}) EXPECT_TRUE(held(k)->isVisible()) << "she is back with good " << k;
  EXPECT_FALSE(held(4)->isVisible()) << "the honey is on the shelf, not in her hand";
  EXPECT_FALSE(held(6)->isVisible()) << "the tea is in the finger";
  up(onlyOn(6));
  stepSeconds(0.6);
  EXPECT_TRUE(held(6)->isVisible()) << "let go, the tea is back in her hand";

  for (int k : {10, 9}) shelve(k);
  EXPECT_EQ(level_->openGates(), Names{item(6)});
  shelve(6);
  EXPECT_TRUE(level_->openGates().empty());
  stepSeconds(2.4);
  EXPECT_TRUE(level_->openGates().empty()) << "the customer is still coming in";
  stepSeconds(0.4);

  pv::Node* rect2 = at("rect2");
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("the customer's good " + std::to_string(k));
    EXPECT_EQ(level_->openGates(), Names{gate("customerItemEnabled", k)});
    pv::Node* given = at("customer/MainCenterBone/leftUpperBone/leftCenterBone/leftDownBone/" + std::to_string(k));
    EXPECT_FALSE(given->isVisible());
    drag(centre(place(k)), centre(rect2));
    EXPECT_FALSE(place(k)->isVisible());
    EXPECT_TRUE(given->isVisible());
    EXPECT_TRUE(level_->openGates().empty());
    stepSeconds(1.05);
  }
  stepSeconds(4.5);
  bool popup = false;
  for (pv::Node* child : level_->getChildren()) popup = popup || dynamic_cast<LevelUp*>(child);
  EXPECT_TRUE(popup);
}

TEST_F(Level8Gates, ATouchTakesTheGoodUnderItAndLetGoItGoesBackToHerHand) {
  // The milk first: let go where it was taken, the pointer shows at once and the
  // milk is back in her hand 0.5 s later.
  pv::Node* handP = at("handP");
  down(centre(at("rect")));
  step();
  EXPECT_FALSE(handP->isVisible());
  EXPECT_TRUE(place(0)->isVisible()) << "its place shows where it goes";
  EXPECT_FALSE(held(0)->isVisible());
  up(centre(at("rect")));
  EXPECT_TRUE(handP->isVisible());
  EXPECT_FALSE(place(0)->isVisible());
  stepSeconds(0.6);
  EXPECT_TRUE(held(0)->isVisible());
  EXPECT_FALSE(loose(0)->isVisible());
  EXPECT_EQ(level_->openGates(), Names{item(0)});
  drag(centre(at("rect")), centre(place(0)));

  // The goods of a load lie a finger apart: the oil's middle takes the oil alone.
  const pv::Vec2 oil = centre(loose(8));
  ASSERT_FALSE(inside(loose(2), oil));
  const pv::Vec2 home = loose(8)->getPosition();
  down(oil);
  step();
  EXPECT_TRUE(place(8)->isVisible());
  EXPECT_TRUE(loose(8)->isVisible());
  EXPECT_FALSE(held(8)->isVisible());
  EXPECT_FALSE(place(2)->isVisible());
  EXPECT_TRUE(held(2)->isVisible());
  up(oil);
  EXPECT_FALSE(place(8)->isVisible());
  EXPECT_FALSE(handP->isVisible()) << "the pointer is the milk's alone";
  stepSeconds(0.6);
  EXPECT_TRUE(held(8)->isVisible());
  EXPECT_FALSE(loose(8)->isVisible());
  EXPECT_EQ(loose(8)->getPosition(), home);
  EXPECT_TRUE(level_->isOpen(item(2)) && level_->isOpen(item(8)));
}

TEST_F(Level8Gates, TheHiddenCamerasPlaceTakesAPhotoAndTheCameraShowsFromThen) {
  pv::Director::instance().setFrameSize({960, 640});
  std::unique_ptr<pv::SdlRenderer> renderer = pv::SdlRenderer::createOffscreen(960, 640);
  ASSERT_TRUE(renderer);
  stepSeconds(4);  // past the interstitial card, which would be in the picture
  ASSERT_NE(level_->captureButton, nullptr);
  EXPECT_FALSE(level_->captureButton->isVisible());
  clearEvents();

  EXPECT_TRUE(tap({920, 220}));
  EXPECT_FALSE(level_->isSceneTouchEnable()) << "held until the picture is taken";
  EXPECT_EQ(where("effect", "file", "sounds/camera.mp3").size(), 1u);
  renderer->renderFrame();
  auto captures = of("capture");
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_EQ(captures[0]["ok"], "true");
  EXPECT_TRUE(level_->isSceneTouchEnable());
  EXPECT_TRUE(level_->captureButton->isVisible());
  EXPECT_EQ(level_->openGates(), Names{item(0)}) << "the level goes on where it was";

  stepSeconds(2.5);  // the print has dropped out of view
  EXPECT_TRUE(tap(centre(level_->captureButton)));
  renderer->renderFrame();
  EXPECT_EQ(of("capture").size(), 2u);
  renderer.reset();
  pv::Director::instance().setFrameSize({1280, 720});
}

}  // namespace
