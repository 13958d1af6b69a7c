// The level-complete popup over a plain host layer.
#include <gtest/gtest.h>

#include <set>

#include "keys/keys.h"
#include "app/level_table.h"
#include "frame/level_settings.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_reader.h"
#include "menus/level_up.h"
#include "tests/levelframe/frame_fixture.h"

namespace {

using frametest::FrameTest;

// Checks the popup that ends a level: where its buttons lead, which sounds, animations and star
// particles it starts, and when it hears touches. popupFor builds a fresh scene with a bare host
// layer, adds the popup and, unless told not to, shows it. The tests then tap the popup's nodes
// and read the running scene and the recorded events. Creating and showing are separate steps in
// that order, and some tests stop between them.
class LevelUpTest : public FrameTest {
 protected:
  // A running scene whose layer carries the popup, as a level adds it.
  LevelUp* popupFor(int level, bool show = true) {
    // Ends whatever an earlier call left running, so a test may call this in a loop and get a new
    // scene for each popup.
    pv::Director::instance().end();
    auto* scene = pv::Scene::create();
    host_ = pv::Layer::create();
    scene->addChild(host_);
    pv::Director::instance().runWithScene(scene);
    LevelUp* popup = LevelUp::createLevelUp(nullptr, host_, level);
    host_->addChild(popup, 20);
    if (show) popup->showLevel();
    step();
    return popup;
  }
  pv::Layer* host_ = nullptr;
};

// The class names do not follow the level numbers: refresh on level 9 gives GamePlaySceneSixth,
// and next from there gives GamePlaySceneSeventh.
TEST_F(LevelUpTest, ButtonsSwitchThroughTheLevelTable) {
  struct Case {
    int level;
    const char* button;
    const char* to;
  } cases[] = {
      {9, "next", "GamePlaySceneSeventh"},  {9, "refresh", "GamePlaySceneSixth"},
      {9, "home", "GamePlaySceneSelection"}, {2, "next", "GamePlaySceneMakeUp"},
      {1, "next", "GamePlaySceneSpa"},       {5, "refresh", "GamePlaySceneSecond"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.button);
    LevelUp* popup = popupFor(c.level);
    // Drops what building and showing recorded, so the one selection sound counted below is the
    // tap's.
    clearEvents();
    tap(centre(pv::findChild(popup->popupBackground, c.button)));
    EXPECT_EQ(runningScene(), c.to);
    EXPECT_EQ(where("effect", "file", "sounds/selection.mp3").size(), 1u);
    stepSeconds(0.6);  // through the fade: the old scene goes, nothing of it fires
  }
}

// The popup's next and the level's own next button lead to the same level: the one
// its settings name (level 10's is not level 11).
TEST_F(LevelUpTest, NextLeadsWhereTheLevelSays) {
  // Levels count from 1 but levelAt from 0, so level 1 is levelAt(0). nextLevel is again a level
  // number and goes through levelNumbered.
  for (unsigned n = 1; n <= levelCount(); ++n) {
    SCOPED_TRACE(levelAt(n - 1).className);
    LevelUp* popup = popupFor(static_cast<int>(n));
    tap(centre(popup->nextNode));
    const LevelEntry* next = levelNumbered(static_cast<unsigned>(levelAt(n - 1).settings->nextLevel));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(runningScene(), next->className);
    stepSeconds(0.6);
  }
}

TEST_F(LevelUpTest, AfterAButtonNoOldListenerFires) {
  LevelUp* popup = popupFor(6);
  int hostTouches = 0;
  auto* listener = pv::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](pv::Touch*, pv::Event*) {
    ++hostTouches;
    // Leaves the touch unclaimed: the listener only counts the touches that reach the host.
    return false;
  };
  pv::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, host_);
  tap({10, 10});  // outside the buttons: the click, and the host still hears it
  EXPECT_EQ(hostTouches, 1);
  EXPECT_EQ(where("effect", "file", "sounds/selection.mp3").size(), 1u);
  EXPECT_EQ(runningScene(), "pv::Layer");

  tap(centre(popup->homeNode));
  EXPECT_EQ(hostTouches, 1);
}

