// The exit popup over a plain host layer: both variants, the back key, the
// opening block, the promoted apps' rows and links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "keys/keys.h"
#include "engine/core/widgets.h"
#include "engine/net/net_loop.h"
#include "engine/scene/scene_reader.h"
#include "promo/exit_menu.h"
#include "tests/levelframe/frame_fixture.h"
#include "tests/promo/promo_fixtures.h"
#include "tests/support/http_server.h"

namespace {

using frametest::FrameTest;

// Drives the exit popup on a bare scene, from the back key to the quit request or store link.
// popupOn runs a scene with an empty layer and attaches the popup, which builds the plain variant
// at once or, after promotionReady, asks a local server for a catalogue first and can build the
// variant with promoted apps. Tests then open it, tap and read recorded events: bridge messages,
// animations, opened links and log lines. Those events pile up until clearEvents, so a test clears
// them before the action it counts and checks built() before clearing.
class ExitMenuTest : public FrameTest {
 protected:
  exitMenu* popupOn(pv::Menu* menu = nullptr) {
    auto* scene = pv::Scene::create();
    host_ = pv::Layer::create();
    scene->addChild(host_);
    if (menu) host_->addChild(menu);  // the host scene owns its menu
    pv::Director::instance().runWithScene(scene);
    exitMenu* popup = exitMenu::createExitMenu(menu, host_);
    host_->addChild(popup, 100);
    step();
    return popup;
  }
  bool quitAsked() const { return !where("log", "text", "exit popup: quit").empty(); }
  static void tapAt(pv::Node* n) { tap(centre(n)); }
  // Open and wait for the card to grow in.
  static void openPopup() {
    // The back key toggles, so this opens the popup only if it is closed.
    backKey();
    stepSeconds(0.5);
  }

  // A stored picture and catalogue, as an earlier fetch leaves them, and a server
  // that answers the popup's own request.
  void promotionReady(const std::string& ids) {
    // A 400 by 400 sheet holds four cells of 200, two rows by two columns, one for each of four
    // ids.
    std::string png = promotest::pngBytes(400, 400);
    std::string path = (std::filesystem::path(pv::FileUtils::instance().getWritablePath()) / "exitImage.png").string();
    std::ofstream(path, std::ios::binary) << png;
    std::string catalogue = promotest::exitCatalogue(ids, server_.url("/exit.png"));
    kv().setStringForKey(keys::rulesExitMetaResponce, catalogue);
    kv().setStringForKey(keys::exitImagePath, path);
    kv().setBoolForKey(keys::downloadExitImageComplete, true);
    // The server's answer has to be in place before popupOn, because the popup sends its request
    // as it is created.
    server_.set(promotest::kExitPath, 200, catalogue);
    Promotion::instance()->setHost(server_.host());
  }
  // Building a variant pauses its timeline, which leaves an event carrying the scene file's name.
  bool built(const char* file) const { return !where("anim_pause", "timeline", file).empty(); }

