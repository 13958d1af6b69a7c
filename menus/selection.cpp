/*
 * Builds the level map from a scene file, ties a touch handler to each level button found in it,
 * and leads on to a level or back to the main menu. init() leaves the touch gate closed; the
 * opening sequence or the exit popup's own timer opens it later, and until then
 * levelButtonTouched() ignores taps. Both ways out remove the event listeners before the next
 * scene is built, and selectionBusy keeps a second tap from starting another level.
 */
#include "menus/selection.h"

#include <string>

#include "keys/keys.h"
#include "frame/scene_links.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/core/widgets.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_reader.h"
#include "engine/store/kv_store.h"
#include "frame/scene_factory.h"
#include "frame/steps.h"
#include "menus/main_menu.h"
#include "promo/exit_menu.h"

namespace {
constexpr const char* kSceneFile = "selection.csb";
constexpr const char* kSelection = "sounds/selection.mp3";
}  // namespace

pv::Scene* GamePlaySceneSelection::createScene() { return createPlainScene<GamePlaySceneSelection>(); }

GamePlaySceneSelection* GamePlaySceneSelection::create() { return createLayer<GamePlaySceneSelection>(); }

bool GamePlaySceneSelection::init() {
  pv::TextureCache::instance().removeAllTextures();
  auto& dispatcher = pv::EventDispatcher::instance();
  dispatcher.addEventListenerWithSceneGraphPriority(
      pv::EventListenerAcceleration::create([](pv::Acceleration*, pv::Event*) {}), this);
  // The map itself takes every touch the buttons leave.
  auto* touch = pv::EventListenerTouchOneByOne::create();
  touch->setSwallowTouches(true);
  touch->onTouchBegan = [](pv::Touch*, pv::Event*) { return true; };
  touch->onTouchMoved = [](pv::Touch*, pv::Event*) {};
  touch->onTouchEnded = [](pv::Touch*, pv::Event*) {};
  touch->onTouchCancelled = [](pv::Touch*, pv::Event*) {};
  dispatcher.addEventListenerWithSceneGraphPriority(touch, this);

  selectedLevelIndex = 0;
  selectionBusy = false;

  homeItem = pv::MenuItemImage::create("home.png", "home.png", [this](pv::Ref* sender) { eventHandler(sender); });
  homeItem->setName("home");
  homeItem->setPosition(540, 48);
  menu = pv::Menu::create({homeItem});
  menu->setPosition(0, 0);
  addChild(menu, 100);

  addSoundButton(690, 48, this);
  // Only levelButtonTouched() asks this gate; eventHandler() does not, so the home item does not
  // depend on it.
  disableSceneTouch();

  selectionRoot = pv::SceneReader::createNode(kSceneFile);
  selectionRoot->setPosition(480, 320);
  selectionRoot->setAnchorPoint({0.5f, 0.5f});
  addChild(selectionRoot, 1);
  selectionTimeline = pv::SceneReader::createTimeline(kSceneFile);
  selectionRoot->runAction(selectionTimeline);
  selectionTimeline->gotoFrameAndPause(0);

  selectionParticle = pv::ParticleSystem::create("particles/selectiontouch.plist");
  addChild(selectionParticle, 5);
  // Stopped as soon as it is made; levelButtonTouched() moves it to the tapped button and restarts
  // it.
  selectionParticle->setDuration(-1);
  selectionParticle->stopSystem();

  pv::Node* bg = pv::findChild(selectionRoot, "bg");
  // A button for each level of the table that the map's scene file draws; a level
  // the map does not draw (yet) is reached by the level before it, not from here.
  for (int i = 0; i < static_cast<int>(links::levelCount()); ++i) {
    // Names count from 0 and levels from 1, so Button_0 starts level 1. The cast turns a node of
    // another type into null, which is skipped like a missing one.
    auto* button = dynamic_cast<pv::Button*>(pv::findChild(bg, "Button_" + std::to_string(i), false));
    if (!button) {
      if (bg) pv::log("level map: no button for level %d", i + 1);
      continue;
    }
    button->addTouchEventListener([this, i](pv::Ref*, pv::Button::TouchEventType type) {
      if (type == pv::Button::TouchEventType::Began) levelButtonTouched(i);
    });
  }

  // The popup takes the home menu as its host and disables it while it is open, so the menu has to
  // exist by now.
  exitPopup = exitMenu::createExitMenu(menu, this);
  if (exitPopup) addChild(exitPopup, 100);
  return true;
}

