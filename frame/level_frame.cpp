#include "frame/level_frame.h"

#include <string>

#include "keys/keys.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/scene/scene_reader.h"
#include "engine/store/kv_store.h"
#include "frame/scene_links.h"
#include "frame/touch_listener.h"

namespace {

pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }

// An edge box of `size` on a new node centred on it, its bottom-left at the visible origin.
void addEdgeBox(pv::Node* layer, pv::Size size) {
  pv::Vec2 origin = pv::Director::instance().getVisibleOrigin();
  pv::Node* edge = pv::Node::create();
  pv::setPhysicsBody(edge, pv::PhysicsBody::createEdgeBox(size, pv::PhysicsMaterial{}, 3.0f));
  edge->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
  layer->addChild(edge);
}

}  // namespace

LevelFrame::LevelFrame(const LevelSettings& settings, const LevelArt& art) : settings_(settings), art_(art), table_(settings.level, {this, this}) {}

LevelFrame::~LevelFrame() = default;

// --- Creation

bool LevelFrame::init(pv::PhysicsWorld* world) {
  pv::TextureCache::instance().removeAllTextures();
  kv().setIntegerForKey(keys::currScene, settings_.currScene);
  if (settings_.otherKey) kv().setIntegerForKey(settings_.otherKey, settings_.otherValue);
  if (world) setPhyWorld(world);
  if (settings_.world == LevelWorld::Scene) addOwnEdgeBox();
  installListeners();
  createButtons();
  addSoundButton(settings_.sound, this);
  createParticles();
  loadSceneFile();
  buildLevel();
  return true;
}

void LevelFrame::setPhyWorld(pv::PhysicsWorld* world) {
  physicsWorld = world;
  addEdgeBox(this, pv::Director::instance().getVisibleSize());
}

void LevelFrame::addOwnEdgeBox() {
  pv::Size visible = pv::Director::instance().getVisibleSize();
  addEdgeBox(this, {visible.width, visible.height + 200});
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
  nextButton = pv::Sprite::create(settings_.nextPicture);
  // Named as the other screens' buttons are, so scripts reach them as @home, @next (and @capture).
  homeButton->setName("home");
  nextButton->setName("next");
  keep(homeButton);
  keep(nextButton);
  if (settings_.capture != CaptureButton::None) {
    captureButton = static_cast<pv::Sprite*>(keep(pv::Sprite::create("capture.png")));
    captureButton->setName("capture");  // @capture
  }
}

void LevelFrame::createParticles() {
  burstParticle = pv::ParticleSystem::create("particles/explosion.plist");
  touchParticle = pv::ParticleSystem::create(settings_.touchParticleFile);
  keep(burstParticle);
  keep(touchParticle);
}

void LevelFrame::loadSceneFile() {
  sceneRoot = pv::SceneReader::createNode(settings_.sceneFile);
  sceneTimeline = pv::SceneReader::createTimeline(settings_.sceneFile);
  keep(sceneRoot);
  keep(sceneTimeline);
}

// --- Entering

void LevelFrame::onEnter() {
  placeButtons();
  loadInterAd(this, nullptr);
  if (settings_.idleVoices) startIdleVoiceLoop();
  placeParticles();
  placeSceneRoot();
  enterLevel();
  table_.checkNamedGates();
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
  homeButton->setPosition(settings_.home);
  adopt(this, homeButton, 1);
  nextButton->setPosition(settings_.next);
  nextButton->setScale(1.0f);
  adopt(this, nextButton, 1);
  if (captureButton && (settings_.capture == CaptureButton::Shown || settings_.capture == CaptureButton::Hidden)) {
    captureButton->setPosition(settings_.capturePos);
    captureButton->setScale(1.0f);
    captureButton->setVisible(settings_.capture == CaptureButton::Shown);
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
  band->setPosition(0, settings_.bandY);
  addChild(band, 20);
}

void LevelFrame::attachExitPopup() {
  if (exitPopup) return;
  exitPopup = links::exitPopup(nullptr, this);
  if (!exitPopup) return;
  if (settings_.exitGlobalZ != 0) exitPopup->setGlobalZOrder(settings_.exitGlobalZ);
  addChild(exitPopup, settings_.exitZ);
}

// --- Touches

pv::Vec2 LevelFrame::touchPoint(pv::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

bool LevelFrame::onTouchBegan(pv::Touch* touch, pv::Event*) {
  if (!isSceneTouchEnable()) return false;
  pv::Vec2 p = touchPoint(touch);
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
  table_.began(convertToWorldSpace(p));
  return true;
}

void LevelFrame::onTouchMoved(pv::Touch* touch, pv::Event*) {
  pv::Vec2 p = touchPoint(touch);
  touchParticle->setPosition(p);
  // A popup that closed the gate (the exit popup) holds the level still under it.
  if (settings_.movesNeedTheGate && !isSceneTouchEnable()) return;
  table_.moved(convertToWorldSpace(p));
}

void LevelFrame::onTouchEnded(pv::Touch*, pv::Event*) {
  touchParticle->stopSystem();
  table_.ended();
}

// --- Leaving

void LevelFrame::leaveHome() {
  if (settings_.freePlay) {
    pv::EventDispatcher::instance().removeAllEventListeners();
    stopAllActions();
    stopAllEffect();
    playEffect(settings_.homeClick, false);
    runScene(links::selection());
    return;
  }
  disableSceneTouch();
  stopAllActions();
  stopAllEffect();
  playEffect(settings_.homeClick, false);
  pv::EventDispatcher::instance().removeAllEventListeners();
  runWithInterScene(links::selection());
}

void LevelFrame::leaveNext() {
  leavingByNext();
  if (settings_.freePlay) {
    pv::EventDispatcher::instance().removeAllEventListeners();
    stopAllActions();
    stopAllEffect();
    if (settings_.nextClick) playEffect(settings_.nextClick, false);
    runScene(links::level(static_cast<unsigned>(settings_.nextLevel)));
    return;
  }
  disableSceneTouch();
  if (settings_.nextStopsActions) stopAllActions();
  if (settings_.nextStopsEffects) stopAllEffect();
  if (settings_.nextClick) playEffect(settings_.nextClick, false);
  pv::EventDispatcher::instance().removeAllEventListeners();
  runWithInterScene(links::level(static_cast<unsigned>(settings_.nextLevel)));
}

void LevelFrame::endWithPopup() {
  playEffect("sounds/congratulation2.mp3", false);
  links::levelComplete(this, settings_.level);
}

