// The main menu and the level selection, run in-process: the menu's keys, the
// eyes, the busy flags, more games and play; the selection's hand, its gate, one
// level per visit, and its home button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "keys/keys.h"
#include "app/level_table.h"
#include "engine/core/widgets.h"
#include "engine/scene/find.h"
#include "promo/exit_menu.h"
#include "tests/menus/menu_fixture.h"

namespace {

using menutest::MenuTest;

// The bag, the cash machine, more games, play, the level buttons and the home button share this
// one sound, so a count of it means something only after a clearEvents.
constexpr const char* kSelectionClick = "sounds/selection.mp3";

// ------------------------------------------------------------------ main menu

class MainMenuTest : public MenuTest {
 protected:
  // The menu, once its start-up popup lets touches through.
  MainMenu* readyMenu() {
    // Steps just past the popup's block and then drops the events so far. Tests that begin here
    // count from zero, without the plays and messages of the menu's own opening.
    MainMenu* menu = runMenu();
    stepTo(mainAd::kBlockSeconds + 0.05);
    clearEvents();
    return menu;
  }
};

// currScene starts at 6 so that the 0 read back can only come from the menu's own write.
TEST_F(MainMenuTest, CreatingAndEnteringWriteTheirKeys) {
  kv().setIntegerForKey(keys::currScene, 6);
  MainMenu* menu = runMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(kv().getIntegerForKey(keys::currScene, -1), 0) << "the selection reached from here points at level 1";
  // Each default passed here is the opposite of the expected value, so a key that was never
  // written fails the check instead of passing by its default.
  EXPECT_TRUE(kv().getBoolForKey(keys::bannerAllowed, false));
  EXPECT_TRUE(kv().getBoolForKey(keys::isOnMain, false));
  EXPECT_FALSE(kv().getBoolForKey(keys::isAdShowing, true));
  EXPECT_EQ(where("bridge_out", "name", "hideAd").size(), 1u);
  EXPECT_EQ(where("music", "file", "sounds/bg.mp3").size(), 1u);
  EXPECT_FLOAT_EQ(menu->getScaleY(), 1.0f);
  for (const char* file : {"main.csb", "girlSkeleton.csb", "title.csb", "playBtn.csb", "moreGames.csb"})
    EXPECT_EQ(where("anim_pause", "timeline", file).size(), 1u) << file;
  ASSERT_NE(menu->startPopup, nullptr);
  EXPECT_EQ(menu->startPopup->getParent(), menu);
  EXPECT_TRUE(of("missing").empty()) << "the art has every node the menu asks for";
}

TEST_F(MainMenuTest, OpeningSequenceRunsOnTheClock) {
  runMenu();
  stepTo(12);
  // Seconds from the screen's start to the first play of an animation. An animation that never
  // played gives -1, which lies outside the tolerance of each time expected below.
  auto first = [this](const char* timeline, const char* name) {
    for (const auto& e : where("anim", "timeline", timeline))
      if (e["name"] == name) return e.t - start_;
    return -1.0;
  };
  EXPECT_NEAR(first("main.csb", "itemCome"), 1.0, 0.04);
  EXPECT_NEAR(where("effect", "file", "sounds/welcome.mp3").front().t - start_, 2.33, 0.04);
  EXPECT_NEAR(first("title.csb", "anim1"), 3.33, 0.04);
  EXPECT_NEAR(first("playBtn.csb", "anim"), 3.33, 0.04);
  EXPECT_NEAR(first("moreGames.csb", "anim"), 3.33, 0.04);
  EXPECT_NEAR(first("girlSkeleton.csb", "anim1"), 4.33, 0.04);
  // The bag loop: 2 s after it starts the bags, 3 s later the cash machine, 1 s pause.
  EXPECT_NEAR(first("main.csb", "bagAnim"), 7.33, 0.04);
  EXPECT_NEAR(first("main.csb", "cashMachineAnim"), 10.33, 0.04);
  // The first round starts at 5.33 s: bags at 5.33 + 2 = 7.33, cash machine at 10.33, end of the
  // pause at 11.33. The next bags would come at 11.33 + 2 = 13.33, after the 12 s this test runs.
  EXPECT_EQ(plays("main.csb", "bagAnim"), 1u) << "the loop's round is 6 s: the next one comes at 13.33 s";
}

TEST_F(MainMenuTest, EyesFollowTheFingerAndComeBack) {
  MainMenu* menu = runMenu();
  pv::Node* lens = menu->eyeLens;
  ASSERT_NE(lens, nullptr);
  // Copied before any touch, because the last check asks for exactly this position again and not
  // for one near it.
  const pv::Vec2 home = menu->eyeLensHome;
  auto& d = pv::EventDispatcher::instance();

  // While the popup holds the gate closed the eyes stay put.
  EXPECT_FALSE(d.touchBegan({880, 420}));
  // The touch goes straight to the dispatcher, since the test needs began, moved and ended as
  // separate steps. The refused touch is ended as well, so the next one starts afresh.
  EXPECT_EQ(lens->getPosition(), home);
  d.touchEnded({880, 420});

  stepTo(mainAd::kBlockSeconds + 0.05);
  ASSERT_TRUE(d.touchBegan({880, 420})) << "a touch on nothing in particular is the menu's";
  pv::Vec2 off = lens->getPosition() - home;
  EXPECT_GT(off.x, 0);
  EXPECT_GT(off.y, 0);
  d.touchMoved({100, 80});
  off = lens->getPosition() - home;
  EXPECT_LT(off.x, 0);
  EXPECT_LT(off.y, 0);
  // A few design pixels, not a jump.
  EXPECT_LE(std::hypot(off.x, off.y), 6.0f);
  // The two bounds belong together: more than 0.5 shows that the lens really moved, at most 6 that
  // it stays within the eye even for a finger far across the screen.
  EXPECT_GT(std::hypot(off.x, off.y), 0.5f);
  d.touchEnded({100, 80});
  EXPECT_EQ(lens->getPosition(), home);
}

TEST_F(MainMenuTest, TitleBagAndCashMachineIgnoreTapsForASecond) {
  struct Case {
    const char* path;
    const char* timeline;
    const char* anim;
    const char* sound;
    // A pointer to member lets the one loop below read a different busy flag for each object.
    bool MainMenu::*busy;
  } cases[] = {
      {"title", "title.csb", "anim2", "sounds/welcome.mp3", &MainMenu::titleBusy},
      {"bag3", "main.csb", "bagAnim", kSelectionClick, &MainMenu::bagBusy},
      {"cashMachine", "main.csb", "cashMachineAnim", kSelectionClick, &MainMenu::cashMachineBusy},
  };
  // Each object gets a fresh menu with cleared events, so the click shared by the bag and the cash
  // machine is not counted twice. The second tap, at 0.5 s, must change no count. The third comes
  // at 0.5 + 0.55 = 1.05 s, just after the one second lock has ended, and plays again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    MainMenu* menu = readyMenu();  // before the bag loop's first round at 7.33 s
    EXPECT_FALSE(tapAt(c.path)) << "a tap on an object is not claimed";
    EXPECT_TRUE(menu->*c.busy);
    stepSeconds(0.5);
    tapAt(c.path);
    EXPECT_EQ(plays(c.timeline, c.anim), 1u);
    EXPECT_EQ(effects(c.sound), 1u);
    stepSeconds(0.55);
    EXPECT_FALSE(menu->*c.busy);
    tapAt(c.path);
    EXPECT_EQ(plays(c.timeline, c.anim), 2u);
  }
}

