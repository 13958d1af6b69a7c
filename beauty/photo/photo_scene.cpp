/*
 * Shows the last capture with three buttons over it and carries a save through to its answer.
 * save() clears the buttons and marks and requests a capture; onScreenShot() brings the buttons
 * back and sends "savePhoto"; the platform's "photoSaved" then reaches onSaved(), which plays
 * either the print flying into the folder or the failure card. Both the capture and the answer can
 * come after the scene is gone, so their call-backs hold weak references. One bridge group is
 * shared by successive photo scenes, and g_answering tells which of them owns it.
 */
#include "beauty/photo/photo_scene.h"

#include "bridge/platform_bridge.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/event.h"
#include "engine/core/texture.h"
#include "engine/core/widgets.h"
#include "engine/render/capture.h"
#include "frame/photo.h"
#include "frame/scene_factory.h"
#include "frame/scene_links.h"
#include "frame/steps.h"
#include "promo/exit_menu.h"

namespace {
constexpr const char* kSelection = "sounds/selection.mp3";
constexpr const char* kBridgeGroup = "photoSel";
const pv::Vec2 kFolderAt{84, 110};
const pv::Vec2 kMiddle{480, 320};
// Above the photo (0) and the menu (5), below the exit popup (30); the print and the failure card
// go one higher, at 7.
constexpr int kMarksZ = 6;
// The scene whose call-back answers "photoSaved": a scene leaving after the next one
// was made must not take the new one's away.
const GamePlaySceneSnapShot* g_answering = nullptr;
}  // namespace

// The level is set after the scene is built, because create() and init() take no argument. Code in
// init() therefore still sees replayLevel_ as 0.
pv::Scene* GamePlaySceneSnapShot::createScene(unsigned replayLevel) {
  pv::Scene* scene = createPlainScene<GamePlaySceneSnapShot>();
  if (scene && !scene->getChildren().empty())
    if (auto* layer = dynamic_cast<GamePlaySceneSnapShot*>(scene->getChildren().front()))
      layer->replayLevel_ = replayLevel;
  return scene;
}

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
    // Width and height are scaled apart, so a photo of other proportions is stretched to fill the
    // window: 480 x 320 in a 960 x 640 window gives 2 and 2. An empty box is skipped, as it would
    // divide by zero.
    if (box.size.width > 0 && box.size.height > 0)
      photoSprite->setScale(win.width / box.size.width, win.height / box.size.height);
  }
  pv::TextureCache::instance().removeUnusedTextures();

  folder = pv::Sprite::create("photo/folder.png");
  folder->setName("folder");
  folder->setPosition(kFolderAt);
  folder->setVisible(false);
  addChild(folder, kMarksZ);
  savedTick = pv::Sprite::create("photo/tick.png");
  savedTick->setName("savedTick");
  pv::Size fs = folder->getContentSize();
  savedTick->setPosition(fs.width * 0.85f, fs.height * 0.8f);
  savedTick->setVisible(false);
  // As a child of the folder the tick moves, scales and hides with it, and its place is measured
  // in the folder's own size.
  folder->addChild(savedTick, 1);
  notSaved = pv::Sprite::create("photo/not_saved.png");
  notSaved->setName("notSaved");
  notSaved->setPosition(kMiddle);
  notSaved->setVisible(false);
  addChild(notSaved, kMarksZ + 1);

  // One answer call-back at a time: an earlier photo scene's would be found first.
  auto& bridge = PlatformBridge::instance();
  bridge.removeCallbacks(kBridgeGroup);
  pv::WeakRef<GamePlaySceneSnapShot> self(this);
  g_answering = this;
  // An answer without "saved", or with anything but "1", counts as a failure, so the player is not
  // shown a tick for it.
  bridge.addCallback(kBridgeGroup, "photoSaved", this, [self](pv::Node*, const PlatformBridge::Params& p) {
    auto it = p.find("saved");
    if (GamePlaySceneSnapShot* scene = self.get()) scene->onSaved(it != p.end() && it->second == "1");
  });

  exitPopup = exitMenu::createExitMenu(nullptr, this);
  if (exitPopup) {
    exitPopup->setGlobalZOrder(10);
    addChild(exitPopup, 30);
  }
  return true;
}

void GamePlaySceneSnapShot::eventHandler(pv::Ref* sender) {
  // Save leaves before the common sound handling because save() stops the effects itself and plays
  // the camera sound instead of the click.
  if (sender == saveItem) {
    save();
    return;
  }
  stopAllEffect();
  playEffect(kSelection, false);
  if (sender == homeItem) {
    homeItem->setEnabled(false);
    // The listeners go before the scene change starts, so a second tap during the transition
    // cannot start another one.
    pv::EventDispatcher::instance().removeAllEventListeners();
    runScene(links::mainMenu());
  } else if (sender == replayItem) {
    replayItem->setEnabled(false);
    pv::EventDispatcher::instance().removeAllEventListeners();
    runScene(links::level(replayLevel_));
  }
}

