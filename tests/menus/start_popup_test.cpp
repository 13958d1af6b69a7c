// The start-up popup over the main menu in each of its states: no catalogue, a
// catalogue without pictures, the ad picture, the thumbnail sheet, the privacy
// modal, its exit popup and the back key's order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "keys/keys.h"
#include "engine/core/sprite.h"
#include "engine/net/http_client.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/timeline.h"
#include "promo/exit_menu.h"
#include "promo/promotion.h"
#include "tests/menus/menu_fixture.h"
#include "tests/promo/promo_fixtures.h"
#include "tests/support/http_server.h"

namespace {

using menutest::MenuTest;

// Builds a catalogue of key=value fields separated by bars. The two switches and the promoted app
// vary by test; the pacing numbers 3, 7 and 2 and the four app ids are fixed, and the tests below
// look for exactly these.
std::string startCatalogue(const std::string& a, const std::string& b, const std::string& app = "com.x.promo") {
  return "adA=" + a + "|adB=" + b + "|useCase=3|load=7|show=2|apps=com.x.a,com.x.b,com.x.c,com.x.d|" +
         "thumb=http://127.0.0.1:9/t.png|app=" + app + "|ad=http://127.0.0.1:9/a.png";
}

class StartPopupTest : public MenuTest {
 protected:
  // A picture of the writable folder, as a download leaves it.
  static std::string picture(const std::string& name, int w, int h) {
    std::string path = pv::FileUtils::instance().getWritablePath() + name;
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the popup can open it.
    std::ofstream(path, std::ios::binary) << promotest::pngBytes(w, h);
    return path;
  }
  // What a run's splash left: the catalogue text and the pictures it fetched.
  void stored(const std::string& catalogue, bool ad, bool thumb) {
    // Call this before runPopup: the popup takes up the pictures while it is being created. A
    // picture that was not fetched is stored as the text "NULL" and not as a missing key.
    kv().setStringForKey(keys::rulesMetaResponce, catalogue);
    kv().setBoolForKey(keys::downloadAdImageComplete, ad);
    kv().setStringForKey(keys::adImagePath, ad ? picture("adImage.png", 560, 380) : "NULL");
    kv().setBoolForKey(keys::downloadThumbImageComplete, thumb);
    kv().setStringForKey(keys::newImagePath, thumb ? picture("newImage.png", 300, 300) : "NULL");
  }
  mainAd* runPopup() {
    MainMenu* menu = runMenu();
    return menu ? menu->startPopup : nullptr;
  }
  // The start catalogue's answer, as the popup's own request gets it.
  static void answer(mainAd* popup, long code = 200) {
    // Hands the popup a response directly, with no client and no network. The response has no
    // body: what the popup reads is the catalogue text put in the store by stored(), and the
    // answer only tells it whether to go ahead.
    pv::HttpResponse r;
    r.responseCode = code;
    r.succeeded = code == 200;
    popup->onStartCatalogue(nullptr, &r);
  }
  void afterTheBlock() { stepTo(mainAd::kBlockSeconds + 0.05); }
  size_t popupPlays(const std::string& name) const { return plays("mainAd.csb", name); }
  size_t exitPlays(const std::string& file, const std::string& name) const { return plays(file, name); }
  // A popup file counts as built once its timeline has been paused, which tells the plain exit
  // popup from the promotion one without looking at nodes.
  bool built(const char* file) const { return !where("anim_pause", "timeline", file).empty(); }
  bool quitAsked() const { return !where("log", "text", "exit popup: quit").empty(); }
};

TEST_F(StartPopupTest, WithoutACatalogueOnlyThePrivacyButtonAndThePlainExitPopup) {
  mainAd* p = runPopup();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->privacyButton->isVisible());
  EXPECT_FALSE(p->adImage->isVisible());
  EXPECT_EQ(p->adImage->getOpacity(), 0);
  EXPECT_FALSE(p->newAppsButton->isVisible());
  EXPECT_TRUE(of("http").empty()) << "nothing to ask for";
  EXPECT_TRUE(built("exitMenu.csb"));
  EXPECT_FALSE(built("exitMenuLand.csb"));
  // A second, untouched copy of the scene file gives the link's original place. The popup's own
  // link must stand 6 to the right of it.
  pv::Node* file = pv::SceneReader::createNode("mainAd.csb");
  EXPECT_FLOAT_EQ(p->privacyLink->getPositionX(), pv::findChild(file, "modal/link")->getPositionX() + 6);