TEST_F(MainMenuTest, TitleGoesBackToItsLoopAfterASecond) {
  readyMenu();
  tapAt("title");
  stepSeconds(0.9);
  // The title's opening anim1 was dropped by readyMenu, so zero here means the loop has not come
  // back 0.9 s after the tap. At 0.9 + 0.2 = 1.1 s it has, exactly once.
  EXPECT_EQ(plays("title.csb", "anim1"), 0u);
  stepSeconds(0.2);
  EXPECT_EQ(plays("title.csb", "anim1"), 1u);
}

TEST_F(MainMenuTest, BusyFlagsAreSeparate) {
  MainMenu* menu = readyMenu();
  // No frame passes between the three taps, so all three locks are held together. With a shared
  // flag the first tap would swallow the other two. The bag and the cash machine play from the
  // same timeline file, and still both count.
  tapAt("bag0");
  tapAt("cashMachine");
  tapAt("title");
  EXPECT_TRUE(menu->bagBusy && menu->cashMachineBusy && menu->titleBusy);
  EXPECT_EQ(plays("main.csb", "bagAnim"), 1u);
  EXPECT_EQ(plays("main.csb", "cashMachineAnim"), 1u);
  EXPECT_EQ(plays("title.csb", "anim2"), 1u);
}

TEST_F(MainMenuTest, MoreGamesOpensTheStoreAndTheMenuStays) {
  readyMenu();
  EXPECT_FALSE(tapAt("moreGames"));
  EXPECT_THAT(urls(), ::testing::ElementsAre(MainMenu::kMoreGamesLink));
  EXPECT_EQ(of("effects_stop_all").size(), 1u);
  EXPECT_EQ(effects(kSelectionClick), 1u);
  // Two seconds are longer than the one second play needs to switch scenes, so a switch set off by
  // mistake would show up here.
  stepSeconds(2);
  EXPECT_EQ(runningScene(), "MainMenu");
  EXPECT_TRUE(gate());
}