// Creating and adding the popup does not make it hear touches; showLevel does, and popupTouchReady
// is read one frame later.
TEST_F(LevelUpTest, DeafUntilShown) {
  LevelUp* popup = popupFor(7, false);
  tap(centre(popup->nextNode));
  EXPECT_TRUE(where("effect", "file", "sounds/selection.mp3").empty());
  EXPECT_EQ(runningScene(), "pv::Layer");
  EXPECT_FALSE(popup->popupTouchReady);
  popup->showLevel();
  step();
  EXPECT_TRUE(popup->popupTouchReady);
}

TEST_F(LevelUpTest, NumberPictureAndEntrance) {
  LevelUp* popup = popupFor(7);
  auto* number = dynamic_cast<pv::Sprite*>(pv::findChild(popup->popupBackground, "levelNo"));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->getFileName(), "levelupNumebrs/7.png");
  EXPECT_EQ(number->getContentSize(), pv::Size(110, 110)) << "the picture is in the pack";
  EXPECT_EQ(where("texture", "file", "levelupNumebrs/7.png").size(), 1u);
  EXPECT_EQ(where("effect", "file", "congratulation.mp3").size(), 1u);
  // "enter", then at once the star animation.
  auto anims = where("anim", "timeline", "levelUpMenu.csb");
  ASSERT_EQ(anims.size(), 2u);
  EXPECT_EQ(anims[0]["name"], "enter");
  EXPECT_EQ(anims[1]["name"], "star" + std::to_string(popup->starRating()));
  // Equal times show that the star animation is asked for without waiting for "enter" to end.
  EXPECT_EQ(anims[0].t, anims[1].t);
  for (auto& a : anims) EXPECT_EQ(a["loop"], "false");
}

TEST_F(LevelUpTest, StarsAreOneOrTwoAndBurstTheirParticles) {
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    // Seeded before the popup exists, because the rating is random; twelve fixed seeds repeat the
    // same run and must bring up both ratings.
    pv::seedRandom(seed);
    LevelUp* popup = popupFor(8);
    step(2);
    int n = popup->starRating();
    seen.insert(n);
    ASSERT_TRUE(n == 1 || n == 2) << n;
    // One star bursts the first particle system, two stars the first and second; the third stays
    // still.
    EXPECT_TRUE(popup->starParticles[0]->isActive());
    EXPECT_EQ(popup->starParticles[1]->isActive(), n == 2);
    EXPECT_FALSE(popup->starParticles[2]->isActive());
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(LevelUpTest, CreatingItReopensTheGate) {
  kv().setBoolForKey(keys::touchState, false);
  popupFor(5, false);
  // False is the answer for an absent key, so this passes only if true was stored.
  EXPECT_TRUE(kv().getBoolForKey(keys::touchState, false));
}

TEST_F(LevelUpTest, RunSceneNumberOnlyForLevels) {
  popupFor(1, false);
  // The numbers just outside the table, and one too big for a signed 32-bit int, which would turn
  // negative if narrowed.
  for (unsigned n : {0u, levelCount() + 1, 4000000000u}) {
    LevelUp::runSceneNumber(n);
    EXPECT_EQ(runningScene(), "pv::Layer") << n;
  }
  LevelUp::runSceneNumber(levelCount());
  EXPECT_EQ(runningScene(), levelAt(levelCount() - 1).className);
}

TEST_F(LevelUpTest, CardHasEveryNamedNodeAndAnimation) {
  pv::Node* root = pv::SceneReader::createNode("levelUpMenu.csb");
  pv::Node* bg = pv::findChild(root, "bg");
  ASSERT_NE(bg, nullptr);
  for (const char* name : {"home", "next", "refresh", "levelNo"}) EXPECT_NE(pv::findChild(bg, name), nullptr) << name;
  for (const char* name : {"particleStar1", "particleStar2", "particleStar3"})
    EXPECT_NE(dynamic_cast<pv::ParticleSystem*>(pv::findChild(bg, name)), nullptr) << name;
  pv::Timeline* tl = pv::SceneReader::createTimeline("levelUpMenu.csb");
  for (const char* anim : {"enter", "star1", "star2"}) EXPECT_TRUE(tl->isAnimationInfoExists(anim)) << anim;
  EXPECT_TRUE(of("missing").empty());
}

}  // namespace
