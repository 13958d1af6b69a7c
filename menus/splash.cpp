/*
 * Shows the logo while the promotion data is being fetched. init() first resets the stored replies
 * and picture flags, then asks Promotion for the links, because the popups of later scenes decide
 * by those keys what to show. A timer started in init() leads on to the main menu, while
 * onEnterTransitionDidFinish() only plays the animation, burst and jingle. The nextSceneRequested
 * flag lets the switch happen once.
 */
#include "menus/splash.h"

#include "keys/keys.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/net/http_client.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_reader.h"
#include "engine/store/kv_store.h"
#include "frame/scene_factory.h"
#include "frame/steps.h"
#include "menus/main_menu.h"
#include "promo/promotion.h"

namespace {
constexpr const char* kSceneFile = "splashLandHarbingale.csb";
}

pv::Scene* Splash::createScene() { return createPlainScene<Splash>(); }

Splash* Splash::create() { return createLayer<Splash>(); }

bool Splash::init() {
  pv::TextureCache::instance().removeAllTextures();
  // What the popups of this run see is what this run fetches.
  auto& kv = pv::KeyValueStore::instance();
  // The text "NULL" marks a missing value; mainAd and ExitPopupLayer compare with exactly that
  // word.
  for (const char* key : {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::exitImagePath, keys::adImagePath,
                          keys::newImagePath})
    kv.setStringForKey(key, "NULL");
  kv.setBoolForKey(keys::laodingImages, true);
  // While these are false, mainAd hides its ad and new-apps pictures and the exit popups load the
  // plain variant.
  kv.setBoolForKey(keys::downloadAdImageComplete, false);
  kv.setBoolForKey(keys::downloadExitImageComplete, false);
  kv.setBoolForKey(keys::downloadThumbImageComplete, false);

  podiumParticle = pv::ParticleSystem::create("particles/onPodium.plist");
  podiumParticle->setPosition(480, 270);
  addChild(podiumParticle, 6);
  podiumParticle->stopSystem();

  splashRoot = pv::SceneReader::createNode(kSceneFile);
  splashTimeline = pv::SceneReader::createTimeline(kSceneFile);
  splashTimeline->gotoFrameAndPause(0);
  splashRoot->setPosition(480, 320);
  splashRoot->setAnchorPoint({0.5f, 0.5f});
  addChild(splashRoot, 0);
  splashRoot->runAction(splashTimeline);

  // Has to follow the resets above, which would otherwise wipe an answer.
  Promotion::instance()->callForLinks();

  // Runs from the start of the fade-in; the menu never waits for the network.
  splashRoot->runAction(sequence({wait(kSwitchAfter), call([this] {
                                     if (nextSceneRequested) return;
                                     pv::HttpClient::destroyInstance();
                                     // loadNextScene() waits another second, so the scene change
                                     // starts 5.0 + 1.0 = 6.0 s after this timer.
                                     loadNextScene();
                                   })}));
  return true;
}

void Splash::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  runAction(sequence({
      play(splashTimeline, "timeLineSN"),
      wait(1.0),
      call([this] {
        podiumParticle->resetSystem();
        playEffect("allPubSounds/harbingale.mp3", false);
      }),
      wait(1.66),
  }));
}

void Splash::loadNextScene() {
  if (nextSceneRequested) return;
  pv::log("load next scene crash");
  // Set before the delay, so a call during that second is turned away.
  nextSceneRequested = true;
  runAction(sequence({wait(kFadeDelay), call([this] {
                        // Removed before createScene() runs, so that listeners the menu registers
                        // while it is built survive.
                        pv::EventDispatcher::instance().removeAllEventListeners();
                        runScene(MainMenu::createScene());
                      })}));
}