  afterTheBlock();
  backKey();
  EXPECT_EQ(exitPlays("exitMenu.csb", "exitIn"), 1u);
  EXPECT_TRUE(p->exitShown);
  EXPECT_TRUE(kv().getBoolForKey(keys::isAdShowing, false));
  EXPECT_FALSE(gate()) << "the menu under the open popup takes no taps";
  backKey();
  EXPECT_EQ(exitPlays("exitMenu.csb", "exitOut"), 1u);
  EXPECT_FALSE(p->exitShown);
  // The closing animation starts at once, but the gate and the ad flag follow about half a second
  // later, so they are checked only after 0.55 s.
  stepSeconds(0.55);
  EXPECT_TRUE(gate());
  EXPECT_FALSE(kv().getBoolForKey(keys::isAdShowing, true));
}

// The ad flag needs the first switch on, the second off and a promoted app. Pacing and app ids are
// taken over in each case, even where nothing is shown.
TEST_F(StartPopupTest, CatalogueWithoutPicturesSetsPacingAndApps) {
  struct Case {
    const char *a, *b, *app;
    bool adShowing;
  } cases[] = {
      {"on", "off", "com.x.promo", true},
      {"on", "off", "", false},        // no promoted app: nothing is being shown
      {"on", "on", "com.x.promo", false},  // both switches: the popup stays out of the way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "/" + c.b + " app '" + c.app + "'");
    stored(startCatalogue(c.a, c.b, c.app), false, false);
    mainAd* p = runPopup();
    answer(p);
    EXPECT_EQ(kv().getIntegerForKey(keys::useCase, 0), 3);
    EXPECT_EQ(kv().getIntegerForKey(keys::load, 0), 7);
    EXPECT_EQ(kv().getIntegerForKey(keys::show, 0), 2);
    EXPECT_EQ(p->newAppIds[2], "com.x.c");
    EXPECT_EQ(p->promotedAppId, c.app);
    // The default is the opposite of the expected value, so a flag that was never written fails in
    // either case.
    EXPECT_EQ(kv().getBoolForKey(keys::isAdShowing, !c.adShowing), c.adShowing);
    EXPECT_TRUE(p->privacyButton->isVisible());
    stepSeconds(0.2);
    EXPECT_EQ(popupPlays("adIncoming"), 0u) << "no picture, no ad";
    EXPECT_FALSE(p->newAppsButton->isVisible());
    clearEvents();
  }
}

TEST_F(StartPopupTest, AdPictureComesInByTheSwitches) {
  struct Case {
    const char *a, *b;
    const char* anim;  // played 0.1 s after the answer, or null
  } cases[] = {
      {"off", "off", "adIncoming"},
      {"on", "off", "adIncoming"},
      {"off", "on", "policyInComing"},
      {"on", "on", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "/" + c.b);
    stored(startCatalogue(c.a, c.b), true, false);
    mainAd* p = runPopup();
    ASSERT_TRUE(p->adImage->isVisible());
    answer(p);
    ASSERT_EQ(where("texture", "node", "ad").size(), 1u);
    EXPECT_EQ(where("texture", "node", "ad").front()["file"], kv().getStringForKey(keys::adImagePath, ""));
    // Neither animation may have started in the frame of the answer. After 0.15 s, past the 0.1 s
    // delay, the one named in the table has played once and the other not at all.
    EXPECT_TRUE(popupPlays("adIncoming") + popupPlays("policyInComing") == 0) << "not before 0.1 s";
    stepSeconds(0.15);
    for (const char* anim : {"adIncoming", "policyInComing"})
      EXPECT_EQ(popupPlays(anim), c.anim && std::string(c.anim) == anim ? 1u : 0u) << anim;
    EXPECT_EQ(p->policyShown, c.anim && std::string(c.anim) == "policyInComing");
    stepSeconds(0.5);
    bool adUp = c.anim && std::string(c.anim) == "adIncoming";
    // Opacity 251 is the line between an ad that is up and one that is not. With "off/on" the
    // picture is loaded and its node visible, yet it stays below the line because the privacy
    // modal came in instead.
    EXPECT_EQ(p->adImage->getOpacity() >= 251, adUp);
    clearEvents();
  }
}

