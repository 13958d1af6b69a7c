/*
 * Runs the main menu, from its entrance to the change to level selection. The setup loads the
 * nodes and timelines, onEnter ties them together and holds them on their first frame, and
 * onEnterTransitionDidFinish starts the timed entrance. Touches then play short reactions, each
 * held off by a busy flag while it runs, or move the girl's eye and a particle trail. The play
 * button shuts off touch and, a second later, hands over to leaveByPlay.
 */
#include "menus/main_menu.h"

#include <string>

#include "keys/keys.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/physics.h"
#include "engine/core/texture.h"
#include "engine/net/url_opener.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_reader.h"
#include "engine/store/kv_store.h"
#include "frame/scene_factory.h"
#include "frame/steps.h"
#include "menus/selection.h"
#include "frame/touch_listener.h"
#include "promo/main_ad.h"

namespace {

pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }

constexpr const char* kMenuFile = "main.csb";
constexpr const char* kSelection = "sounds/selection.mp3";
constexpr const char* kWelcome = "sounds/welcome.mp3";
// How long the title, the bags and the cash machine each ignore further taps after one.
constexpr double kBusySeconds = 1.0;

pv::Timeline* timelineOf(const char* file) { return pv::SceneReader::createTimeline(file); }

}  // namespace

pv::Scene* MainMenu::createScene() {
  // The scene needs physics because the setup attaches an edge body to a child of the layer.
  pv::Scene* scene = pv::Scene::createWithPhysics();
  if (MainMenu* layer = create()) scene->addChild(layer);
  return scene;
}

MainMenu* MainMenu::create() { return createLayer<MainMenu>(); }

bool MainMenu::init() {
  pv::TextureCache::instance().removeAllTextures();
  kv().setBoolForKey(keys::bannerAllowed, true);
  kv().setIntegerForKey(keys::currScene, 0);
  titleBusy = bagBusy = cashMachineBusy = false;

  // The edge box reaches 200 above the screen, as the menu always had it.
  pv::Size visible = pv::Director::instance().getVisibleSize();
  pv::Size box{visible.width, visible.height + 200};
  pv::Node* edge = pv::Node::create();
  pv::setPhysicsBody(edge, pv::PhysicsBody::createEdgeBox(box, pv::PhysicsMaterial{}, 3.0f));
  // The body is centred on its node. For a visible size of 960 by 640 the box is 960 by 840 and
  // its centre (480, 420), so the bottom edge stays at 0 and the extra 200 all lies above.
  edge->setPosition(box.width / 2, box.height / 2);
  addChild(edge);

  auto& dispatcher = pv::EventDispatcher::instance();
  dispatcher.addEventListenerWithSceneGraphPriority(
      pv::EventListenerAcceleration::create([](pv::Acceleration*, pv::Event*) {}), this);
  listenToTouches(this, &MainMenu::onTouchBegan, &MainMenu::onTouchMoved, &MainMenu::onTouchEnded);

  menuParticle = keep(pv::ParticleSystem::create("particles/tinyExp.plist"));
  menuRoot = pv::SceneReader::createNode(kMenuFile);
  menuRoot->setPosition(480, 320);
  menuRoot->setAnchorPoint({0.5f, 0.5f});
  addChild(menuRoot, 0);
  menuTimeline = keep(timelineOf(kMenuFile));

  girlSkeletonNode = pv::findChild(menuRoot, "girl");
  girlSkeletonTimeline = keep(timelineOf("girlSkeleton.csb"));
  eyeLens = pv::findChild(girlSkeletonNode, "mainBone/headBone/lenzBone/lenz");
  // The resting place from which iMover works and to which onTouchEnded returns the lens.
  if (eyeLens) eyeLensHome = eyeLens->getPosition();
  titleNode = pv::findChild(menuRoot, "title");
  titleTimeline = keep(timelineOf("title.csb"));
  playButtonNode = pv::findChild(menuRoot, "playBtn");
  playButtonTimeline = keep(timelineOf("playBtn.csb"));
  moreGamesNode = pv::findChild(menuRoot, "moreGames");
  moreGamesTimeline = keep(timelineOf("moreGames.csb"));
  for (int i = 0; i < 5; ++i) bags_[i] = pv::findChild(menuRoot, "bag" + std::to_string(i));
  cashMachine_ = pv::findChild(menuRoot, "cashMachine");

  addSoundButton(920, 128, this);
  return true;
}

void MainMenu::onEnter() {
  playbackGroundMusic("sounds/bg.mp3");

  menuParticle->setPosition(480, 320);
  // The check for a parent keeps a second entry from adding the particle twice.
  if (!menuParticle->getParent()) addChild(menuParticle, 6);
  menuParticle->stopSystem();

  auto start = [](pv::Node* node, pv::Timeline* timeline) {
    // A timeline that already has a target is running from an earlier entry and must not be run
    // again.
    if (!node || !timeline || timeline->getTarget()) return;
    node->runAction(timeline);
    // Held on frame 0 so that nothing moves until the entrance plays it.
    timeline->gotoFrameAndPause(0);
  };
  start(menuRoot, menuTimeline);
  start(girlSkeletonNode, girlSkeletonTimeline);
  start(titleNode, titleTimeline);
  start(playButtonNode, playButtonTimeline);
  start(moreGamesNode, moreGamesTimeline);

  // Covers whatever shows above the design area when a layer is squeezed.
  auto* band = pv::Sprite::create("black.png");
  // Anchored at its bottom left corner, the band starts at y = 640 and reaches upwards. Its order
  // of 20 puts it over the menu but under the popup at 30.
  band->setAnchorPoint({0, 0});
  band->setScale(9.8f, 10.0f);
  band->setPosition(0, 640);
  addChild(band, 20);

  kv().setBoolForKey(keys::bannerAllowed, true);
  startPopup = mainAd::createmainAd(nullptr, this);
  kv().setBoolForKey(keys::isAdShowing, false);
  kv().setBoolForKey(keys::isOnMain, true);
  PlatformBridge::instance().sendMessage("hideAd");
  setScaleY(1.0f);
  if (startPopup) addChild(startPopup, 30);

  loadAd::onEnter();
}