TEST_F(MainMenuTest, PlayLeadsToTheSelectionASecondLater) {
  readyMenu();
  EXPECT_FALSE(tapAt("playBtn"));
  EXPECT_FALSE(gate());
  EXPECT_EQ(effects(kSelectionClick), 1u);
  // Nothing else reacts after the tap: every listener is gone.
  EXPECT_EQ(pv::EventDispatcher::instance().listenerCount(), 0u);
  EXPECT_FALSE(tapAt("moreGames"));
  EXPECT_TRUE(urls().empty());

  // The tap was at 0 s: at 0.9 s nothing has been sent and the menu still runs, at 0.9 + 0.15 =
  // 1.05 s both messages are out and the scene has changed.
  stepSeconds(0.9);
  EXPECT_TRUE(where("bridge_out", "name", "loadAdMobBanner").empty());
  EXPECT_EQ(runningScene(), "MainMenu");
  stepSeconds(0.15);
  // The menu's own two messages; the selection's exit popup sends its own after them.
  std::vector<std::string> sent;
  for (const auto& e : of("bridge_out")) sent.push_back(e["name"]);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "loadAdMobBanner") << "asked for even though no banner is up";
  EXPECT_EQ(sent[1], "showAd");
  EXPECT_FALSE(kv().getBoolForKey(keys::isOnMain, true));
  EXPECT_EQ(runningScene(), "GamePlaySceneSelection");
  // The hook records the first scene too, so two entries mean the menu and a single switch. Its
  // time is the tap's, the block plus 0.05 s, plus the one second wait.
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_NEAR(switches.back().t - start_, mainAd::kBlockSeconds + 0.05 + 1.0, 0.05);
}

// ------------------------------------------------------------------ level selection

class SelectionTest : public MenuTest {};