TEST_F(StartPopupTest, AdCloseAndTake) {
  // The cross closes the ad; the ad itself opens its store page half a second later.
  for (bool take : {false, true}) {
    SCOPED_TRACE(take ? "take" : "close");
    stored(startCatalogue("on", "off"), true, false);
    mainAd* p = runPopup();
    answer(p);
    afterTheBlock();
    ASSERT_GE(p->adImage->getOpacity(), 251);
    clearEvents();
    // Taking uses a point of the picture away from the cross. Both taps send the ad out and close
    // the gate, and only the later store link tells them apart.
    tap(take ? pv::Vec2{300, 250} : at("ad/cross"));
    EXPECT_EQ(popupPlays("adOutGoing"), 1u);
    EXPECT_FALSE(gate());
    EXPECT_TRUE(urls().empty());
    stepSeconds(0.55);
    EXPECT_TRUE(gate());
    EXPECT_FALSE(kv().getBoolForKey(keys::isAdShowing, true));
    if (take)
      EXPECT_THAT(urls(), ::testing::ElementsAre("market://details?id=com.x.promo"));
    else
      EXPECT_TRUE(urls().empty());
    // Gone, it takes no more taps: this one is the menu's.
    stepSeconds(0.5);
    clearEvents();
    // tap() returning true means the touch was claimed, which the menu does for a touch on nothing
    // in particular. The ad would have played adOutGoing again.
    EXPECT_TRUE(tap({300, 250}));
    EXPECT_EQ(popupPlays("adOutGoing"), 0u);
    clearEvents();
  }
}

TEST_F(StartPopupTest, ThumbnailSheetCyclesThroughFourApps) {
  stored(startCatalogue("on", "off"), false, true);
  mainAd* p = runPopup();
  EXPECT_FALSE(p->newAppsButton->isVisible()) << "hidden until the catalogue names the apps";
  answer(p);
  EXPECT_TRUE(p->newAppsButton->isVisible());
  EXPECT_EQ(p->newAppsButton->getOpacity(), 255);
  EXPECT_TRUE(p->newAppsImage->isVisible());
  EXPECT_EQ(p->newAppsImage->getPosition(), pv::Vec2(75.9f, 85.76f));
  EXPECT_EQ(p->newAppsButton->getTextureRect(), pv::Rect(0, 150, 150, 150));
  const pv::Rect cells[] = {{150, 0, 150, 150}, {0, 150, 150, 150}, {150, 150, 150, 150}, {0, 0, 150, 150}};
  // The 300 x 300 sheet holds four 150 x 150 cells. Each 0.7 s brings one tick, so the frame goes
  // 1, 2, 3 and, by (3 + 1) % 4, back to 0, whose cell is the one at (0, 0).
  for (int i = 0; i < 4; ++i) {
    stepSeconds(0.7);
    EXPECT_EQ(p->newAppFrame, (i + 1) % 4);
    EXPECT_EQ(p->newAppsButton->getTextureRect(), cells[i]) << "tick " << i + 1;
  }
  afterTheBlock();
  // Read before the tap, as the sheet goes on cycling: the link must carry the app whose frame was
  // showing when the button was touched.
  int frame = p->newAppFrame;
  clearEvents();
  tapAt("newImg");
  EXPECT_THAT(urls(), ::testing::ElementsAre("market://details?id=" + p->newAppIds[frame]));
  EXPECT_FALSE(gate());
  stepSeconds(0.55);
  EXPECT_TRUE(gate());
}

TEST_F(StartPopupTest, NullPathsKeepThePicturesHidden) {
  // Both download flags say complete while both paths are "NULL". The paths decide: no texture is
  // set, and neither the ad nor the thumbnail button appears.
  stored(startCatalogue("off", "off"), true, true);
  kv().setStringForKey(keys::adImagePath, "NULL");
  kv().setStringForKey(keys::newImagePath, "NULL");
  mainAd* p = runPopup();
  answer(p);
  stepSeconds(0.5);
  EXPECT_TRUE(of("texture").empty());
  EXPECT_EQ(popupPlays("adIncoming"), 0u);
  EXPECT_LT(p->adImage->getOpacity(), 251);
  EXPECT_FALSE(p->newAppsButton->isVisible());
}

