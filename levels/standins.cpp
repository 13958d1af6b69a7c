/*
 * Shows a plain screen in place of a level: a title with the level's number, a home button and a
 * sound button. init builds it and sends touches to touchBegan, which calls leave when home is
 * hit.
 */
#include "levels/standins.h"

#include <string>

#include "app/keys.h"
#include "app/level_table.h"
#include "engine/core/event.h"
#include "engine/core/texture.h"
#include "engine/store/kv_store.h"

namespace {

// Home and sound buttons where the real screens put them, so a script that
// taps them keeps working when a stand-in is replaced. Index: the level number
// (row 0, the level selection's, is no longer used).
struct Corner {
  pv::Vec2 home, sound;
};
// Eleven rows, so number_ has to be 0 to 10. Row 9 holds {57, 555} and {57, 475}, the same places
// as in GamePlaySceneSixth's settings.
constexpr Corner kCorners[] = {
    {{540, 48}, {690, 48}},      {{720, 555}, {810, 555}},   {{100, 555}, {190, 555}},
    {{57.5, 555}, {57.5, 475}},  {{116, 42}, {196, 42}},     {{57.5, 555}, {57, 475}},
    {{57, 555}, {57, 475}},      {{57, 555}, {57, 475}},     {{57, 555}, {57, 475}},
    {{57, 555}, {57, 475}},      {{57.5, 580}, {137, 580}},
};

pv::Sprite* labelled(const char* picture, const std::string& name, pv::Vec2 at, pv::Node* parent) {
  auto* s = pv::Sprite::create(picture);
  s->setName(name);  // placeholder boxes show the name
  s->setPosition(at);
  parent->addChild(s, 1);
  return s;
}

}  // namespace

bool StandInScene::init() {
  pv::TextureCache::instance().removeAllTextures();
  pv::KeyValueStore::instance().setIntegerForKey(keys::currScene, number_ == 10 ? 0 : number_);

  const Corner& corner = kCorners[number_];
  std::string title = "Level " + std::to_string(number_) + " (stand-in)";
  labelled("standin/title.png", title, {480, 440}, this);
  homeButton_ = labelled("home.png", "home", corner.home, this);
  addSoundButton(corner.sound, this);

  auto* touch = pv::EventListenerTouchOneByOne::create();
  touch->setSwallowTouches(true);
  touch->onTouchBegan = [this](pv::Touch* t, pv::Event*) { return touchBegan(t->getLocation()); };
  pv::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touch, this);
  return true;
}

void StandInScene::onEnter() {
  loadAd::onEnter();
  loadInterAd(this, nullptr);
}

// Refuses touches once leave has switched them off, so a second tap on home cannot start another
// change. The point is converted because the button's box is in this scene's coordinates.
bool StandInScene::touchBegan(pv::Vec2 world) {
  if (!isSceneTouchEnable()) return false;
  pv::Vec2 p = convertToNodeSpace(world);
  if (homeButton_->getBoundingBox().containsPoint(p)) {
    leave(&selectionScene);
    return true;
  }
  return true;
}

// Takes a function rather than a finished scene so that to() runs last: a scene built earlier
// would lose the listeners its init had added when all of them are removed here.
void StandInScene::leave(pv::Scene* (*to)()) {
  disableSceneTouch();
  stopAllActions();
  stopAllEffect();
  pv::EventDispatcher::instance().removeAllEventListeners();
  runWithInterScene(to());
}
