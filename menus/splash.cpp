#include "menus/splash.h"

#include "app/keys.h"
#include "engine/core/actions.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/net/http_client.h"
#include "engine/store/kv_store.h"
#include "frame/scene_factory.h"
#include "menus/main_menu.h"

pv::Scene* Splash::createScene() { return createPlainScene<Splash>(); }

Splash* Splash::create() { return createLayer<Splash>(); }

bool Splash::init() {
  pv::TextureCache::instance().removeAllTextures();
  auto& kv = pv::KeyValueStore::instance();
  for (const char* key : {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::exitImagePath, keys::adImagePath,
                          keys::newImagePath})
    kv.setStringForKey(key, "NULL");
  kv.setBoolForKey(keys::laodingImages, true);
  kv.setBoolForKey(keys::downloadAdImageComplete, false);
  kv.setBoolForKey(keys::downloadExitImageComplete, false);
  kv.setBoolForKey(keys::downloadThumbImageComplete, false);

  auto* title = pv::Sprite::create("standin/title.png");
  title->setName("Splash (stand-in)");
  title->setPosition(480, 320);
  addChild(title);
  return true;
}

void Splash::onEnter() {
  loadAd::onEnter();
  runAction(pv::Sequence::create({pv::DelayTime::create(5.0), pv::CallFunc::create([this] {
                                    if (nextSceneRequested) return;
                                    pv::HttpClient::destroyInstance();
                                    loadNextScene();
                                  })}));
}

void Splash::loadNextScene() {
  if (nextSceneRequested) return;
  pv::log("load next scene crash");
  nextSceneRequested = true;
  runAction(pv::Sequence::create({pv::DelayTime::create(1.0), pv::CallFunc::create([this] {
                                    pv::EventDispatcher::instance().removeAllEventListeners();
                                    runScene(MainMenu::createScene());
                                  })}));
}