TEST_F(StartPopupTest, NothingReactsInTheFirstFourSeconds) {
  mainAd* p = runPopup();
  stepTo(mainAd::kBlockSeconds - 0.1);
  // One tap for the popup and one for the menu below it, both 0.1 s before the block ends. Neither
  // may be claimed or play anything, while the same privacy button works 0.15 s later.
  EXPECT_FALSE(tapAt("privacyBtn"));
  EXPECT_FALSE(tapAt("title"));
  EXPECT_EQ(popupPlays("policyInComing"), 0u);
  EXPECT_EQ(plays("title.csb", "anim2"), 0u);
  EXPECT_TRUE(p->touchBlocked);
  stepTo(mainAd::kBlockSeconds + 0.05);
  EXPECT_FALSE(p->touchBlocked);
  EXPECT_TRUE(gate());
  tapAt("privacyBtn");
  EXPECT_EQ(popupPlays("policyInComing"), 1u);
}

TEST_F(StartPopupTest, AnswerBeforeTheBlockEndsDoesNotOpenTheGate) {
  stored(startCatalogue("on", "off"), true, false);
  mainAd* p = runPopup();
  stepSeconds(1);
  // A good answer and then a failed one both arrive while the block is running. Neither path may
  // open the gate early; it opens when the block ends.
  answer(p);
  EXPECT_FALSE(gate());
  answer(p, 500);
  EXPECT_FALSE(gate());
  stepTo(mainAd::kBlockSeconds + 0.05);
  EXPECT_TRUE(gate());
}

TEST_F(StartPopupTest, PrivacyModalOpensClosesAndLinks) {
  mainAd* p = runPopup();
  afterTheBlock();
  tapAt("privacyBtn");
  EXPECT_EQ(popupPlays("policyInComing"), 1u);
  // The privacy button and the link change places: while the modal is open only the link is
  // visible, and closing it swaps them back.
  EXPECT_FALSE(p->privacyButton->isVisible());
  EXPECT_TRUE(p->privacyLink->isVisible());
  EXPECT_TRUE(p->policyShown);
  EXPECT_TRUE(kv().getBoolForKey(keys::isAdShowing, false));
  EXPECT_FALSE(gate());
  stepSeconds(0.55);
  EXPECT_TRUE(gate());

  // OK and the cross close it; the menu under them does not see the tap.
  for (const char* button : {"modal/btnOk", "modal/cross"}) {
    SCOPED_TRACE(button);
    clearEvents();
    EXPECT_FALSE(tapAt(button));
    EXPECT_EQ(popupPlays("policyOutGoing"), 1u);
    EXPECT_TRUE(p->privacyButton->isVisible());
    EXPECT_FALSE(p->privacyLink->isVisible());
    EXPECT_FALSE(p->policyShown);
    stepSeconds(0.55);
    EXPECT_FALSE(kv().getBoolForKey(keys::isAdShowing, true));
    EXPECT_TRUE(gate());
    // Opened again at the end of the round, so that the next button, and after the loop the link,
    // find the modal up.
    tapAt("privacyBtn");
    stepSeconds(0.55);
  }

  clearEvents();
  tapAt("modal/link");
  EXPECT_THAT(urls(), ::testing::ElementsAre(mainAd::privacyPageUrl()));
  EXPECT_EQ(popupPlays("policyOutGoing"), 1u);
  EXPECT_TRUE(p->privacyButton->isVisible());
  // The link gives the gate back sooner than the buttons do: 0.25 s is enough here, against the
  // 0.55 s waited after OK and the cross.
  stepSeconds(0.25);
  EXPECT_TRUE(gate());
  EXPECT_FALSE(kv().getBoolForKey(keys::isAdShowing, true));
}

TEST_F(StartPopupTest, PrivacyPageIsASetting) {
  struct Case {
    const char* env;
    // The address expected back. A value that is not accepted falls back to the built-in page,
    // just as an unset variable does.
    std::string want;
  } cases[] = {
      {nullptr, mainAd::kPrivacyPageUrl},
      {"https://staging.example.test/privacy", "https://staging.example.test/privacy"},
      {"file:///etc/passwd", mainAd::kPrivacyPageUrl},  // only web pages
      {"", mainAd::kPrivacyPageUrl},
      // What the opener would refuse when tapped is refused here already.
      {"https://a.example.test/\x1b[2Jprivacy", mainAd::kPrivacyPageUrl},
      {"https://a.example.test/pri\nvacy", mainAd::kPrivacyPageUrl},
      {"https://", mainAd::kPrivacyPageUrl},
  };
  for (const Case& c : cases) {
    if (c.env)
      setenv(mainAd::kPrivacyPageEnv, c.env, 1);
    else
      unsetenv(mainAd::kPrivacyPageEnv);
    EXPECT_EQ(mainAd::privacyPageUrl(), c.want) << (c.env ? c.env : "(unset)");
  }
  // The environment belongs to the whole process, so the variable is removed again for the tests
  // that run after this one.
  unsetenv(mainAd::kPrivacyPageEnv);
}