  pvtest::HttpServer server_;
  pv::Layer* host_ = nullptr;
};

TEST_F(ExitMenuTest, PlainVariantWithoutPicture) {
  exitMenu* popup = popupOn();
  EXPECT_TRUE(built("exitMenu.csb"));
  EXPECT_FALSE(built("exitMenuLand.csb"));
  ASSERT_NE(popup->yesButton, nullptr);
  ASSERT_NE(popup->noButton, nullptr);
  EXPECT_EQ(popup->rateButton, nullptr);
  EXPECT_EQ(popup->exitAd0, nullptr);
  EXPECT_EQ(popup->popupNode->getPosition(), pv::Vec2(480, 320));
  EXPECT_FLOAT_EQ(popup->popupNode->getGlobalZOrder(), 20);
  // The question moves up by 80 from where the file puts it.
  pv::Node* file = pv::SceneReader::createNode("exitMenu.csb");
  EXPECT_FLOAT_EQ(pv::findChild(popup->textNode, "Sprite_1")->getPositionY(),
                  pv::findChild(file, "text/Sprite_1")->getPositionY() + 80);
  EXPECT_TRUE(of("missing").empty());
}

TEST_F(ExitMenuTest, FirstThreeSecondsAreBlocked) {
  exitMenu* popup = popupOn();
  EXPECT_FALSE(kv().getBoolForKey(keys::touchState, true)) << "the scene is gated from the start";
  stepSeconds(1);
  openPopup();
  ASSERT_TRUE(popup->isShown);
  tapAt(popup->yesButton);
  tapAt(popup->noButton);
  EXPECT_FALSE(quitAsked());
  EXPECT_TRUE(popup->isShown);
  // 1 + 0.5 + 1.6 s comes to 3.1 s since the start, just past the block.
  stepSeconds(1.6);  // past 3 s
  EXPECT_FALSE(popup->touchBlocked);
  EXPECT_FALSE(kv().getBoolForKey(keys::touchState, true)) << "an open popup keeps the scene gated";
  tapAt(popup->yesButton);
  EXPECT_TRUE(quitAsked());
}

TEST_F(ExitMenuTest, GateOpensAtThreeSecondsWhenClosed) {
  popupOn();
  auto gates = [this] { return where("kv", "key", keys::touchState); };
  stepSeconds(2.9);
  EXPECT_EQ(gates().back()["value"], "false");
  stepSeconds(0.2);
  EXPECT_EQ(gates().back()["value"], "true");
  EXPECT_NEAR(gates().back().t, 3.0, 0.04) << gates().back().t;
}

TEST_F(ExitMenuTest, BackKeyOpensAndCloses) {
  auto* menu = pv::Menu::create();
  exitMenu* popup = popupOn(menu);
  stepSeconds(3.1);
  // A scale below 1 stands for a layer squeezed by the banner; opening hides the banner and must
  // give the layer its full height back.
  host_->setScaleY(0.9f);
  clearEvents();
  backKey();
  EXPECT_TRUE(popup->isShown);
  EXPECT_EQ(where("anim", "name", "exitIn").size(), 1u);
  EXPECT_EQ(where("bridge_out", "name", "hideAd").size(), 1u);
  EXPECT_FLOAT_EQ(host_->getScaleY(), 1.0f);
  EXPECT_FALSE(kv().getBoolForKey(keys::touchState, true));
  EXPECT_FALSE(menu->isEnabled());

  clearEvents();
  backKey();
  EXPECT_FALSE(popup->isShown);
  EXPECT_EQ(where("anim", "name", "exitOut").size(), 1u);
  EXPECT_EQ(where("bridge_out", "name", "showAd").size(), 1u);
  EXPECT_TRUE(where("bridge_out", "name", "hideAd").empty());
  EXPECT_TRUE(menu->isEnabled());
  // Checked at 0.4 and 0.6 s after closing, either side of the 0.5 s at which the gate reopens.
  stepSeconds(0.4);
  EXPECT_FALSE(kv().getBoolForKey(keys::touchState, true));
  stepSeconds(0.2);
  EXPECT_TRUE(kv().getBoolForKey(keys::touchState, false)) << "the gate is back 0.5 s after closing";
}

TEST_F(ExitMenuTest, NoClosesAndYesQuits) {
  exitMenu* popup = popupOn();
  stepSeconds(3.1);
  // Closed, its buttons are not there to tap.
  tapAt(popup->yesButton);
  EXPECT_FALSE(quitAsked());

  openPopup();
  clearEvents();
  tapAt(popup->noButton);
  EXPECT_FALSE(popup->isShown);
  EXPECT_EQ(where("anim", "name", "exitOut").size(), 1u);
  EXPECT_FALSE(quitAsked());
  stepSeconds(0.6);
  EXPECT_TRUE(kv().getBoolForKey(keys::touchState, false));

  openPopup();
  tapAt(popup->yesButton);
  EXPECT_TRUE(quitAsked());
}

TEST_F(ExitMenuTest, BannerStaysHiddenOverTheMenuOrTheCard) {
  for (const char* flag : {keys::isOnMain, keys::isOnLoading}) {
    SCOPED_TRACE(flag);
    pv::Director::instance().end();
    // Both flags are cleared first, so each pass has exactly one of them on; either is enough to
    // keep the banner hidden.
    kv().setBoolForKey(keys::isOnMain, false);
    kv().setBoolForKey(keys::isOnLoading, false);
    kv().setBoolForKey(flag, true);
    clearEvents();
    exitMenu* popup = popupOn();
    // Created: banner on, then off again at once.
    auto out = of("bridge_out");
    // Creating the popup may send more than these two, so only the last pair is checked.
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2]["name"], "showAd");
    EXPECT_EQ(out.back()["name"], "hideAd");
    stepSeconds(3.1);
    openPopup();
    host_->setScaleY(0.8f);
    clearEvents();
    // The popup is open here, so the back key closes it: showAd goes out as usual and hideAd
    // follows at once.
    backKey();
    out = of("bridge_out");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["name"], "showAd");
    EXPECT_EQ(out[1]["name"], "hideAd");
    EXPECT_FLOAT_EQ(host_->getScaleY(), 1.0f);
    EXPECT_FALSE(popup->isShown);
  }
}

