#include "frame/level_frame.h"

#include <string>

#include "app/keys.h"
#include "app/level_table.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/scene/scene_reader.h"
#include "engine/store/kv_store.h"
#include "frame/touch_listener.h"
#include "menus/level_up.h"
#include "promo/exit_menu.h"

namespace {

using C = CaptureButton;
using W = LevelWorld;

// The frame values of every level. Positions are design pixels.
// clang-format off
const LevelFrameInfo kLevels[] = {
//  lvl scene file             currScene other key      home            next            sound           next picture   capture     capture pos     next  popup  world     finger particle              band  exitZ exitGZ  home click              next click              stopAct stopFx freePlay
  {1,  "gamePlayScene1.csb",  1, keys::colorVal, 0, {720, 555},   {900, 555},   {810, 555},   "next_btn.png", C::Created, {0, 0},         2,  true,  W::Layer, "particles/tinyExp.plist", 640, 100, 0,  "sounds/selection.mp3", "sounds/selection.mp3", true,  true,  false},
  {2,  "GirlSpa.csb",         2, nullptr,      0, {100, 555},   {280, 555},   {190, 555},   "next.png",     C::None,    {0, 0},         3,  true,  W::Scene, "tinyExp.plist",           960, 25,  0,  "selection.mp3",        "selection.mp3",        false, false, false},
  {3,  "MakeUp.csb",          3, nullptr,      0, {57.5, 555},  {57.5, 395},  {57.5, 475},  "next.png",     C::Shown,   {57.5, 315},    4,  false, W::None,  "particles/tinyExp.plist", 640, 30,  10, "sounds/selection.mp3", "sounds/selection.mp3", true,  true,  true},
  {4,  "dressUp.csb",         4, nullptr,      0, {116, 42},    {276, 42},    {196, 42},    "next.png",     C::Shown,   {356, 42},      5,  false, W::None,  "particles/tinyExp.plist", 640, 30,  10, "sounds/selection.mp3", "sounds/selection.mp3", true,  true,  true},
  {5,  "gamePlayScene2.csb",  5, nullptr,      0, {57.5, 555},  {57, 385},    {57, 475},    "next_btn.png", C::Created, {0, 0},         6,  true,  W::Layer, "particles/tinyExp.plist", 640, 100, 0,  "sounds/selection.mp3", nullptr,                false, true,  false},
  {6,  "gamePlayScene3.csb",  6, nullptr,      0, {57, 555},    {57, 385},    {57, 475},    "next_btn.png", C::Created, {0, 0},         7,  true,  W::Layer, "particles/tinyExp.plist", 640, 100, 0,  "sounds/selection.mp3", nullptr,                false, true,  false},
  {7,  "gamePlayScene4.csb",  7, nullptr,      0, {57, 555},    {57, 385},    {57, 475},    "next_btn.png", C::Created, {0, 0},         8,  true,  W::Layer, "particles/tinyExp.plist", 640, 100, 0,  "sounds/selection.mp3", "sounds/selection.mp3", false, true,  false},
  {8,  "gamePlayScene5.csb",  8, keys::styleVal, 2, {57, 555},    {57, 385},    {57, 475},    "next_btn.png", C::Hidden,  {920, 220},     9,  true,  W::Layer, "particles/tinyExp.plist", 640, 100, 0,  "sounds/selection.mp3", nullptr,                false, true,  false},
  {9,  "gamePlayScene6.csb",  9, keys::styleVal, 2, {57, 555},    {147, 555},   {57, 475},    "next_btn.png", C::Hidden,  {920, 220},     10, true,  W::Layer, "particles/tinyExp.plist", 640, 100, 0,  "sounds/selection.mp3", nullptr,                false, true,  false},
  {10, "gamePlayScene7.csb",  0, keys::styleVal, 2, {57.5, 580},  {210, 580},   {137, 580},   "next_btn.png", C::Shown,   {290, 580},     3,  false, W::Layer, "particles/tinyExp.plist", 640, 100, 0,  "sounds/selection.mp3", nullptr,                false, true,  false},
};
// clang-format on

pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }

