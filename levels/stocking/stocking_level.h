// Level 6: the girl stocks the fruit and vegetable section, in three stages in one
// scene: the spoiled fruit into the bins, fresh goods onto the trolley, and the goods
// from the trolley into the three cabinets.
//
// One item at a time: each gate is opened by the chain that follows the drop before
// it and closed when its own item lands.
#pragma once
#include "frame/level_frame.h"

class GamePlaySceneThird : public LevelFrame {
 public:
  static const LevelSettings settings;
  static const LevelArt art;
  static pv::Scene* createScene() { return levelScene<GamePlaySceneThird>(); }
  GamePlaySceneThird() : LevelFrame(settings, art) {}

  pv::Node* girlNode = nullptr;
  pv::Timeline* girlTimeline = nullptr;
  pv::Node* pickingNode = nullptr;
  pv::Timeline* pickingTimeline = nullptr;

 protected:
  void enterLevel() override;
  void startLevel() override;

 private:
  // The girl's beats after every drop.
  Step completionBeat();
  Step idleBeat();

  // The three stages, one item after another.
  std::vector<Turn> spoiledTurns();
  std::vector<Turn> pickingTurns();
  std::vector<Turn> shelfTurns();
  // Puts a trolley item under the trolley, ready to rise.
  Step shelfPrepare(int item);

  pv::Node* spoiled_[3] = {};
  pv::Node* shelfItem_[12] = {};
  Step firstTurn_;
};
