// Level 1: the girl wakes up, showers, dries her hair and has breakfast.
//
// One task at a time: each gate flag is opened by the last call-back of the chain
// that ends the task before it and closed by the touch that does its own task.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "frame/level_frame.h"

class GamePlaySceneFirst : public LevelFrame {
 public:
  static pv::Scene* createScene() { return physicsScene<GamePlaySceneFirst>(); }
  static GamePlaySceneFirst* create(pv::PhysicsWorld* world) { return layerWith<GamePlaySceneFirst>(world); }
  GamePlaySceneFirst() : LevelFrame(1) {}

  // Gates, in the order of play.
  bool clockEnabled = false;
  bool basketEnabled = false;
  bool blowerEnabled = false;
  bool plate0Enabled = false;
  bool plate1Enabled = false;
  bool tableEnabled = false;
  bool tableGridOpen = false;
  bool food0Enabled = false;
  bool food1Enabled = false;
  bool biscuit0Enabled = false;
  bool biscuit1Enabled = false;
  bool biscuit2Enabled = false;
  bool cakeEnabled = false;
  bool cookieEnabled = false;
  bool cookieBite1Enabled = false;
  bool cookieBite2Enabled = false;
  bool juiceEnabled = false;
  bool drinkEnabled = false;
  // Set while an item is under the finger.
  bool isPlate0Dragging = false;
  bool isPlate1Dragging = false;
  bool isFood0Dragging = false;
  bool isFood1Dragging = false;
  bool isJuiceDragging = false;

  pv::Timeline* girlTimeline = nullptr;
  std::array<pv::Node*, 6> tableGridCells{};
  unsigned alarmSoundId = 0;

  using Flag = bool GamePlaySceneFirst::*;

 protected:
  void enterLevel() override;
  void startLevel() override;
  void levelTouchBegan(pv::Vec2 p) override;
  void levelTouchMoved(pv::Vec2 p) override;
  void levelTouchEnded(pv::Vec2 p) override;
  void leavingByNext() override;

 private:
  // One breakfast drag: the finger grabs `button` in the tray, `item` follows it and
  // lands when it touches `place`; a release before that sends it back `home`.
  struct Drag {
    Flag gate, dragging;
    pv::Node* button;
    pv::Node* item;               // the button itself for the juice bottle
    pv::Node* place;
    std::vector<pv::Node*> shown;  // shown with the grab, hidden again after a miss
    pv::Vec2 home;                 // in the item's parent space
    std::function<void()> landed;
  };

  // Tasks, in the order of play.
  void ringAlarm();
  void wakeUp();
  void shower();
  void dryHair();
  void plateLanded(int plate);
  void openTableGrid();
  void chooseCloth(int cell);
  void closeTableGrid();
  void cakeLanded();
  void biscuitsLanded();
  void eatBiscuit(int biscuit);
  void eatCake();
  void serveCookie();
  void biteCookie(int piece);
  void juiceLanded();
  void drink();
  void endLevel();

  // Dragging.
  void grab(Drag& d);
  void dragTo(Drag& d, pv::Vec2 p);
  void miss(Drag& d);
  pv::Rect itemRect(pv::Node* item);

  // The girl's beats.
  void idle();
  Step idleStep();
  Step lipBeat();  // "lipAnim", "sounds/completion.mp3", burst
  Step open(Flag gate);
  static Step show(pv::Node* node);
  static Step hide(pv::Node* node);
  // An item put down with a turn of 360 degrees in 0.5 s.
  static void spinIn(pv::Node* node);

  // Nodes of the scene file (owned by the tree).
  pv::Node* sleepingGirl = nullptr;
  std::array<pv::Node*, 4> sleepLetters{};
  pv::Node* clock = nullptr;
  pv::Node* clockHand = nullptr;
  pv::Node* basket = nullptr;
  pv::Node* blower = nullptr;
  pv::Node* headBlower = nullptr;
  std::array<pv::Node*, 5> roughHair{};
  std::array<pv::Node*, 5> hairDust{};
  pv::Sprite* tablecloth = nullptr;
  pv::Node* tray = nullptr;
  std::array<pv::Node*, 5> trayButtons{};
  pv::Node* plateWorking = nullptr;
  std::array<pv::Node*, 2> plates{};
  pv::Node* grid = nullptr;
  pv::Node* gridCross = nullptr;
  pv::Node* cake = nullptr;
  std::array<pv::Node*, 2> cakePieces{};
  pv::Node* biscuits = nullptr;
  std::array<pv::Node*, 3> biscuitsOnPlate{};
  pv::Node* cakeEatingArea = nullptr;
  std::array<pv::Node*, 2> cookiePieces{};
  pv::Node* juice = nullptr;

  // Plate 0, plate 1, cake, biscuits, juice: the order moves and releases are handled in.
  std::vector<Drag> drags;
};