TEST_F(StartPopupTest, BackKeyClosesTheModalTwiceThenOpensTheExitPopup) {
  mainAd* p = runPopup();
  afterTheBlock();
  // The popup counts back presses across separate openings of the modal. Presses 1 and 2 only
  // close it; press 3 closes it and opens the exit popup in the same go.
  for (int press = 1; press <= 3; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    tapAt("privacyBtn");
    stepSeconds(0.55);
    ASSERT_FALSE(p->privacyButton->isVisible());
    clearEvents();
    backKey();
    EXPECT_EQ(popupPlays("policyOutGoing"), 1u) << "the modal goes each time";
    EXPECT_TRUE(p->privacyButton->isVisible());
    EXPECT_FALSE(p->privacyLink->isVisible());
    EXPECT_EQ(exitPlays("exitMenu.csb", "exitIn"), press == 3 ? 1u : 0u);
    EXPECT_EQ(p->exitShown, press == 3);
    stepSeconds(0.55);
  }
  EXPECT_FALSE(gate()) << "the exit popup is open";
  clearEvents();
  backKey();
  EXPECT_EQ(exitPlays("exitMenu.csb", "exitOut"), 1u);
  stepSeconds(0.55);
  EXPECT_TRUE(gate());
}

TEST_F(StartPopupTest, AModalThatCameInByItselfIsOnlySentAway) {
  stored(startCatalogue("off", "on"), true, false);
  mainAd* p = runPopup();
  answer(p);
  afterTheBlock();
  ASSERT_TRUE(p->policyShown);
  // Unlike a modal opened by its button, one that came in by itself leaves the privacy button
  // visible. That is the state in which the back key takes a different path.
  ASSERT_TRUE(p->privacyButton->isVisible());
  clearEvents();
  backKey();
  EXPECT_EQ(popupPlays("policyOutGoing"), 1u);
  EXPECT_EQ(exitPlays("exitMenu.csb", "exitIn"), 0u);
  EXPECT_FALSE(p->policyShown);
  // The very next press opens the exit popup, with no count to three, since the first press only
  // sent the modal away.
  backKey();
  EXPECT_EQ(exitPlays("exitMenu.csb", "exitIn"), 1u);
}

TEST_F(StartPopupTest, BackKeyClosesTheAdBeforeAnythingElse) {
  stored(startCatalogue("on", "off"), true, false);
  mainAd* p = runPopup();
  answer(p);
  afterTheBlock();
  clearEvents();
  backKey();
  EXPECT_EQ(popupPlays("adOutGoing"), 1u);
  EXPECT_EQ(exitPlays("exitMenu.csb", "exitIn"), 0u);
  stepSeconds(0.55);
  // Once the ad's opacity is under 251 the back key no longer takes it for open, and the second
  // press goes on to the exit popup.
  EXPECT_LT(p->adImage->getOpacity(), 251);
  backKey();
  EXPECT_EQ(exitPlays("exitMenu.csb", "exitIn"), 1u);
}

TEST_F(StartPopupTest, ExitPopupButtonsAndTheMenuUnderThem) {
  mainAd* p = runPopup();
  afterTheBlock();
  backKey();
  stepSeconds(0.5);
  // Both places are looked up while the popup is open, because "yes" is tapped again at the same
  // spot after it has closed.
  pv::Vec2 yes = at("text/yes"), no = at("text/no");
  clearEvents();
  EXPECT_FALSE(tap(no));
  EXPECT_EQ(exitPlays("exitMenu.csb", "exitOut"), 1u);
  // The menu sends a hideAd of its own when it starts. The clearEvents above removed it, so this
  // one comes from closing the popup.
  EXPECT_EQ(where("bridge_out", "name", "hideAd").size(), 1u);
  EXPECT_TRUE(where("anim", "timeline", "main.csb").empty()) << "the menu under the button does not take the tap";
  EXPECT_TRUE(of("effect").empty());
  EXPECT_FALSE(p->exitShown);
  stepSeconds(0.55);
  EXPECT_TRUE(gate());

  // Closed, its buttons are not there: the spot where "yes" was is the menu's.
  tap(yes);
  EXPECT_FALSE(quitAsked());

  backKey();
  stepSeconds(0.5);
  tap(yes);
  EXPECT_TRUE(quitAsked());
}