pv::Scene* levelScene(int level) {
  SceneFactory make = levelSceneFactory(static_cast<unsigned>(level));
  return make ? make() : nullptr;
}

}  // namespace

const LevelFrameInfo* levelFrameInfo(int level) {
  for (const LevelFrameInfo& row : kLevels)
    if (row.level == level) return &row;
  return nullptr;
}

LevelFrame::LevelFrame(int level) : info_(levelFrameInfo(level)) {
  if (!info_) {
    pv::log("level frame: no level %d, using level 1's frame", level);
    info_ = &kLevels[0];
  }
}

LevelFrame::~LevelFrame() = default;

// --- Creation

bool LevelFrame::init(pv::PhysicsWorld* world) {
  pv::TextureCache::instance().removeAllTextures();
  kv().setIntegerForKey(keys::currScene, info_->currScene);
  if (info_->otherKey) kv().setIntegerForKey(info_->otherKey, info_->otherValue);
  if (info_->world == LevelWorld::Layer && world) setPhyWorld(world);
  installListeners();
  createButtons();
  addSoundButton(info_->sound, this);
  createParticles();
  loadSceneFile();
  buildLevel();
  return true;
}

void LevelFrame::setPhyWorld(pv::PhysicsWorld* world) {
  physicsWorld = world;
  pv::Size visible = pv::Director::instance().getVisibleSize();
  pv::Vec2 origin = pv::Director::instance().getVisibleOrigin();
  pv::Node* edge = pv::Node::create();
  pv::setPhysicsBody(edge, pv::PhysicsBody::createEdgeBox(visible, pv::PhysicsMaterial{}, 3.0f));
  edge->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  addChild(edge);
}

void LevelFrame::installListeners() {
  auto& dispatcher = pv::EventDispatcher::instance();
  // Nothing in a level moves by physics: every contact is refused.
  auto* contacts = pv::EventListenerPhysicsContact::create();
  contacts->onContactBegin = [](pv::PhysicsContact&) { return false; };
  contacts->onContactPreSolve = [](pv::PhysicsContact&) { return false; };
  contacts->onContactPostSolve = [](pv::PhysicsContact&) {};
  dispatcher.addEventListenerWithSceneGraphPriority(contacts, this);

  dispatcher.addEventListenerWithSceneGraphPriority(pv::EventListenerAcceleration::create([](pv::Acceleration*, pv::Event*) {}),
                                                    this);

  listenToTouches(this, &LevelFrame::onTouchBegan, &LevelFrame::onTouchMoved, &LevelFrame::onTouchEnded);
}

void LevelFrame::createButtons() {
  // Created now, added when the scene is entered; until then the layer keeps them.
  homeButton = pv::Sprite::create("home.png");
  nextButton = pv::Sprite::create(info_->nextPicture);
  keep(homeButton);
  keep(nextButton);
  if (info_->capture != CaptureButton::None) captureButton = static_cast<pv::Sprite*>(keep(pv::Sprite::create("capture.png")));
}

void LevelFrame::createParticles() {
  burstParticle = pv::ParticleSystem::create("particles/explosion.plist");
  touchParticle = pv::ParticleSystem::create(info_->touchParticleFile);
  keep(burstParticle);
  keep(touchParticle);
}

void LevelFrame::loadSceneFile() {
  sceneRoot = pv::SceneReader::createNode(info_->sceneFile);
  sceneTimeline = pv::SceneReader::createTimeline(info_->sceneFile);
  keep(sceneRoot);
  keep(sceneTimeline);
}

// --- Entering

void LevelFrame::onEnter() {
  placeButtons();
  loadInterAd(this, nullptr);
  startIdleVoiceLoop();
  placeParticles();
  placeSceneRoot();
  enterLevel();
  addBlackBand();
  attachExitPopup();
  loadAd::onEnter();
}

void LevelFrame::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  startLevel();
}

pv::Ref* LevelFrame::keep(pv::Ref* obj) {
  if (obj) kept_.emplace_back(obj);
  return obj;
}

