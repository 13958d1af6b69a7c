// Level 10: the girl closes the shop for the night and gets her bicycle ready, then
// the end of the game: the balloons, and a card with next, home, camera and sound.
//
// One task at a time, as turns of a series; the two colour panels are choice
// panels that stay open until their tick, and the keys open again a second after
// a wrong one. The camera's
// photo, once taken, opens the photo scene.
#pragma once
#include <string>
#include <vector>

#include "frame/level_frame.h"

class GamePlaySceneSeventh : public LevelFrame {
 public:
  static const LevelSettings settings;
  static const LevelArt art;
  static pv::Scene* createScene() { return levelScene<GamePlaySceneSeventh>(); }
  GamePlaySceneSeventh() : LevelFrame(settings, art) {}

  // The capture's completion: the photo scene when it worked; otherwise the level
  // goes on with everything the capture hid given back.
  void onScreenShot(bool succeeded, const std::string& path);

  pv::Node* girlNode = nullptr;
  pv::Timeline* girlTimeline = nullptr;
  pv::Node* pumpNode = nullptr;
  pv::Timeline* pumpTimeline = nullptr;
  pv::ParticleSystem* balloonParticle = nullptr;  // made for the last popup
  std::vector<pv::Node*> tagGridCells, hornGridCells;

 protected:
  void enterLevel() override;
  void startLevel() override;
  void onCapture() override;

 private:
  // After the horn's tick: the balloons, then the end-of-game card.
  Step ending();
  // Where the end-of-game card has a button ("next", "home", "camera", "sound"), on the layer.
  pv::Vec2 card(const std::string& button);
  void startBalloons();

  Step firstTurn_;  // the lamp button's offer

  // What the picture leaves out besides the corner buttons, and whether each was shown.
  std::vector<pv::Node*> panels_;
  std::vector<bool> panelsShown_;
};
