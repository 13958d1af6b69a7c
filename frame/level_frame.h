// The frame every level scene shares: creation with or without a physics world,
// the listeners, the corner buttons, the particles, the idle voice loop, the black
// band, the interstitial hook, the exit popup, leaving by home or next, the end
// through the level-complete popup, and the level's task table. A level states
// only its settings, its art, its rows and its chains; docs/levels.md shows how.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/geometry.h"
#include "engine/core/physics.h"
#include "engine/core/sprite.h"
#include "frame/chain.h"
#include "frame/hint.h"
#include "frame/level_art.h"
#include "frame/level_settings.h"
#include "bridge/load_banner.h"
#include "frame/animations.h"
#include "frame/interstitial_card.h"
#include "frame/music.h"
#include "frame/scene_factory.h"
#include "frame/steps.h"
#include "frame/task_table.h"
#include "frame/tasks.h"

namespace pv {
class ParticleSystem;
class Timeline;
class Touch;
class Event;
}  // namespace pv


class LevelFrame : public Animations {
 public:
  // Scene factories for the level classes.
  template <class T>
  static pv::Scene* levelScene() {
    if (T::settings.world == LevelWorld::None) return createPlainScene<T>(static_cast<pv::PhysicsWorld*>(nullptr));
    pv::Scene* scene = pv::Scene::createWithPhysics();
    pv::PhysicsWorld* world = T::settings.world == LevelWorld::Layer ? scene->getPhysicsWorld() : nullptr;
    if (T* layer = createLayer<T>(world)) scene->addChild(layer);
    return scene;
  }

  // The frame's set-up (see the .cpp for its order); `world` may be null.
  virtual bool init(pv::PhysicsWorld* world);
  // Stores the world and adds the edge box of the visible area on a node at its centre.
  void setPhyWorld(pv::PhysicsWorld* world);
  // The box a layer without a world of its own builds (LevelWorld::Scene): the visible
  // area made 200 taller, on a node at the centre of that taller area.
  void addOwnEdgeBox();

  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  int levelNumber() const { return settings_.level; }
  const LevelSettings& settings() const { return settings_; }
  // The gates open now, in name order.
  std::vector<std::string> openGates() const { return table_.openGates(); }
  // Whether a gate is open; one no row declares is reported as `missing`.
  bool isOpen(const std::string& gate) const { return table_.isOpen(gate); }
  // The rows whose gates are open now, in table order: what a touch can do.
  std::vector<const Task*> openRows() const { return table_.openRows(); }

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
  pv::Layer* exitPopup = nullptr;  // the exit popup, from the scene links

  // The frame's parts: the banner it squeezes the level under, the interstitial
  // card that covers the level as it opens, and the level's sound settings and
  // sound button (read once, when the level is made). The calls below are the
  // ones levels make of them.
  loadBanner banner;
  InterstitialCard card{this, banner};
  Music music;
  void setSceneScale(pv::Node* layer) { banner.setSceneScale(layer); }
  unsigned playEffect(const std::string& file, bool loop) { return music.playEffect(file, loop); }
  void stopEffect(unsigned id) { music.stopEffect(id); }
  void stopAllEffect() { music.stopAllEffect(); }
  void playbackGroundMusic(const std::string& file) { music.playbackGroundMusic(file); }
  void addSoundButton(pv::Vec2 at, pv::Node* layer) { music.addSoundButton(at, layer); }
  void addSoundButton(float x, float y, pv::Node* layer) { music.addSoundButton(x, y, layer); }
  void showSoundBtn() { music.showSoundBtn(); }
  void hideSoundBtn() { music.hideSoundBtn(); }

 protected:
  // Every level declares its art: the names its code uses (frame/level_art.h).
  LevelFrame(const LevelSettings& settings, const LevelArt& art);
  ~LevelFrame() override;

  // Level hooks.
  virtual void buildLevel() {}
  virtual void enterLevel() {}   // look up nodes, declare the rows
  virtual void startLevel() {}   // the opening, after the entering fade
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