// Adds a node made when the layer was created, once.
static void adopt(pv::Node* layer, pv::Node* child, int z) {
  if (child && !child->getParent()) layer->addChild(child, z);
}

void LevelFrame::placeButtons() {
  homeButton->setPosition(info_->home);
  adopt(this, homeButton, 1);
  nextButton->setPosition(info_->next);
  nextButton->setScale(1.0f);
  adopt(this, nextButton, 1);
  if (captureButton && (info_->capture == CaptureButton::Shown || info_->capture == CaptureButton::Hidden)) {
    captureButton->setPosition(info_->capturePos);
    captureButton->setScale(1.0f);
    captureButton->setVisible(info_->capture == CaptureButton::Shown);
    adopt(this, captureButton, 1);
  }
}

void LevelFrame::startIdleVoiceLoop() {
  runAction(pv::RepeatForever::create(pv::Sequence::create({
      pv::CallFunc::create([this] { expressionIndex = pv::randomInt() % 13; }),
      pv::DelayTime::create(2),
      pv::CallFunc::create([this] { playEffect("expressions/" + std::to_string(expressionIndex) + ".mp3", false); }),
      pv::DelayTime::create(10),
  })));
}

void LevelFrame::placeParticles() {
  burstParticle->setPosition(480, 320);
  adopt(this, burstParticle, 5);
  burstParticle->stopSystem();
  touchParticle->setPosition(480, 320);
  adopt(this, touchParticle, 6);
  touchParticle->stopSystem();
}

void LevelFrame::placeSceneRoot() {
  sceneRoot->setPosition(480, 320);
  sceneRoot->setAnchorPoint({0.5f, 0.5f});
  if (!sceneRoot->getParent()) {
    adopt(this, sceneRoot, 0);
    sceneRoot->runAction(sceneTimeline);
    sceneTimeline->gotoFrameAndPause(0);
  }
}

void LevelFrame::addBlackBand() {
  // Covers what lies above the design area once the layer is squeezed under a banner.
  pv::Sprite* band = pv::Sprite::create("black.png");
  band->setAnchorPoint({0, 0});
  band->setScale(9.8f, 10.0f);
  band->setPosition(0, info_->bandY);
  addChild(band, 20);
}

void LevelFrame::attachExitPopup() {
  if (exitPopup) return;
  exitPopup = exitMenu::createExitMenu(nullptr, this);
  if (!exitPopup) return;
  if (info_->exitGlobalZ != 0) exitPopup->setGlobalZOrder(info_->exitGlobalZ);
  addChild(exitPopup, info_->exitZ);
}

// --- Touches