TEST_F(ExitMenuTest, PromotionVariantRowsAndLinks) {
  promotionReady("com.a.one,com.b.two,com.c.three,com.d.four");
  exitMenu* popup = popupOn();
  ASSERT_TRUE(pumpUntil([&] { return built("exitMenuLand.csb"); }));
  EXPECT_FALSE(built("exitMenu.csb"));
  ASSERT_NE(popup->rateButton, nullptr);
  ASSERT_NE(popup->exitAd0, nullptr);
  ASSERT_NE(popup->exitAd1, nullptr);
  EXPECT_EQ(where("texture", "node", "exitAd_0").size(), 1u);
  EXPECT_EQ(where("texture", "node", "exitAd_1").size(), 1u);
  stepSeconds(3.1);

  // Each opening draws its row anew; the cells and the links follow it.
  std::set<int> rows;
  std::set<std::string> left, right;
  for (int i = 0; i < 10; ++i) {
    openPopup();
    int row = popup->rowIndex;
    rows.insert(row);
    EXPECT_EQ(popup->exitAd0->getTextureRect(), pv::Rect(0, 200.0f * row, 200, 200));
    EXPECT_EQ(popup->exitAd1->getTextureRect(), pv::Rect(200, 200.0f * row, 200, 200));
    clearEvents();
    tapAt(i % 2 ? popup->exitAd1 : popup->exitAd0);
    auto urls = of("url");
    ASSERT_EQ(urls.size(), 1u);
    (i % 2 ? right : left).insert(urls[0]["url"]);
    // The id's place in the list is 2 * row + column, counted from 0: row 1 with the right button
    // gives 3, com.d.four.
    std::string want = i % 2 ? (row ? "com.d.four" : "com.b.two") : (row ? "com.c.three" : "com.a.one");
    EXPECT_EQ(urls[0]["url"], "market://details?id=" + want);
    EXPECT_FALSE(popup->isShown);
    EXPECT_EQ(where("anim", "name", "exitOut").size(), 1u);
    // Waiting 0.6 s lets the gate reopen, 0.5 s after closing, before the next opening.
    stepSeconds(0.6);
  }
  EXPECT_EQ(rows, (std::set<int>{0, 1}));

  openPopup();
  clearEvents();
  tapAt(popup->rateButton);
  ASSERT_EQ(of("url").size(), 1u);
  EXPECT_EQ(of("url")[0]["url"], "market://details?id=com.Harbingale.Pennyvale");
  EXPECT_FALSE(popup->isShown);
}

TEST_F(ExitMenuTest, OddIdsLeaveTheirButtonInert) {
  // Split at the commas, the list pairs com.ok.one with an id full of shell characters in row 0,
  // and a command substitution with an empty id in row 1. Only the left button of row 0 has a
  // usable id, so right-hand taps are all inert and left-hand ones depend on the row drawn.
  promotionReady("com.ok.one,com.x\";rm -rf ~,$(reboot),,");
  exitMenu* popup = popupOn();
  ASSERT_TRUE(pumpUntil([&] { return built("exitMenuLand.csb"); }));
  stepSeconds(3.1);
  int inert = 0, worked = 0;
  for (int i = 0; i < 8; ++i) {
    openPopup();
    clearEvents();
    tapAt(i % 2 ? popup->exitAd1 : popup->exitAd0);
    if (of("url").empty()) {
      ++inert;
      EXPECT_TRUE(popup->isShown) << "an inert button does not close the popup";
      // An inert tap leaves the popup open, so it is closed here; otherwise the next openPopup
      // would close it instead of opening it.
      backKey();
    } else {
      ++worked;
      EXPECT_EQ(of("url")[0]["url"], "market://details?id=com.ok.one");
    }
    stepSeconds(0.6);
  }
  EXPECT_GT(inert, 0);
  EXPECT_GT(worked, 0);
}

