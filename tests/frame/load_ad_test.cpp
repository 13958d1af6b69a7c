// The interstitial card: what it builds, and how it goes away.
#include "keys/keys.h"
#include "engine/audio/audio.h"
#include "engine/core/widgets.h"
#include "engine/scene/particle.h"
#include "frame/load_ad.h"
#include "frame_fixture.h"

namespace frametest {
namespace {

// Follows the interstitial card from the call that builds it to the moment it leaves its layer.
// loadInterAd puts the card up, tells the platform to hide the banner and starts timed steps: one
// asks for the ad and swaps the returnFromAD callback for onCloseReturn, another takes the card
// down, clears its pointer and enables the menu again. The tests step whole frames, 30 to the
// second, and read the messages sent, the registered callback names and the stored loading flag.
// Audio is started before the layer is made and shut down before the base fixture ends.
class CardTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    pv::Audio::instance().init(false);
    layer = add(pv::create<loadAd>());
  }
  void TearDown() override {
    pv::Audio::instance().shutdown();
    FrameTest::TearDown();
  }
  size_t cards() const {
    // Counts by name among the children because card.adBackground holds just the newest card,
    // while two can be up at once.
    size_t n = 0;
    for (pv::Node* c : layer->getChildren()) n += c->getName() == "adBackground";
    return n;
  }
  loadAd* layer = nullptr;
};

