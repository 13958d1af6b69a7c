#include "menus/main_menu.h"

#include "app/keys.h"
#include "engine/core/event.h"
#include "engine/core/texture.h"
#include "engine/store/kv_store.h"
#include "frame/scene_factory.h"
#include "app/level_table.h"

pv::Scene* MainMenu::createScene() { return createPlainScene<MainMenu>(); }

MainMenu* MainMenu::create() { return createLayer<MainMenu>(); }

bool MainMenu::init() {
  pv::TextureCache::instance().removeAllTextures();
  auto& kv = pv::KeyValueStore::instance();
  kv.setIntegerForKey(keys::currScene, 0);
  kv.setBoolForKey(keys::bannerAllowed, true);

  auto* title = pv::Sprite::create("standin/title.png");
  title->setName("Main menu (stand-in)");
  title->setPosition(480, 440);
  addChild(title);
  playButton_ = pv::Sprite::create("standin/level.png");
  playButton_->setName("play");
  playButton_->setPosition(480, 220);
  addChild(playButton_, 1);
  addSoundButton(150, 580, this);

  auto* touch = pv::EventListenerTouchOneByOne::create();
  touch->setSwallowTouches(true);
  touch->onTouchBegan = [this](pv::Touch* t, pv::Event*) {
    if (!isSceneTouchEnable()) return false;
    if (playButton_->getBoundingBox().containsPoint(convertToNodeSpace(t->getLocation()))) {
      disableSceneTouch();
      loadBannerAd(this);
      pv::EventDispatcher::instance().removeAllEventListeners();
      runScene(selectionScene());
    }
    return true;
  };
  pv::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touch, this);
  return true;
}

void MainMenu::onEnter() {
  loadAd::onEnter();
  pv::KeyValueStore::instance().setBoolForKey(keys::bannerAllowed, true);
}
