/*
 * Creates a level's shared pieces in init, puts them in place in onEnter and starts play once the
 * entering transition is over. Pieces made in init have no parent yet, so keep() holds them until
 * the layer dies. The level's hooks are called at fixed points: buildLevel after everything is
 * loaded, enterLevel once the scene root is placed, startLevel at the end. The order in onEnter
 * matters, since the gate check and the hint both read the rows that enterLevel declares.
 */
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

// Settings and art are held by reference and must outlive the layer. The table is handed `music`,
// which is declared earlier in the class and so is already built.
LevelFrame::LevelFrame(const LevelSettings& settings, const LevelArt& art) : settings_(settings), art_(art), table_(settings.level, {this, &music}) {}

LevelFrame::~LevelFrame() = default;

// --- Creation

bool LevelFrame::init(pv::PhysicsWorld* world) {
  // Done before this level creates its first sprite, so the textures it loads are not dropped
  // again.
  pv::TextureCache::instance().removeAllTextures();
  kv().setIntegerForKey(keys::currScene, settings_.currScene);
  if (settings_.otherKey) kv().setIntegerForKey(settings_.otherKey, settings_.otherValue);
  if (world) setPhyWorld(world);
  // levelScene passes a null world for this setting, so setPhyWorld has not run and the layer gets
  // its one edge box here.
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
  // With a visible area of 960 by 640 at origin 0 the box is 960 by 840, centred at (480, 420):
  // the bottom edge stays put and the extra 200 is all on top.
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
  // With None captureButton stays null, which placeButtons and the hint have to allow for.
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
  card.loadInterAd(this, nullptr);
  if (settings_.idleVoices) startIdleVoiceLoop();
  placeParticles();
  placeSceneRoot();
  enterLevel();
  table_.checkNamedGates();
  attachHint();
  addBlackBand();
  attachExitPopup();
  Animations::onEnter();
}

void LevelFrame::onEnterTransitionDidFinish() {
  Animations::onEnterTransitionDidFinish();
  startLevel();
}

// Null is passed through without being stored, and the same pointer comes back so a creation can
// be wrapped in the call. What is stored stays referenced until the layer is destroyed, even after
// removal from its parent.
pv::Ref* LevelFrame::keep(pv::Ref* obj) {
  if (obj) kept_.emplace_back(obj);
  return obj;
}

// --- The hint

void LevelFrame::attachHint() {
  if (hint_.hand()) return;  // entered again
  // The hint gets pointers into the table and asks for homes and the touch gate through calls, so
  // it sees the state of the moment. The next button is given just in free play, and the camera
  // button just where the level does not end with the popup.
  hint_.attach(this, {.rows = &table_.rows(),
                      .gates = &table_.gates(),
                      .home = [this](pv::Node* n) { return home(n); },
                      .touchable = [this] { return isSceneTouchEnable(); },
                      .nextButton = settings_.freePlay ? nextButton : nullptr,
                      .capture = settings_.endsWithPopup ? nullptr : captureButton});
}