void GamePlaySceneSnapShot::onExit() {
  // When scene B is made while A is still leaving, B's init() has already put itself in
  // g_answering; A then finds another owner and leaves B's call-back in place.
  if (g_answering == this) {
    PlatformBridge::instance().removeCallbacks(kBridgeGroup);
    g_answering = nullptr;
  }
  loadAd::onExit();
}

// The capture is taken with a later frame, not inside this call, so whatever must stay out of the
// picture is hidden before the request. Running actions are stopped as well, or an earlier card or
// folder could still be animating.
void GamePlaySceneSnapShot::save() {
  saveItem->setEnabled(false);
  menu->setVisible(false);
  // The marks of an earlier save stay out of the picture too.
  if (pv::Node* p = getChildByName("print")) p->removeFromParentAndCleanup(true);
  folder->stopAllActions();
  folder->setVisible(false);
  savedTick->setVisible(false);
  notSaved->stopAllActions();
  notSaved->setVisible(false);
  stopAllEffect();
  playEffect(photo::kCameraSound, false);
  pv::WeakRef<GamePlaySceneSnapShot> self(this);
  pv::ScreenCapture::request(photo::kFileName, [self](bool ok, const std::string& path) {
    if (GamePlaySceneSnapShot* scene = self.get()) scene->onScreenShot(ok, path);
  });
}

void GamePlaySceneSnapShot::onScreenShot(bool succeeded, const std::string&) {
  // Back whatever the outcome: a failed save must not strand the player without buttons.
  menu->setVisible(true);
  saveItem->setEnabled(true);
  // A good capture shows no mark yet: the photo still has to reach the pictures folder, and only
  // the "photoSaved" answer tells whether it did.
  if (succeeded)
    PlatformBridge::instance().sendMessage("savePhoto");
  else
    showNotSaved("the screen could not be captured");
}

void GamePlaySceneSnapShot::onSaved(bool saved) {
  if (saved)
    showSaved();
  else
    showNotSaved("the pictures folder could not take it");
}

void GamePlaySceneSnapShot::showSaved() {
  pv::log("photo: saved");
  // Set to zero before the steps make it visible, so the folder grows from nothing instead of
  // flashing at its old size.
  folder->setScale(0);
  run({this, this}, {stopActions(folder), show(folder), hide(savedTick), scaleTo(folder, 0.25f, 1)});
  // The print: a white frame round the photo, flying from the middle into the folder.
  auto* print = pv::Sprite::create("photo/print.png");
  print->setName("print");
  print->setPosition(kMiddle);
  addChild(print, kMarksZ + 1);
  if (pv::Sprite* picture = photo::readBack()) {
    pv::Size ps = print->getContentSize(), is = picture->getContentSize();
    if (is.width > 0 && is.height > 0) {
      // The photo is fitted to 86% of the print's width and 76% of its height. A 300 x 300 print
      // with a 960 x 640 photo would give 258 / 960 = 0.269 and 228 / 640 = 0.356. Centred at 56%
      // of the height, it leaves 18% of the frame on the side of y = 0 and 6% on the other.
      picture->setScale(ps.width * 0.86f / is.width, ps.height * 0.76f / is.height);
      picture->setPosition(ps.width / 2, ps.height * 0.56f);
      print->addChild(picture);
    }
  }
  pv::WeakRef<GamePlaySceneSnapShot> self(this);
  // The print rests 0.5 s and flies 0.7 s, so the tick and the chime come at 1.2 s; the tick's
  // bounce ends at 1.45 s.
  print->runAction(pv::Sequence::create(
      {pv::DelayTime::create(0.5),
       pv::Spawn::create({pv::EaseCubicIn::create(pv::MoveTo::create(0.7, kFolderAt)), pv::ScaleTo::create(0.7, 0.15)}),
       pv::CallFunc::create([self] {
         // Kept in a local because removing the print may also drop the action that holds this
         // lambda; the lines after the removal use the local alone.
         GamePlaySceneSnapShot* scene = self.get();
         if (!scene) return;
         if (pv::Node* p = scene->getChildByName("print")) p->removeFromParentAndCleanup(true);
         scene->savedTick->setVisible(true);
         scene->savedTick->setScale(0);
         scene->savedTick->runAction(pv::Sequence::create({pv::ScaleTo::create(0.15, 1.3), pv::ScaleTo::create(0.1, 1)}));
         scene->playEffect(kSavedSound, false);
       })}));
}

void GamePlaySceneSnapShot::showNotSaved(const char* why) {
  pv::log("photo: could not save the photo (%s)", why);
  // The opacity is restored because an earlier card ended with a fade to 0 and would otherwise
  // come back invisible. stopActions has to precede the new sequence below, which it would stop
  // too.
  run({this, this}, {sound({this, this}, kNotSavedSound), stopActions(notSaved), show(notSaved), opacity(notSaved, 255)});
  notSaved->setScale(0.6f);
  // In all 0.2 + 3.0 + 0.4 = 3.6 s pass before the card is hidden.
  notSaved->runAction(pv::Sequence::create({pv::ScaleTo::create(0.2, 1), pv::DelayTime::create(kNotSavedSeconds),
                                            pv::FadeOut::create(0.4), pv::CallFunc::create([this] {
                                              notSaved->setVisible(false);
                                            })}));
}