pv::Node* GamePlaySceneSelection::hand() const {
  // With nothing stored the name is handP1; a stored 3 gives handP4.
  int last = pv::KeyValueStore::instance().getIntegerForKey(keys::currScene, 0);
  // None over a level the map does not draw.
  return pv::findChild(selectionRoot, "bg/handP" + std::to_string(last + 1), false);
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  // The waits before the clouds add up to kGateOpensAfter: 1.0 s, then 2.33 - 1.0 = 1.33 s. hand()
  // is looked up while this list is built, not when its step runs.
  run({this, this}, {wait(1.0), play(selectionTimeline, "zoomOut"),  //
                     wait(kGateOpensAfter - 1.0), call([this] { startClouds(); }), play(selectionTimeline, "textAnim", true),
                     show(hand()), call([this] { enableSceneTouch(); }),  //
                     wait(3.5)});
}

void GamePlaySceneSelection::startClouds() {
  // One round takes 23 + 5 + 23 = 51 s and ends at x = -200, where the next begins, so the loop
  // has no jump. Only the first round starts from the place the scene file gives.
  if (pv::Node* cloud = pv::findChild(selectionRoot, "cloud1"))
    cloud->runAction(pv::RepeatForever::create(pv::Sequence::create(
        {pv::MoveTo::create(23, {1250, 175}), pv::DelayTime::create(5), pv::MoveTo::create(23, {-200, 175})})));
  if (pv::Node* cloud = pv::findChild(selectionRoot, "clou2"))
    cloud->runAction(pv::RepeatForever::create(pv::Sequence::create(
        {pv::MoveTo::create(23, {-300, 345.72f}), pv::DelayTime::create(5), pv::MoveTo::create(23, {1250, 345.72f})})));
}

void GamePlaySceneSelection::levelButtonTouched(int index) {
  // Stored even when the tap is then ignored.
  selectedLevelIndex = index;
  if (selectionBusy || !isSceneTouchEnable()) return;
  pv::log("touch is working");
  // This class clears the flag only in init(), so one map starts at most one level.
  selectionBusy = true;
  menu->setEnabled(false);

  // A null button costs only the burst and the position log; the level still starts.
  pv::Node* button = pv::findChild(selectionRoot, "bg/Button_" + std::to_string(index));
  if (button) {
    // The burst shows on the button, wherever the map has moved it.
    selectionParticle->setPosition(convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition())));
    selectionParticle->resetSystem();
  }
  playEffect(kSelection, false);
  if (button)
    pv::log("position x = %f, y = %f", static_cast<double>(button->getPositionX()),
            static_cast<double>(button->getPositionY()));

  // This must come before links::level() builds the next scene, or listeners registered during
  // that build would be removed too. The exit popup's key listener goes as well, so back does
  // nothing during the change.
  pv::EventDispatcher::instance().removeAllEventListeners();
  if (pv::Node* h = hand()) h->setVisible(false);
  if (pv::Scene* scene = links::level(static_cast<unsigned>(selectedLevelIndex + 1))) runScene(scene);
}

void GamePlaySceneSelection::eventHandler(pv::Ref* sender) {
  // Done before the sender is checked, so a call from another item also stops the layer's actions
  // and effects.
  stopAllActions();
  stopAllEffect();
  if (sender != homeItem) return;
  // A second tap must not ask for a second scene change.
  homeItem->setEnabled(false);
  playEffect(kSelection, false);
  pv::EventDispatcher::instance().removeAllEventListeners();
  runScene(links::mainMenu());
}