TEST_F(ExitMenuTest, StoredNullPathGivesThePlainVariant) {
  promotionReady("a,b,c,d");
  kv().setStringForKey(keys::exitImagePath, "NULL");
  exitMenu* popup = popupOn();
  ASSERT_TRUE(pumpUntil([&] { return built("exitMenu.csb"); }));
  // The promoted variant is built first and then given up for the plain one, so both files leave
  // an event and the promoted buttons' pointers are null again.
  EXPECT_TRUE(built("exitMenuLand.csb"));
  EXPECT_EQ(popup->exitAd0, nullptr);
  EXPECT_EQ(popup->rateButton, nullptr);
  EXPECT_EQ(popup->popupTimeline->getFileName(), "exitMenu.csb");
  stepSeconds(3.1);
  openPopup();
  tapAt(popup->yesButton);
  EXPECT_TRUE(quitAsked());
}

TEST_F(ExitMenuTest, FailedCatalogueGivesThePlainVariant) {
  for (int status : {404, 0}) {
    SCOPED_TRACE(status);
    // Ending the scene and clearing events keeps the first pass's exitMenu.csb event from
    // satisfying the wait of the second.
    pv::Director::instance().end();
    clearEvents();
    promotionReady("a,b,c,d");
    if (status == 0) {
      // This has to follow promotionReady, which points the host at the working server.
      Promotion::instance()->setHost("http://127.0.0.1:1");  // nothing listens there
    } else {
      server_.set(promotest::kExitPath, status, "gone");
    }
    exitMenu* popup = popupOn();
    ASSERT_TRUE(pumpUntil([&] { return built("exitMenu.csb"); }));
    // The stored picture and catalogue are complete, yet a failed request still leads to the plain
    // variant.
    EXPECT_FALSE(built("exitMenuLand.csb"));
    EXPECT_EQ(popup->exitAd0, nullptr);
  }
}

TEST_F(ExitMenuTest, NoBackKeyUntilAVariantIsBuilt) {
  promotionReady("a,b,c,d");
  server_.set(promotest::kExitPath, {pvtest::HttpServer::Mode::Hang, 200, ""});  // never answers
  exitMenu* popup = popupOn();
  // The condition is never true, so this just lets 0.3 s of frames and network go by.
  pumpUntil([] { return false; }, 0.3);
  backKey();
  EXPECT_FALSE(popup->isShown);
  EXPECT_TRUE(where("anim", "name", "exitIn").empty());
}

TEST_F(ExitMenuTest, AnswerAfterTheSceneIsGoneIsDropped) {
  promotionReady("a,b,c,d");
  server_.set(promotest::kExitPath, {pvtest::HttpServer::Mode::Reply, 200, "<ids>a,b,c,d</ids>", 200});
  popupOn();
  pv::Director::instance().end();  // the popup goes with its scene
  // Ending the director also ended its network pump: poll by hand.
  ASSERT_TRUE(pumpUntil([this] {
    pv::net::pollAll();
    return !where("http_done", "url", server_.url(promotest::kExitPath)).empty();
  }));
  // The wait for http_done shows that the answer did arrive, so the missing variant means it was
  // dropped and not merely late.
  EXPECT_FALSE(built("exitMenuLand.csb"));
}

TEST_F(ExitMenuTest, BothFilesHaveTheirNodesAndAnimations) {
  for (const char* file : {"exitMenu.csb", "exitMenuLand.csb"}) {
    SCOPED_TRACE(file);
    pv::Node* root = pv::SceneReader::createNode(file);
    pv::Node* text = pv::findChild(root, "text");
    ASSERT_NE(text, nullptr);
    std::vector<const char*> names = {"yes", "no"};
    // Comparing as std::string compares the text; two const char pointers would compare addresses.
    if (std::string(file) == "exitMenu.csb")
      names.push_back("Sprite_1");
    else
      names.insert(names.end(), {"rateus", "exitAd_0", "exitAd_1"});
    for (const char* n : names) EXPECT_NE(pv::findChild(text, n), nullptr) << n;
    pv::Timeline* tl = pv::SceneReader::createTimeline(file);
    EXPECT_TRUE(tl->isAnimationInfoExists("exitIn"));
    EXPECT_TRUE(tl->isAnimationInfoExists("exitOut"));
  }
  EXPECT_TRUE(of("missing").empty());
}

}  // namespace