TEST_F(StartPopupTest, PromotionExitPopupFromTheServer) {
  pvtest::HttpServer server;
  std::string ids = "com.a.one,com.b.two,com.c.three,com.d.four";
  std::string catalogue = promotest::exitCatalogue(ids, server.url("/exit.png"));
  server.set(promotest::kExitPath, 200, catalogue);
  // Host, catalogue and picture have to be in place before the popup is created, as it asks the
  // server and chooses its exit popup then.
  Promotion::instance()->setHost(server.host());
  kv().setStringForKey(keys::rulesExitMetaResponce, catalogue);
  kv().setStringForKey(keys::exitImagePath, picture("exitImage.png", 400, 400));
  kv().setBoolForKey(keys::downloadExitImageComplete, true);

  mainAd* p = runPopup();
  EXPECT_FALSE(built("exitMenu.csb"));
  // The answer comes over a real local connection, so the test pumps until the file has been built
  // instead of stepping a fixed time.
  ASSERT_TRUE(pumpUntil([this] { return built("exitMenuLand.csb"); }));
  ASSERT_NE(p->exitAd0, nullptr);
  EXPECT_EQ(where("texture", "node", "exitAd_0").size(), 1u);
  EXPECT_EQ(p->exitIds[3], "com.d.four");
  afterTheBlock();
  backKey();
  EXPECT_EQ(exitPlays("exitMenuLand.csb", "exitIn"), 1u);
  // The 400 x 400 picture holds two rows of two 200 x 200 cells. Row 0 starts at y = 0 and row 1
  // at y = 200, with exitAd_0 in the left column.
  EXPECT_EQ(p->exitAd0->getTextureRect(), pv::Rect(0, 200.0f * p->rowIndex, 200, 200));
  stepSeconds(0.5);
  int row = p->rowIndex;
  clearEvents();
  tapAt("text/exitAd_1");
  // The ids run row by row, so the right-hand button takes index row * 2 + 1: "com.b.two" at index
  // 1 for row 0, "com.d.four" at index 3 for row 1.
  EXPECT_THAT(urls(), ::testing::ElementsAre(std::string("market://details?id=") + (row == 0 ? "com.b.two" : "com.d.four")));
  EXPECT_EQ(exitPlays("exitMenuLand.csb", "exitOut"), 1u);
  stepSeconds(0.55);
  backKey();
  stepSeconds(0.5);
  clearEvents();
  tapAt("text/rateus");
  EXPECT_THAT(urls(), ::testing::ElementsAre(std::string("market://details?id=") + exitMenu::kOwnPackage));
}

TEST_F(StartPopupTest, StartCatalogueFromTheServer) {
  struct Case {
    int status;
    bool adComes;
  } cases[] = {{200, true}, {500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    pvtest::HttpServer server;
    // The body is deliberately no catalogue. The promoted app still comes from the stored text, so
    // the status alone decides whether the ad comes in.
    server.set(promotest::kStartPath, c.status, "whatever the server says");
    Promotion::instance()->setHost(server.host());
    stored(startCatalogue("on", "off"), true, false);
    mainAd* p = runPopup();
    ASSERT_EQ(where("http", "url", server.url(promotest::kStartPath)).size(), 1u) << "asked again";
    // A 500 is also recorded as done, so waiting for this event works in both cases. The 0.6 s
    // after it cover the ad's 0.1 s delay.
    ASSERT_TRUE(pumpUntil([this] { return !of("http_done").empty(); }));
    stepSeconds(0.6);
    EXPECT_EQ(popupPlays("adIncoming"), c.adComes ? 1u : 0u);
    EXPECT_EQ(kv().getBoolForKey(keys::isAdShowing, !c.adComes), c.adComes);
    EXPECT_EQ(p->promotedAppId, c.adComes ? "com.x.promo" : "");
    // The client is taken down while this round's server still exists, so the next round starts
    // with a new client and a new server.
    pv::HttpClient::destroyInstance();
    clearEvents();
  }
}

}  // namespace
