/*
 * Builds the loading card as a tree of sprites under one background, runs it on timers and takes
 * it down by whichever end comes first. loadInterAd stores the host and menu, then showImage
 * builds the tree, asks the platform side for an ad and queues the timed steps. Midway, closeStep
 * swaps the platform call-back and asks for the ad to be shown. The last timed step and
 * onCloseReturn both end in removeCard, which ignores a card already gone. The isOnLoading flag in
 * the store is set while this runs and cleared by either end.
 */
#include "frame/interstitial_card.h"

#include <algorithm>
#include <functional>

#include "keys/keys.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/widgets.h"
#include "engine/scene/particle.h"
#include "engine/store/kv_store.h"

namespace {
pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }
PlatformBridge& bridge() { return PlatformBridge::instance(); }
const PlatformBridge::Params kBundle{{"bundleid", "loadADMob"}};
}  // namespace

InterstitialCard::InterstitialCard(pv::Node* owner, loadBanner& banner) : owner_(owner), banner_(banner) {}

// 2 and unknown values such as 0 or 7 all come out as 2, so showImage spots an unknown value by
// comparing the result with its input.
int InterstitialCard::pacingCase(int useCase) { return useCase == 1 || useCase == 3 ? useCase : 2; }

void InterstitialCard::loadInterAd(pv::Node* layer, pv::Menu* menu) {
  adLayer = layer;
  adMenu = menu;
  // The menu may be freed while the card is up, so removeCard re-enables it through this weak
  // reference and not through adMenu.
  menuRef_ = pv::WeakRef<pv::Menu>(menu);
  showImage();
}

void InterstitialCard::showImage() {
  pv::Size visible = pv::Director::instance().getVisibleSize();
  float w = visible.width, h = visible.height;

  adBackground = pv::Sprite::create("Adloading/bg.png");
  adBackground->setName("adBackground");
  adBackground->setAnchorPoint({0, 0});
  adBackground->setPosition(0, 0);
  adLayer->addChild(adBackground, 9);
  // Names the newest card. A later showImage overwrites it, and removeCard compares against it to
  // tell whether the sprite fields still belong to the card being removed.
  card_ = pv::WeakRef<pv::Sprite>(adBackground);
  if (adMenu) adMenu->setEnabled(false);

  // Both offsets are shares of the visible height: at 640 the strip sits at 320 - 217.6 = 102.4
  // and the text at 320 + 83.2 = 403.2.
  stripPosition = {w * 0.5f, h * 0.5f - h * 34 / 100};
  textBackgroundPosition = {w * 0.5f, h * 0.5f + h * 13 / 100};

  kv().setBoolForKey(keys::isOnLoading, true);
  bridge().sendMessage("hideAd");
  adLayer->setScaleY(1.0f);

  auto* inner = pv::Sprite::create("Adloading/bg.png");
  inner->setPosition(w * 0.5f, h * 0.5f);
  // On a portrait screen the picture is turned a quarter.
  if (w < h) inner->setRotation(90);
  adBackground->addChild(inner, 1);

  adTextBackground = pv::Sprite::create("Adloading/textBg.png");
  adTextBackground->setPosition(textBackgroundPosition);
  adBackground->addChild(adTextBackground, 2);
  double tw = adTextBackground->getContentSize().width, th = adTextBackground->getContentSize().height;
  // Publisher and title are children of the text background, so they are placed in its own space:
  // with a height of 200 they stand at 151.4 and 92.6.
  publisherPosition = {static_cast<float>(tw * 0.5), static_cast<float>(th * 0.5 + th * 25.7 / 100)};
  titlePosition = {static_cast<float>(tw * 0.5), static_cast<float>(th * 0.5 - th * 3.7 / 100)};

  adPublisher = pv::Sprite::create("Adloading/pub.png");
  adPublisher->setPosition(publisherPosition);
  adTextBackground->addChild(adPublisher, 2);
  adTitle = pv::Sprite::create("Adloading/title.png");
  adTitle->setPosition(titlePosition);
  adTextBackground->addChild(adTitle, 2);

  adStrip = pv::Sprite::create("Adloading/strip.png");
  adStrip->setPosition(stripPosition);
  adBackground->addChild(adStrip, 3);

  adProgressBar = pv::ProgressTimer::create(pv::Sprite::create("Adloading/bar.png"));
  adProgressBar->setName("adProgressBar");
  adProgressBar->setType(pv::ProgressTimer::Type::Bar);
  // Midpoint x 0 with a change rate along x alone makes the bar grow from its left edge at full
  // height.
  adProgressBar->setMidpoint({0, 0.5f});
  adProgressBar->setBarChangeRate({1, 0});
  adProgressBar->setPercentage(0);
  adProgressBar->setPosition(stripPosition);
  adBackground->addChild(adProgressBar, 2);

  adParticles = pv::ParticleSystem::create("Adloading/title.plist");
  adParticles->setPosition(adTextBackground->getPosition());
  adBackground->addChild(adParticles, 2);

  // Two endless relative moves run together, 2 s up and down and 4.2 s sideways. As the periods
  // differ, the title drifts instead of retracing one line.
  adTitle->runAction(pv::RepeatForever::create(
      pv::Sequence::create({pv::MoveBy::create(1.0, {0, 10}), pv::MoveBy::create(1.0, {0, -10})})));
  adTitle->runAction(pv::RepeatForever::create(
      pv::Sequence::create({pv::MoveBy::create(2.1, {5, 0}), pv::MoveBy::create(2.1, {-5, 0})})));

  // The old entry goes before the new one is added, and the call-back is in place before the
  // request is sent, so a quick answer finds its handler.
  bridge().removeCallbacks("AdSelectors");
  pv::WeakRef<pv::Node> self(owner_);
  bridge().addCallback("AdSelectors", "returnFromAD", adLayer, [self, me = this](pv::Node* n, const PlatformBridge::Params& p) {
    if (self.get()) me->returnFromAD(n, p);
  });
  bridge().sendMessage("requestAdMobInterstitial", kBundle);

  int useCase = kv().getIntegerForKey(keys::useCase, 2);
  // A negative stored value is raised to 0, since it ends up as an action's duration.
  int load = std::max(0, kv().getIntegerForKey(keys::load, 5));
  int show = std::max(0, kv().getIntegerForKey(keys::show, 1));
  int pacing = pacingCase(useCase);
  if (pacing != useCase) pv::log("useCase %d unknown; the card is paced as useCase 2", useCase);

  // Each step names the card it belongs to: a second card shown meanwhile
  // must not be taken down by the first one's timer. The steps run on the
  // host layer, so they also check that this layer is still there.
  pv::WeakRef<pv::Sprite> card = card_;
  pv::WeakRef<pv::Node> host(adLayer);
  // The steps outlive this call, so they capture by value. The raw `me` is touched after the weak
  // owner reference proves alive, as the card is a part of that owner.
  auto step = [self, me = this](std::function<void(InterstitialCard*)> fn) {
    return pv::CallFunc::create([self, me, fn] {
      if (self.get()) fn(me);
    });
  };
  auto backOn = step([](InterstitialCard*) {
    kv().setBoolForKey(keys::isOnLoading, false);
    bridge().sendMessage("showAd");
  });
  // `line` is kept as a bare pointer until the step runs, so pass string literals.
  auto fit = [&](const char* line) {
    return step([host, line](InterstitialCard* me) {
      if (pv::Node* h = host.get()) me->banner_.setSceneScale(h);
      pv::log("%s", line);
    });
  };
  auto remove = step([card](InterstitialCard* me) { me->removeCard(card); });
  auto close = step([](InterstitialCard* me) { me->closeStep(); });

  if (pacing == 3) {
    // These steps run on the layer, so stopping the progress bar does not cancel them. If
    // onCloseReturn comes first, `remove` later finds its card gone and does nothing.
    adLayer->runAction(pv::Sequence::create({pv::DelayTime::create(0.2), close, pv::DelayTime::create(0.2), backOn,
                                             fit("i am back form another hell"), remove}));
    return;
  }
  // With `load` 5 the bar is full at 6 s and the card goes at 6.2 s. The sequence runs on the bar,
  // so stopping the bar cancels whatever is left of it. `remove` stays last because it takes down
  // the very node that runs the sequence.
  adProgressBar->runAction(pv::Sequence::create({pv::DelayTime::create(1.0), pv::ProgressTo::create(load, 100), backOn,
                                                 fit("i am back form hell"), pv::DelayTime::create(0.2), remove}));
  // Runs on the layer, apart from the bar: with `show` 1 the ad is asked for at 2 s, whatever the
  // bar has reached.
  adLayer->runAction(pv::Sequence::create({pv::DelayTime::create(show + 1.0), close}));
}

