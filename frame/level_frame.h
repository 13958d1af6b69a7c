// The frame every level scene shares: creation with or without a physics world,
// the listeners, the corner buttons, the particles, the idle voice loop, the black
// band, the interstitial hook, the exit popup, leaving by home or next, and the end
// through the level-complete popup. A level states only its data and its tasks.
//
// A level class:
//
//   class GamePlaySceneFirst : public LevelFrame {
//    public:
//     static pv::Scene* createScene() { return physicsScene<GamePlaySceneFirst>(); }
//     static GamePlaySceneFirst* create(pv::PhysicsWorld* w) { return layerWith<GamePlaySceneFirst>(w); }
//     GamePlaySceneFirst() : LevelFrame(1) {}
//    protected:
//     void buildLevel() override;              // own nodes, when the layer is created
//     void enterLevel() override;              // own nodes, when the scene is entered
//     void startLevel() override;              // the opening, after the entering fade
//     void levelTouchBegan(pv::Vec2 p) override;  // task tests, p in layer space
//     void levelTouchMoved(pv::Vec2 p) override;  // drags
//     void levelTouchEnded(pv::Vec2 p) override;  // failed drops
//   };
//
// and its tasks read like their tables:
//
//   if (clockEnabled && hit(clock, p)) {
//     clockEnabled = false;
//     ...
//     chain({wait(1.33), call([this] { basketEnabled = true; }), play("basketShower", true)});
//   }
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/geometry.h"
#include "engine/core/physics.h"
#include "engine/core/sprite.h"
#include "frame/load_ad.h"
#include "frame/scene_factory.h"

namespace pv {
class ParticleSystem;
class Timeline;
class Touch;
class Event;
}  // namespace pv

// How a level sits in its scene.
enum class LevelWorld {
  Layer,  // scene and layer with a physics world (levels 1, 5-10)
  Scene,  // the scene has a world, the layer builds its own edge box (level 2)
  None,   // plain scene (levels 3, 4)
};

// Whether the level shows a photo button.
enum class CaptureButton {
  None,     // not even created (level 2)
  Created,  // created, never added (levels 1, 5, 6, 7)
  Shown,    // added and visible (levels 3, 4, 10)
  Hidden,   // added hidden; its box still takes the photo (levels 8, 9)
};

// What differs from level to level in the frame. One row per level in level_frame.cpp.
struct LevelFrameInfo {
  int level;
  const char* sceneFile;
  int currScene;          // written to "currScene" when the layer is created
  const char* otherKey;   // a second integer key written then, or null
  int otherValue;
  pv::Vec2 home, next, sound;
  const char* nextPicture;
  CaptureButton capture;
  pv::Vec2 capturePos;
  int nextLevel;          // where the next button leads
  bool endsWithPopup;     // the level ends in the level-complete popup
  LevelWorld world;
  const char* touchParticleFile;
  float bandY;            // bottom edge of the black band
  int exitZ;              // local z-order of the exit popup
  float exitGlobalZ;      // 0: left as created
  // Leaving.
  const char* homeClick;  // click sound of the home leave
  const char* nextClick;  // click sound of the next leave, or null
  bool nextStopsActions;  // the next leave also stops the layer's actions
  bool nextStopsEffects;  // the next leave stops all effects
  bool freePlay;          // levels 3, 4: leave without closing the touch gate, plain switch
};

// The row of a level (1-10); null for any other number.
const LevelFrameInfo* levelFrameInfo(int level);

class exitMenu;

class LevelFrame : public loadAd {
 public:
  // Scene factories for the level classes.
  template <class T>
  static pv::Scene* physicsScene() {
    pv::Scene* scene = pv::Scene::createWithPhysics();
    if (T* layer = layerWith<T>(scene->getPhysicsWorld())) scene->addChild(layer);
    return scene;
  }
  template <class T>
  static pv::Scene* plainScene() {
    return createPlainScene<T>(static_cast<pv::PhysicsWorld*>(nullptr));
  }
  // The layer set up with `world` (may be null); null when set-up fails.
  template <class T>
  static T* layerWith(pv::PhysicsWorld* world) {
    return createLayer<T>(world);
  }

  // The frame's set-up (see the .cpp for its order); `world` may be null.
  virtual bool init(pv::PhysicsWorld* world);
  // Stores the world and adds the edge box of the visible area on a node at its centre.
  void setPhyWorld(pv::PhysicsWorld* world);

  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  int levelNumber() const { return info_->level; }
  const LevelFrameInfo& info() const { return *info_; }

  // Frame fields, shared by every level.
  pv::PhysicsWorld* physicsWorld = nullptr;
  pv::Sprite* homeButton = nullptr;
  pv::Sprite* nextButton = nullptr;
  pv::Sprite* captureButton = nullptr;
  pv::ParticleSystem* burstParticle = nullptr;
  pv::ParticleSystem* touchParticle = nullptr;
  pv::Node* sceneRoot = nullptr;
  pv::Timeline* sceneTimeline = nullptr;
  int expressionIndex = 0;
  exitMenu* exitPopup = nullptr;