TEST_F(CardTest, BuildsTheCardOverTheLayer) {
  layer->setScaleY(0.9f);  // squeezed under a banner
  Events ev;
  layer->loadInterAd(layer, nullptr);

  ASSERT_NE(layer->card.adBackground, nullptr);
  EXPECT_EQ(layer->card.adBackground->getParent(), layer);
  EXPECT_EQ(layer->card.adBackground->getLocalZOrder(), 9);
  EXPECT_EQ(layer->card.adBackground->getAnchorPoint(), (pv::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);
  EXPECT_TRUE(kv().getBoolForKey(keys::isOnLoading, false));

  EXPECT_FLOAT_EQ(layer->card.stripPosition.x, 480);
  // On a 960 by 640 screen centred at 480, 320, the strip sits at 320 - 217.6 = 102.4 and the text
  // background at 320 + 83.2 = 403.2.
  EXPECT_FLOAT_EQ(layer->card.stripPosition.y, 320 - 640 * 0.34f);
  EXPECT_FLOAT_EQ(layer->card.textBackgroundPosition.y, 320 + 640 * 0.13f);
  pv::Size text = layer->card.adTextBackground->getContentSize();
  EXPECT_FLOAT_EQ(layer->card.publisherPosition.x, text.width * 0.5f);
  EXPECT_FLOAT_EQ(layer->card.publisherPosition.y, static_cast<float>(text.height * 0.5 + text.height * 25.7 / 100));
  EXPECT_FLOAT_EQ(layer->card.titlePosition.y, static_cast<float>(text.height * 0.5 - text.height * 3.7 / 100));
  EXPECT_EQ(layer->card.adPublisher->getParent(), layer->card.adTextBackground);
  EXPECT_EQ(layer->card.adTitle->getParent(), layer->card.adTextBackground);
  EXPECT_EQ(layer->card.adStrip->getLocalZOrder(), 3);
  EXPECT_EQ(layer->card.adTitle->getNumberOfRunningActions(), 2u);

  pv::ProgressTimer* bar = layer->card.adProgressBar;
  EXPECT_EQ(bar->getType(), pv::ProgressTimer::Type::Bar);
  // A midpoint on the left edge with change along x alone makes the bar fill from left to right at
  // full height.
  EXPECT_EQ(bar->getMidpoint(), (pv::Vec2{0, 0.5f}));
  EXPECT_EQ(bar->getBarChangeRate(), (pv::Vec2{1, 0}));
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
  EXPECT_EQ(bar->getPosition(), layer->card.stripPosition);
  EXPECT_EQ(layer->card.adParticles->getPosition(), layer->card.adTextBackground->getPosition());
  EXPECT_EQ(layer->card.adParticles->getFile(), "Adloading/title.plist");

  // The inner background is not turned on a landscape screen.
  size_t inner = 0;
  for (pv::Node* c : layer->card.adBackground->getChildren()) {
    auto* s = dynamic_cast<pv::Sprite*>(c);
    if (s && s->getFileName() == "Adloading/bg.png") {
      ++inner;
      EXPECT_FLOAT_EQ(s->getRotation(), 0);
      EXPECT_EQ(s->getPosition(), (pv::Vec2{480, 320}));
    }
  }
  EXPECT_EQ(inner, 1u);

  EXPECT_EQ(ev.sent(), (std::vector<std::string>{"hideAd", "requestAdMobInterstitial"}));
  EXPECT_EQ(PlatformBridge::instance().callbackNames(), std::vector<std::string>{"returnFromAD"});
}

TEST_F(CardTest, MenuIsDisabledWhileTheCardIsUp) {
  auto* menu = pv::Menu::create();
  layer->addChild(menu);
  layer->loadInterAd(layer, menu);
  EXPECT_FALSE(menu->isEnabled());
  step(frames(6.2));
  EXPECT_EQ(layer->card.adBackground, nullptr);
  EXPECT_EQ(cards(), 0u);
  EXPECT_TRUE(menu->isEnabled());
  // The fallback is the opposite of the expected value, so a flag that was never stored fails the
  // check.
  EXPECT_FALSE(kv().getBoolForKey(keys::isOnLoading, true));
}

TEST_F(CardTest, PacingCasesAtTheirTimes) {
  struct Case {
    int useCase, load, show;
    double askAt, gone;
  };
  // Apart from useCase 3, the request goes out at show + 1 s and the card leaves at load + 1.2 s:
  // load 5 and show 1 give 2.0 and 6.2. useCase 3 has 0.2 and 0.4 instead, and 9 comes out like 2.
  // With load 3 and show 4 the request comes at 5.0, after the card has gone at 4.2.
  const Case cases[] = {
      {2, 5, 1, 2.0, 6.2}, {1, 3, 4, 5.0, 4.2}, {3, 5, 1, 0.2, 0.4}, {0, 2, 0, 1.0, 3.2}, {9, 5, 1, 2.0, 6.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "useCase " << c.useCase);
    kv().setIntegerForKey(keys::useCase, c.useCase);
    kv().setIntegerForKey(keys::load, c.load);
    kv().setIntegerForKey(keys::show, c.show);
    loadAd* l = add(pv::create<loadAd>());
    Events ev;
    l->loadInterAd(l, nullptr);
    double asked = -1, gone = -1;
    for (int f = 1; f <= frames(8) && (asked < 0 || gone < 0); ++f) {
      // Only messages added by this frame are looked at, so the time recorded is that of the frame
      // that sent them.
      size_t sentBefore = ev.sent().size();
      bool up = l->card.adBackground != nullptr;
      step();
      auto sent = ev.sent();
      for (size_t i = sentBefore; i < sent.size(); ++i)
        if (sent[i] == "loadAdMobInterstitial") asked = f / 30.0;
      if (up && !l->card.adBackground) gone = f / 30.0;
    }
    EXPECT_NEAR(asked, c.askAt, 1e-6);
    EXPECT_NEAR(gone, c.gone, 1e-6);
    EXPECT_EQ(PlatformBridge::instance().callbackNames(), std::vector<std::string>{"onCloseReturn"});
    l->removeFromParent();
    step();
  }
}

TEST_F(CardTest, CloseReturnTakesTheCardDownAtOnce) {
  layer->loadInterAd(layer, nullptr);
  step(frames(2.0));
  // At 2.0 s the request has just gone out, and only from then on is onCloseReturn registered.
  ASSERT_EQ(PlatformBridge::instance().callbackNames(), std::vector<std::string>{"onCloseReturn"});
  Events ev;
  pv::deliverBridgeMessage("onCloseReturn", "{}");
  step();
  EXPECT_EQ(cards(), 0u);
  EXPECT_EQ(layer->card.adBackground, nullptr);
  EXPECT_TRUE(ev.logged("i am called onCloseReturn"));
  EXPECT_FALSE(kv().getBoolForKey(keys::isOnLoading, true));
  // The timed steps died with the card: nothing more happens.
  ev.clear();
  // Six more seconds pass the 6.2 s mark at which the card would have come down by itself.
  step(frames(6));
  EXPECT_TRUE(ev.sent().empty());
  EXPECT_FALSE(ev.logged("i am back form hell"));
}

TEST_F(CardTest, CloseReturnAfterTheCardIsGoneIsHarmless) {
  layer->loadInterAd(layer, nullptr);
  step(frames(7));
  ASSERT_EQ(cards(), 0u);
  Events ev;
  // The callback is still registered after the card's own end, so it runs here with adBackground
  // already null.
  pv::deliverBridgeMessage("onCloseReturn", "{}");
  step();
  EXPECT_TRUE(ev.logged("i am called onCloseReturn"));
  EXPECT_FALSE(kv().getBoolForKey(keys::isOnLoading, true));
}

TEST_F(CardTest, ReturnFromAdOnlyLogs) {
  layer->loadInterAd(layer, nullptr);
  Events ev;
  pv::deliverBridgeMessage("returnFromAD", "{}");
  step();
  EXPECT_TRUE(ev.logged("i am called returnFromAD"));
  EXPECT_EQ(cards(), 1u);
}

TEST_F(CardTest, SecondCardReplacesTheCallBacksAndOutlivesTheFirstTimer) {
  layer->loadInterAd(layer, nullptr);
  step(frames(3.0));
  layer->loadInterAd(layer, nullptr);
  EXPECT_EQ(PlatformBridge::instance().callbackNames(), std::vector<std::string>{"returnFromAD"});
  EXPECT_EQ(cards(), 2u);
  // The cards start at 0 and 3.0 s, so they end at 6.2 and 9.2 s. The first one's end must leave
  // the shared pointer on the second card.
  step(frames(3.2));  // the first card's time is up
  EXPECT_EQ(cards(), 1u);
  EXPECT_NE(layer->card.adBackground, nullptr);
  step(frames(3.0));  // and the second's
  EXPECT_EQ(cards(), 0u);
  EXPECT_EQ(layer->card.adBackground, nullptr);
}

TEST_F(CardTest, LayerLeftWhileTheCardIsUp) {
  layer->loadInterAd(layer, nullptr);
  step(frames(1.0));
  layer->removeFromParent();
  layer = nullptr;
  Events ev;
  step(frames(8));
  pv::deliverBridgeMessage("onCloseReturn", "{}");  // an answer for the gone layer
  step(2);
  // Its timers died with it: no request, no banner, no log of the close.
  EXPECT_TRUE(ev.sent().empty());
  EXPECT_FALSE(ev.logged("i am called onCloseReturn"));
  EXPECT_TRUE(kv().getBoolForKey(keys::isOnLoading, false));
}

}  // namespace
}  // namespace frametest
