/*
 * Builds the level-complete card, plays its entrance and leaves the level through one of three
 * buttons. The setup loads the card, looks up its nodes and keeps the star bursts still. showLevel
 * must follow it: the last step of the entrance draws the rating and sets popupTouchReady, and
 * until then touches are turned away. A button hit first drops the event listeners, then replaces
 * the scene.
 */
#include "menus/level_up.h"

#include <string>

#include "frame/scene_links.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/widgets.h"
#include "engine/scene/scene_reader.h"
#include "frame/scene_factory.h"
#include "frame/steps.h"
#include "menus/selection.h"

LevelUp* LevelUp::createLevelUp(pv::Menu* menu, pv::Layer* layer, int levelNumber) {
  return create(menu, layer, levelNumber);
}

LevelUp* LevelUp::create(pv::Menu* menu, pv::Layer* layer, int levelNumber) {
  return createLayer<LevelUp>(menu, layer, levelNumber);
}

bool LevelUp::init(pv::Menu* menu, pv::Layer* layer, int level) {
  hostLayer = layer;
  levelNumber = level;

  touchListener = pv::EventListenerTouchOneByOne::create();
  touchListener->setSwallowTouches(true);
  touchListener->onTouchBegan = [this](pv::Touch* t, pv::Event* e) { return onTouchBegan(t, e); };
  pv::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touchListener, this);

  popupTouchReady = false;

  popupRoot = pv::SceneReader::createNode("levelUpMenu.csb");
  // The menu may be null. One that is given is both disabled and hidden, and nothing here turns it
  // back on.
  if (menu) {
    menu->setEnabled(false);
    menu->setVisible(false);
  }
  popupRoot->setPosition(480, 320);
  popupRoot->setAnchorPoint({0.5f, 0.5f});
  popupRoot->setScale(1.0f);
  addChild(popupRoot, 15);
  popupRoot->setGlobalZOrder(10);

  popupTimeline = pv::SceneReader::createTimeline("levelUpMenu.csb");
  // Running the timeline on the card ties the two together; the play calls in showLevel rely on
  // that.
  popupRoot->runAction(popupTimeline);

  popupBackground = pv::findChild(popupRoot, "bg");
  homeNode = pv::findChild(popupBackground, "home");
  nextNode = pv::findChild(popupBackground, "next");
  refreshNode = pv::findChild(popupBackground, "refresh");

  if (auto* number = dynamic_cast<pv::Sprite*>(pv::findChild(popupBackground, "levelNo")))
    changeTexture(number, "levelupNumebrs/" + std::to_string(levelNumber) + ".png");

  // Names count from 1 and the array from 0, so starParticles[0] is "particleStar1". A missing one
  // stays null, which burstStars checks for.
  for (int i = 0; i < 3; ++i) {
    std::string name = "particleStar" + std::to_string(i + 1);
    starParticles[i] = dynamic_cast<pv::ParticleSystem*>(pv::findChild(popupBackground, name));
    if (starParticles[i]) starParticles[i]->stopSystem();
  }
  return true;
}

void LevelUp::showLevel() {
  // On the popup's first frame.
  runAction(sequence({sound({this, this}, "congratulation.mp3"), play(popupTimeline, "enter"), call([this] {
                        popupTouchReady = true;
                        // One or two stars, evenly; see starRating().
                        stars_ = pv::randomInt() % 2 + 1;
                        popupTimeline->play("star" + std::to_string(stars_), false);
                        burstStars(stars_);
                      })}));
}

void LevelUp::burstStars(int n) {
  // Star k bursts when the rating reaches it.
  auto burst = [this, n](int k) {
    // With n = 2, the calls for k = 1 and k = 2 restart their particles and the one for k = 3 does
    // nothing.
    return call([this, n, k] {
      if (n >= k && starParticles[k - 1]) starParticles[k - 1]->resetSystem();
    });
  };
  runAction(sequence({burst(1), burst(2), burst(3)}));
}

bool LevelUp::onTouchBegan(pv::Touch* touch, pv::Event*) {
  if (!popupTouchReady || !popupBackground) return false;
  // Bounding boxes are in the parent's space, so the touch is converted to the background's before
  // it is compared with the buttons.
  pv::Vec2 p = popupBackground->convertToNodeSpace(touch->getLocation());
  // Sounds for a touch anywhere once the popup is ready, not just on a button.
  playEffect("sounds/selection.mp3", false);
  auto& dispatcher = pv::EventDispatcher::instance();
  if (homeNode && homeNode->getBoundingBox().containsPoint(p)) {
    // Done before the scene change, so that a second tap during the fade cannot start another one.
    dispatcher.removeAllEventListeners();
    runScene(selectionScene());
  } else if (refreshNode && refreshNode->getBoundingBox().containsPoint(p)) {
    dispatcher.removeAllEventListeners();
    runSceneNumber(static_cast<unsigned>(levelNumber));
  } else if (nextNode && nextNode->getBoundingBox().containsPoint(p)) {
    dispatcher.removeAllEventListeners();
    runSceneNumber(links::nextLevel(static_cast<unsigned>(levelNumber)));  // where the level's own next leads
  }
  return false;
}

void LevelUp::runSceneNumber(unsigned level) {
  if (pv::Scene* scene = links::level(level)) pv::Director::instance().replaceScene(scene, 0.5);
}

pv::Scene* LevelUp::selectionScene() { return GamePlaySceneSelection::createScene(); }