  // --- The task table (frame/tasks.h).
  // Once enterLevel is done, a gate that an open or close step names and no row
  // declares is reported as `missing`, as is one named after that.
  void tasks(std::vector<Task> rows, RowOrder order = RowOrder::EveryRow) { table_.tasks(std::move(rows), order); }
  // Gates no row names but a chain opens (a level's own checks read them with isOpen).
  void declareGates(const std::vector<std::string>& names) { table_.declareGates(names); }
  // The rows of tasks done one after another: at the end of what a turn does (a
  // tap's action, a drag's landing, a rub's end), or where it says nextTurn(), the
  // next turn is offered; `after` follows the last. Whatever starts the series
  // offers its first turn. A turn may be a choice panel or have wrong tries (Turn).
  std::vector<Task> series(std::vector<Turn> turns, Step after = {}) {
    return table_.series(std::move(turns), std::move(after));
  }
  // Opens the turn's gate (a panel's: its cells') and makes its offer.
  Step offer(const Turn& turn) { return table_.offer(turn); }
  // Where a turn's chain offers the turn after it, when not at its end.
  static Step nextTurn() { return Step::nextTurn(); }
  // A turn of rows offered at once and done in any order (a load of goods); its
  // offer opens all their gates. `then` runs once the last of them is done, straight
  // after what that one does at once, and leads to the next turn (see Turn::then).
  static Turn together(std::vector<Task> rows, Step then = {}, Step offer = {}) {
    return TaskTable::together(std::move(rows), std::move(then), std::move(offer));
  }

  // A panel of pictures to choose from, its cells panel/0, panel/1… in the scene
  // file: a cell tapped plays `click` and puts folder + n + ".png" on `target`; the
  // gate stays open, so the player may choose again until another row closes it.
  std::vector<Task> pictureChoices(const std::string& gate, const std::string& panel, int count, pv::Node* target,
                                   const std::string& folder, const std::string& click);

  // --- Chains (frame/chain.h) and the step vocabulary (frame/steps.h). The steps
  // that need a context take the frame's: chains run on the layer, the level's sound
  // settings, its scene timeline, the homes node() records, its burst. The rest are
  // the free functions themselves (show, hide, moveTo, wait, call...).
  StepContext stepContext();
  // Runs the steps before the first wait now, the rest on the layer.
  pv::Action* run(const Step& steps);
  Step sound(const std::string& file, bool loop = false);
  // A looping effect whose id is kept in `id` (to stop it alone later).
  Step sound(const std::string& file, unsigned* id);
  Step stopEffects();
  Step shake(pv::Node* node, float x = 0, float y = 7, float seconds = 0.25f);
  Step hint(pv::Node* hand, float x = 7, float y = 0, float seconds = 0.25f);
  Step endHint(pv::Node* hand);
  Step slideHome(pv::Node* node, float seconds = 0.5f, Step then = {});
  Step bringOn(pv::Node* node, float seconds, pv::Vec2 by);
  Step burst();
  Step completion();
  Step open(const std::string& gate);
  Step close(const std::string& gate);
  // Named animations and frames of `sceneTimeline`, or of another timeline; a name
  // outside the level's art is a `missing` event.
  Step play(const std::string& anim, bool loop = false);
  Step play(pv::Timeline* timeline, const std::string& anim, bool loop = false);
  Step pause(const std::string& mark);
  Step pause(pv::Timeline* timeline, const std::string& mark);
  // The end through the level-complete popup.
  Step popup();

  // --- Looking up and testing.
  // A node under sceneRoot by path ("gridBtn/btn0"); a missing one is a `missing`
  // event and a log line, and null. Its position now is its home (see slideHome).
  pv::Node* node(const std::string& path);
  // The timeline of another scene file run on `target`, paused at frame 0; with
  // `paused` false it leaves the nodes as they are until the level plays it.
  pv::Timeline* runTimeline(const std::string& file, pv::Node* target, bool paused = true);
  // The hit tests are frame/task_table.h's: hitBox, hits, worldBox, meets, follow.
  // Where the scene file put a node looked up with node().
  pv::Vec2 home(pv::Node* node) const;
  // A named spot of the scene file: `name` among the spots of the node at `path`
  // (under sceneRoot), in that node's own space, where its children stand. One the
  // level's art does not declare, or the file lacks, is a `missing` event; the
  // node's origin stands in for a spot the file lacks.
  pv::Vec2 spot(const std::string& path, const std::string& name);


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
  // Holds what the layer made for as long as the layer lives (nodes not yet added, timelines).
  pv::Ref* keep(pv::Ref* obj);
  // Reports a name the level's art list does not hold.
  void checkDeclared(const char* kind, const std::string& file, const std::string& name) const;

  const LevelSettings& settings_;
  const LevelArt& art_;
  std::vector<pv::RefPtr<pv::Ref>> kept_;
  TaskTable table_;
  // Where node() found each node (or bringOn took it), and the bob shake() gave it.
  NodeHomes homes_;
  // The pointing hand that shows the open task to a child who stops (frame/hint.h).
  TaskHint hint_;
  void attachHint();
};