void MainMenu::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  const StepContext menu{this, this};
  // Counting the waits alone, the items come at 1 s, the welcome at 2.33 s, the title and button
  // loops at 3.33 s and the girl's at 4.33 s.
  runAction(sequence({
      wait(1.0),
      call([this] {
        playEffect("sounds/popup-come.mp3", false);
        menuTimeline->play("itemCome", false);
      }),
      wait(1.33),
      sound(menu, kWelcome),
      wait(1.0),
      call([this] {
        titleTimeline->play("anim1", true);
        playButtonTimeline->play("anim", true);
        moreGamesTimeline->play("anim", true);
      }),
      wait(1.0),
      play(girlSkeletonTimeline, "anim1", true),
      wait(1.0),
      call([this] {
        if (!bags_[0]) return;
        // The loop runs on the first bag, not on the layer, so without that bag there is none.
        // Both animations belong to menuTimeline, which is why they take turns.
        bags_[0]->runAction(repeatForever({
            wait(2.0),
            play(menuTimeline, "bagAnim"),
            wait(3.0),
            play(menuTimeline, "cashMachineAnim"),
            wait(1.0),
        }));
      }),
  }));
}

// A node's box is in its parent's space, so the world point is converted there first. A missing or
// detached node counts as a miss, which lets callers pass lookups that found nothing.
bool MainMenu::hit(pv::Node* node, pv::Vec2 world) {
  if (!node || !node->getParent()) return false;
  return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

// The controls are tested one after another, not as alternatives; only the play button returns at
// once. A touch that hits none of them is claimed, and that is what brings the later move and end
// calls for the trail.
bool MainMenu::onTouchBegan(pv::Touch* touch, pv::Event*) {
  if (!isSceneTouchEnable()) return false;
  pv::Vec2 world = touch->getLocation();
  pv::Vec2 p = convertToNodeSpace(world);
  pv::log("touchX %f", static_cast<double>(p.x));
  pv::log("touchY %f", static_cast<double>(p.y));
  if (eyeLens) iMover(kEyeRange, eyeLens, eyeLensHome, p);

  bool used = false;
  if (!titleBusy && hit(titleNode, world)) {
    used = true;
    titleBusy = true;
    titleTimeline->play("anim2", false);
    playEffect(kWelcome, false);
    // After the second is up the title goes back to its idle loop. The flag keeps a further tap
    // from queuing another return in the meantime.
    runAction(sequence({wait(kBusySeconds), call([this] {
                          titleTimeline->play("anim1", true);
                          titleBusy = false;
                        })}));
  }
  // One flag serves all five bags because they share the single "bagAnim".
  if (!bagBusy) {
    for (pv::Node* bag : bags_) {
      if (!hit(bag, world)) continue;
      used = true;
      playEffect(kSelection, false);
      bagBusy = true;
      menuTimeline->play("bagAnim", false);
      runAction(sequence({wait(kBusySeconds), call([this] { bagBusy = false; })}));
    }
  }
  if (!cashMachineBusy && hit(cashMachine_, world)) {
    used = true;
    playEffect(kSelection, false);
    cashMachineBusy = true;
    menuTimeline->play("cashMachineAnim", false);
    runAction(sequence({wait(kBusySeconds), call([this] { cashMachineBusy = false; })}));
  }
  if (hit(moreGamesNode, world)) {
    used = true;
    // Stopping comes before playing; the other way round would cut off the tap sound.
    stopAllEffect();
    playEffect(kSelection, false);
    // The menu stays up whether or not the platform can open the store.
    pv::openURL(kMoreGamesLink);
  }
  if (hit(playButtonNode, world)) {
    stopAllEffect();
    playEffect(kSelection, false);
    // The scene changes only a second later. Removing the listeners and disabling touch keeps
    // further taps from starting anything in that time.
    pv::EventDispatcher::instance().removeAllEventListeners();
    disableSceneTouch();
    playButtonNode->runAction(sequence({wait(1.0), call([this] { leaveByPlay(); })}));
    return false;
  }
  if (used) return false;
  menuParticle->setPosition(p);
  menuParticle->resetSystem();
  return true;
}

// Undoes what onEnter set up for the menu: isOnMain goes back to false and "showAd" answers the
// earlier "hideAd". The layer's actions are stopped before the scene change, so entrance steps
// still waiting do not run.
void MainMenu::leaveByPlay() {
  loadBannerAd(this);
  kv().setBoolForKey(keys::isOnMain, false);
  PlatformBridge::instance().sendMessage("showAd");
  stopAllActions();
  runScene(GamePlaySceneSelection::createScene());
}

void MainMenu::onTouchMoved(pv::Touch* touch, pv::Event*) {
  pv::Vec2 p = convertToNodeSpace(touch->getLocation());
  menuParticle->setPosition(p);
  if (eyeLens) iMover(kEyeRange, eyeLens, eyeLensHome, p);
}

void MainMenu::onTouchEnded(pv::Touch*, pv::Event*) {
  menuParticle->stopSystem();
  // Puts the lens back at rest, since the moves leave it turned towards the finger.
  if (eyeLens) eyeLens->setPosition(eyeLensHome);
}