 protected:
  explicit LevelFrame(int level);
  ~LevelFrame() override;

  // Level hooks.
  virtual void buildLevel() {}
  virtual void enterLevel() {}
  virtual void startLevel() {}
  virtual bool isBusy() const { return false; }
  virtual void levelTouchBegan(pv::Vec2) {}
  virtual void levelTouchMoved(pv::Vec2) {}
  virtual void levelTouchEnded(pv::Vec2) {}
  // The photo button was touched (levels with one): by default the in-level photo.
  virtual void onCapture();
  // Called first by the next leave (level 1 stops its alarm here).
  virtual void leavingByNext() {}

  // The frame's touch handlers; a level rarely overrides them.
  virtual bool onTouchBegan(pv::Touch* touch, pv::Event* event);
  virtual void onTouchMoved(pv::Touch* touch, pv::Event* event);
  virtual void onTouchEnded(pv::Touch* touch, pv::Event* event);

  // Leave sequences, and the end through the popup.
  void leaveHome();
  void leaveNext();
  void endWithPopup();

  // Pieces of the frame, for levels that assemble it in another order (level 2).
  void installListeners();
  void createButtons();
  void createParticles();
  void loadSceneFile();
  void placeButtons();
  void startIdleVoiceLoop();
  void placeParticles();
  void placeSceneRoot();
  void addBlackBand();
  void attachExitPopup();

  // --- Chains: one sequence of steps run on the layer (stopped when the layer's actions stop).
  using Step = pv::FiniteTimeAction*;
  pv::Action* chain(std::initializer_list<Step> steps);
  static Step wait(double seconds);
  static Step call(std::function<void()> fn);
  // Plays a named animation of `sceneTimeline` (or of `timeline`).
  Step play(const std::string& anim, bool loop = false);
  Step play(pv::Timeline* timeline, const std::string& anim, bool loop = false);
  Step sound(const std::string& file, bool loop = false);

  // --- Beats the levels repeat.
  // Play "lipAnim" (or `lip`) once on the girl's timeline, "sounds/completion.mp3", burst.
  void lipCompletionBurst(pv::Timeline* girl, const std::string& lip = "lipAnim");
  // "sounds/completion.mp3" and the burst.
  void completionBurst();
  void burst();
  // The hint bob: shakeNode(node, 0, 7, 0.25).
  void shake(pv::Node* node);
  void stopShake(pv::Node* node);

  // --- Looking up and testing.
  // A node under sceneRoot by path ("gridBtn/btn0").
  pv::Node* node(const std::string& path) const;
  // Box test: the node's bounding box (in its parent's space) contains p.
  static bool hit(pv::Node* node, pv::Vec2 p);
  // Cell test: getChildRect(parent, child) contains p.
  bool hitCell(pv::Node* parent, pv::Node* child, pv::Vec2 p);
  // Drop test: the bounding boxes of the dragged item and the target intersect.
  static bool dropped(pv::Node* item, pv::Node* target);
  static bool dropped(const pv::Rect& item, pv::Node* target);

  // --- Dragging. `p` is a point in layer space.
  // The item takes the point, carried into its parent's space, as its position.
  void follow(pv::Node* item, pv::Vec2 p);
  // A failed drop: the item slides back to `start` in 0.5 s; `then` runs on the layer 0.5 s later.
  void slideBack(pv::Node* item, pv::Vec2 start, std::function<void()> then = {});

  // Layer space of a touch.
  pv::Vec2 touchPoint(pv::Touch* touch) const;

  // --- The photo (frame/photo.cpp; docs/photo.md).
  using PhotoDone = std::function<void(bool succeeded, const std::string& path)>;
  // The camera button's steps: touch gate shut, effects stopped, "sounds/camera.mp3",
  // the corner buttons hidden and the banner squeeze undone, then the screen is
  // captured to "GalleryImageName.png"; `done` (default: onScreenShot2) runs after
  // the next drawn frame, and not at all once the layer is gone.
  void takePhoto();
  void takePhoto(PhotoDone done);
  // The in-level completion: restorePhotoButtons(), then the print on success.
  virtual void onScreenShot2(bool succeeded, const std::string& path);
  // What takePhoto() took away: the touch gate, the buttons, the banner squeeze.
  void restorePhotoButtons();
  // The picture just taken at half the window, dropping out of view; null when it cannot be read.
  pv::Sprite* showPrint();

 private:
  // Holds what the layer made before the scene is entered and its nodes are added.
  pv::Ref* keep(pv::Ref* obj);

  const LevelFrameInfo* info_;
  std::vector<pv::RefPtr<pv::Ref>> kept_;
};