TEST_F(SelectionTest, HandPointsAtTheLevelAfterTheLastOne) {
  // currScene counts from 0 and the hands from 1, so a stored 6 must show handP7.
  struct Case {
    int currScene;
    int hand;
  } cases[] = {{0, 1}, {6, 7}, {9, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE("currScene " + std::to_string(c.currScene));
    kv().setIntegerForKey(keys::currScene, c.currScene);
    runSelection();
    // Collects every visible hand and not just the expected one, so comparing the whole list also
    // proves that no second hand is showing.
    auto shown = [] {
      std::vector<int> out;
      for (unsigned n = 1; n <= levelCount(); ++n)
        if (pv::Node* h = pv::findChild(node("bg"), "handP" + std::to_string(n), false); h && h->isVisible())
          out.push_back(static_cast<int>(n));
      return out;
    };
    stepTo(GamePlaySceneSelection::kGateOpensAfter - 0.1);
    EXPECT_TRUE(shown().empty());
    stepTo(GamePlaySceneSelection::kGateOpensAfter + 0.05);
    EXPECT_EQ(shown(), std::vector<int>{c.hand});
  }
}

TEST_F(SelectionTest, OpeningRunsTheMapsAnimationsAndTheClouds) {
  runSelection();
  pv::Node* cloud = node("cloud1");
  // Taken before the clock moves, as the drift is checked against it.
  pv::Vec2 cloudStart = cloud->getPosition();
  stepTo(1.05);
  EXPECT_EQ(plays("selection.csb", "zoomOut"), 1u);
  stepTo(2.4);
  EXPECT_EQ(plays("selection.csb", "textAnim"), 1u);
  ASSERT_FALSE(where("anim", "name", "textAnim").empty());
  EXPECT_EQ(where("anim", "name", "textAnim").front()["loop"], "true");
  stepSeconds(2);
  EXPECT_GT(cloud->getPositionX(), cloudStart.x) << "cloud1 drifts right first";
  EXPECT_TRUE(of("missing").empty());
}

TEST_F(SelectionTest, LevelButtonsWaitForTheGate) {
  GamePlaySceneSelection* sel = runSelection();
  EXPECT_FALSE(gate());
  stepTo(GamePlaySceneSelection::kGateOpensAfter - 0.1);
  // The early tap stores its index but starts nothing. The half second that follows carries the
  // clock from 0.1 s before the gate opens to 0.4 s after it, which shows that the tap is dropped
  // and not kept until the gate opens.
  tapAt("bg/Button_4");
  EXPECT_EQ(sel->selectedLevelIndex, 4) << "the index is kept, unused";
  EXPECT_FALSE(sel->selectionBusy);
  stepSeconds(0.5);
  EXPECT_EQ(runningScene(), "GamePlaySceneSelection");
  EXPECT_TRUE(where("log", "text", "touch is working").empty());

  stepTo(GamePlaySceneSelection::kGateOpensAfter + 0.05);
  EXPECT_TRUE(gate());
  tapAt("bg/Button_2");
  EXPECT_EQ(where("log", "text", "touch is working").size(), 1u);
  EXPECT_EQ(effects(kSelectionClick), 1u);
  // No frame is stepped after the tap: the new scene is the running one as soon as the button has
  // been handled.
  EXPECT_EQ(runningScene(), "GamePlaySceneMakeUp");
}

TEST_F(SelectionTest, TwoQuickTapsStartOnlyTheFirstLevel) {
  GamePlaySceneSelection* sel = runSelection();
  stepTo(GamePlaySceneSelection::kGateOpensAfter + 0.05);
  clearEvents();
  // The switch may let go of the selection while the test still reads its fields and calls it, so
  // the test holds a reference of its own until the release below.
  sel->retain();  // kept past the switch, to call it once more
  // Looked up before the first touch: at() searches the running scene, and after that touch it is
  // no longer the selection.
  pv::Vec2 second = at("bg/Button_5");
  auto& d = pv::EventDispatcher::instance();
  d.touchBegan(at("bg/Button_0"));
  d.touchBegan(second);  // the next touch, before the fade has moved on
  sel->levelButtonTouched(5);  // and the button's report itself, were it still listening
  EXPECT_TRUE(sel->selectionBusy);
  EXPECT_FALSE(sel->menu->isEnabled()) << "the home button stops reacting";
  // Searched from the selection's own root, because node() would look in the level that is now
  // running.
  EXPECT_FALSE(pv::findChild(sel->selectionRoot, "bg/handP1")->isVisible()) << "the hand goes with the choice";
  sel->release();
  stepSeconds(1);
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches.back().name, "GamePlaySceneFirst");
  EXPECT_EQ(runningScene(), "GamePlaySceneFirst");
  EXPECT_EQ(where("log", "text", "touch is working").size(), 1u);
}

TEST_F(SelectionTest, HomeWorksWhileTheGateIsClosed) {
  runSelection();
  stepTo(0.5);
  ASSERT_FALSE(gate());
  // The gate is asserted closed just before, so the home button must not depend on it, unlike the
  // level buttons.
  tapAt("home");
  EXPECT_EQ(effects(kSelectionClick), 1u);
  EXPECT_EQ(runningScene(), "MainMenu");
}

TEST_F(SelectionTest, ExitPopupIsAttached) {
  GamePlaySceneSelection* sel = runSelection();
  ASSERT_NE(sel->exitPopup, nullptr);
  EXPECT_EQ(sel->exitPopup->getParent(), sel);
  // The popup gets the selection's menu as its host, which is how opening it with the back key can
  // switch the home button off.
  EXPECT_EQ(sel->exitPopup->hostMenu, sel->menu);
  stepTo(3.1);
  backKey();
  EXPECT_EQ(where("anim", "name", "exitIn").size(), 1u);
  EXPECT_FALSE(sel->menu->isEnabled());
}

}  // namespace
