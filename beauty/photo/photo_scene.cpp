#include "beauty/photo/photo_scene.h"

#include "bridge/platform_bridge.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/texture.h"
#include "engine/core/widgets.h"
#include "engine/render/capture.h"
#include "frame/photo.h"
#include "frame/scene_factory.h"
#include "frame/scene_links.h"
#include "promo/exit_menu.h"

namespace {
constexpr const char* kSelection = "sounds/selection.mp3";
}  // namespace

pv::Scene* GamePlaySceneSnapShot::createScene() { return createPlainScene<GamePlaySceneSnapShot>(); }

GamePlaySceneSnapShot* GamePlaySceneSnapShot::create() { return createLayer<GamePlaySceneSnapShot>(); }

bool GamePlaySceneSnapShot::init() {
  auto item = [this](const char* picture, const char* name, float y) {
    auto* it = pv::MenuItemImage::create(picture, picture, [this](pv::Ref* sender) { eventHandler(sender); });
    it->setName(name);
    it->setPosition(84, y);
    scaleUpDown(it, 0.3f, 1.1f, 1.0f);
    return it;
  };
  homeItem = item("home.png", "home", 420);
  saveItem = item("save.png", "save", 320);
  replayItem = item("replay.png", "replay", 220);
  // Shown: on the desktop the platform side saves into the player's pictures folder.
  menu = pv::Menu::create({homeItem, replayItem, saveItem});
  menu->setPosition(0, 0);
  addChild(menu, 5);

  photoSprite = photo::readBack();
  if (photoSprite) {
    photoSprite->setAnchorPoint({0, 0});
    photoSprite->setPosition(0, 0);
    addChild(photoSprite, 0);
    pv::Size win = pv::Director::instance().getWinSize();
    pv::Rect box = photoSprite->getBoundingBox();
    if (box.size.width > 0 && box.size.height > 0)
      photoSprite->setScale(win.width / box.size.width, win.height / box.size.height);
  }
  pv::TextureCache::instance().removeUnusedTextures();

  exitPopup = exitMenu::createExitMenu(nullptr, this);
  if (exitPopup) {
    exitPopup->setGlobalZOrder(10);
    addChild(exitPopup, 30);
  }
  return true;
}

void GamePlaySceneSnapShot::eventHandler(pv::Ref* sender) {
  if (sender == saveItem) {
    save();
    return;
  }
  stopAllEffect();
  playEffect(kSelection, false);
  if (sender == homeItem) {
    homeItem->setEnabled(false);
    pv::EventDispatcher::instance().removeAllEventListeners();
    runScene(links::mainMenu());
  } else if (sender == replayItem) {
    replayItem->setEnabled(false);
    pv::EventDispatcher::instance().removeAllEventListeners();
    runScene(links::level(10));
  }
}

void GamePlaySceneSnapShot::save() {
  saveItem->setEnabled(false);
  menu->setVisible(false);
  stopAllEffect();
  playEffect(photo::kCameraSound, false);
  pv::WeakRef<GamePlaySceneSnapShot> self(this);
  pv::ScreenCapture::request(photo::kFileName, [self](bool ok, const std::string& path) {
    if (GamePlaySceneSnapShot* scene = self.get()) scene->onScreenShot(ok, path);
  });
}

void GamePlaySceneSnapShot::onScreenShot(bool succeeded, const std::string&) {
  if (succeeded) PlatformBridge::instance().sendMessage("savePhoto");
  // Back whatever the outcome: a failed save must not strand the player without buttons.
  menu->setVisible(true);
  saveItem->setEnabled(true);
}