pv::Vec2 LevelFrame::touchPoint(pv::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

bool LevelFrame::onTouchBegan(pv::Touch* touch, pv::Event*) {
  if (!isSceneTouchEnable()) return false;
  pv::Vec2 p = touchPoint(touch);
  if (isBusy()) return false;
  // A leave ends the touch: nothing of this level may start on the way out.
  if (homeButton->getBoundingBox().containsPoint(p)) {
    leaveHome();
    return true;
  }
  if (nextButton->getBoundingBox().containsPoint(p)) {
    leaveNext();
    return true;
  }
  if (captureButton && captureButton->getParent() == this && captureButton->getBoundingBox().containsPoint(p)) {
    onCapture();
    return true;
  }
  touchParticle->setPosition(p);
  touchParticle->resetSystem();
  levelTouchBegan(p);
  return true;
}

void LevelFrame::onTouchMoved(pv::Touch* touch, pv::Event*) {
  pv::Vec2 p = touchPoint(touch);
  touchParticle->setPosition(p);
  levelTouchMoved(p);
}

void LevelFrame::onTouchEnded(pv::Touch* touch, pv::Event*) {
  touchParticle->stopSystem();
  levelTouchEnded(touchPoint(touch));
}

// --- Leaving

void LevelFrame::leaveHome() {
  if (info_->freePlay) {
    pv::EventDispatcher::instance().removeAllEventListeners();
    stopAllActions();
    stopAllEffect();
    playEffect(info_->homeClick, false);
    runScene(LevelUp::selectionScene());
    return;
  }
  disableSceneTouch();
  stopAllActions();
  stopAllEffect();
  playEffect(info_->homeClick, false);
  pv::EventDispatcher::instance().removeAllEventListeners();
  runWithInterScene(LevelUp::selectionScene());
}

void LevelFrame::leaveNext() {
  leavingByNext();
  if (info_->freePlay) {
    pv::EventDispatcher::instance().removeAllEventListeners();
    stopAllActions();
    stopAllEffect();
    playEffect(info_->nextClick, false);
    runScene(levelScene(info_->nextLevel));
    return;
  }
  disableSceneTouch();
  if (info_->nextStopsActions) stopAllActions();
  if (info_->nextStopsEffects) stopAllEffect();
  if (info_->nextClick) playEffect(info_->nextClick, false);
  pv::EventDispatcher::instance().removeAllEventListeners();
  runWithInterScene(levelScene(info_->nextLevel));
}

void LevelFrame::endWithPopup() {
  playEffect("sounds/congratulation2.mp3", false);
  LevelUp* popup = LevelUp::createLevelUp(nullptr, this, info_->level);
  if (!popup) return;
  addChild(popup, 20);
  popup->showLevel();
}

// --- Chains

pv::Action* LevelFrame::chain(std::initializer_list<Step> steps) {
  return runAction(pv::Sequence::create(std::vector<pv::FiniteTimeAction*>(steps)));
}

LevelFrame::Step LevelFrame::wait(double seconds) { return pv::DelayTime::create(seconds); }

LevelFrame::Step LevelFrame::call(std::function<void()> fn) { return pv::CallFunc::create(std::move(fn)); }

LevelFrame::Step LevelFrame::play(const std::string& anim, bool loop) { return play(sceneTimeline, anim, loop); }

LevelFrame::Step LevelFrame::play(pv::Timeline* timeline, const std::string& anim, bool loop) {
  pv::WeakRef<pv::Timeline> tl(timeline);
  return pv::CallFunc::create([tl, anim, loop] {
    if (pv::Timeline* t = tl.get()) t->play(anim, loop);
  });
}

LevelFrame::Step LevelFrame::sound(const std::string& file, bool loop) {
  return pv::CallFunc::create([this, file, loop] { playEffect(file, loop); });
}

// --- Beats

void LevelFrame::lipCompletionBurst(pv::Timeline* girl, const std::string& lip) {
  if (girl) girl->play(lip, false);
  completionBurst();
}

void LevelFrame::completionBurst() {
  playEffect("sounds/completion.mp3", false);
  burst();
}

void LevelFrame::burst() { burstParticle->resetSystem(); }

void LevelFrame::shake(pv::Node* node) {
  if (node) shakeNode(node, 0, 7, 0.25f);
}

void LevelFrame::stopShake(pv::Node* node) {
  if (node) node->stopAllActions();
}

// --- Looking up and testing

pv::Node* LevelFrame::node(const std::string& path) const { return pv::findChild(sceneRoot, path); }

bool LevelFrame::hit(pv::Node* node, pv::Vec2 p) { return node && node->getBoundingBox().containsPoint(p); }

bool LevelFrame::hitCell(pv::Node* parent, pv::Node* child, pv::Vec2 p) {
  return parent && child && getChildRect(parent, child).containsPoint(p);
}

bool LevelFrame::dropped(pv::Node* item, pv::Node* target) {
  return item && dropped(item->getBoundingBox(), target);
}

bool LevelFrame::dropped(const pv::Rect& item, pv::Node* target) {
  return target && item.intersectsRect(target->getBoundingBox());
}

// --- Dragging

void LevelFrame::follow(pv::Node* item, pv::Vec2 p) {
  if (!item) return;
  pv::Node* parent = item->getParent();
  item->setPosition(parent ? parent->convertToNodeSpace(convertToWorldSpace(p)) : p);
}

void LevelFrame::slideBack(pv::Node* item, pv::Vec2 start, std::function<void()> then) {
  if (!item) return;
  item->runAction(pv::MoveTo::create(0.5, start));
  if (then) chain({wait(0.5), call(std::move(then))});
}
