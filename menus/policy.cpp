/*
 * Writes the launch values to the key-value store while the layer is being built and swaps in the
 * splash 0.4 s after the enter transition, so the splash starts with those values in place.
 */
#include "menus/policy.h"

#include "keys/keys.h"
#include "engine/core/actions.h"
#include "engine/core/texture.h"
#include "engine/store/kv_store.h"
#include "frame/scene_factory.h"
#include "frame/steps.h"
#include "menus/splash.h"

pv::Scene* Policy::createScene() { return createPlainScene<Policy>(); }

Policy* Policy::create() { return createLayer<Policy>(); }

bool Policy::init() {
  pv::TextureCache::instance().removeAllTextures();
  writeLaunchValues();
  return true;
}

void Policy::writeLaunchValues() {
  auto& kv = pv::KeyValueStore::instance();
  kv.setBoolForKey(keys::scaleY, false);
  kv.setIntegerForKey(keys::adData, 0);
  kv.setBoolForKey(keys::soundState, true);
  kv.setBoolForKey(keys::effectState, true);
  kv.setBoolForKey(keys::firstStart, true);
  kv.setBoolForKey(keys::touchState, true);
  kv.setBoolForKey(keys::bannerAllowed, false);
  // Starting values only: mainAd::onStartCatalogue() replaces each of these three when the
  // catalogue has a field for it.
  kv.setIntegerForKey(keys::useCase, 2);
  kv.setIntegerForKey(keys::load, 5);
  kv.setIntegerForKey(keys::show, 1);
}

void Policy::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  runAction(sequence({wait(0.4), call([this] { runScene(Splash::createScene()); })}));
}