void InterstitialCard::closeStep() {
  // From here the platform side answers to onCloseReturn instead of returnFromAD. The swap comes
  // before the message, so the answer cannot arrive ahead of its handler.
  bridge().removeCallbacks("AdSelectors");
  pv::WeakRef<pv::Node> self(owner_);
  bridge().addCallback("AdSelectors", "onCloseReturn", adLayer, [self, me = this](pv::Node* n, const PlatformBridge::Params& p) {
    if (self.get()) me->onCloseReturn(n, p);
  });
  bridge().sendMessage("loadAdMobInterstitial", kBundle);
}

void InterstitialCard::removeCard(const pv::WeakRef<pv::Sprite>& card) {
  pv::Sprite* c = card.get();
  if (!c) return;
  // Compared before the removal, which may free the sprite and clear the weak reference.
  bool current = card_.get() == c;
  c->removeFromParentAndCleanup(true);
  pv::log("ad card removed");
  if (current) {
    // The children go down with the background, so their pointers are cleared together. When an
    // older card is removed, the fields already point at the newer one and are left alone.
    adBackground = adStrip = adTextBackground = adPublisher = adTitle = nullptr;
    adParticles = nullptr;
    adProgressBar = nullptr;
    card_ = {};
  }
  if (pv::Menu* m = menuRef_.get()) m->setEnabled(true);
}

// Just logs: the timed steps run the same with or without this answer.
void InterstitialCard::returnFromAD(pv::Node*, const PlatformBridge::Params&) { pv::log("i am called returnFromAD"); }

void InterstitialCard::onCloseReturn(pv::Node*, const PlatformBridge::Params&) {
  pv::log("i am called onCloseReturn");
  // The timed steps may have taken the card down already; the ad's close
  // still restores the banner space.
  pv::WeakRef<pv::Sprite> card = card_;
  // Stops the fill and the steps queued behind it; the lines below restore the scale, clear the
  // flag and remove the card at once in their place.
  if (card.get() && adProgressBar) adProgressBar->stopAllActions();
  if (adLayer) banner_.setSceneScale(adLayer);
  kv().setBoolForKey(keys::isOnLoading, false);
  removeCard(card);
}
