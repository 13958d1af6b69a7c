// Level 8: arranging goods. The girl holds the goods up in her hand; the player
// takes each to its place on the shelf: the first, then six more in any order,
// then, once she has fetched it, a second load of four. Then a customer comes and
// the player hands her four goods from the shelf, one at a time, and she leaves.
//
// One series of turns: the first good, the two loads (rows offered together, done in
// any order), and the customer's four.
// The photo button is there but hidden until the first photo; its place already
// takes one.
#pragma once
#include "frame/level_frame.h"

class GamePlaySceneFifth : public LevelFrame {
 public:
  static const LevelSettings settings;
  static const LevelArt art;
  static pv::Scene* createScene() { return levelScene<GamePlaySceneFifth>(); }
  GamePlaySceneFifth() : LevelFrame(settings, art) {}

  pv::Node* girlNode = nullptr;
  pv::Timeline* girlTimeline = nullptr;
  pv::Node* customerNode = nullptr;
  pv::Timeline* customerTimeline = nullptr;

 protected:
  void buildLevel() override;
  void enterLevel() override;
  void startLevel() override;

 private:
  // Row `row` of the shelf table: a good taken from the girl's hand to its place;
  // the next turn is offered with what a landing does at once.
  Task shelfRow(int row);
  std::vector<Turn> customerTurns();
  // The girl's beats.
  Step idle();
  Step cheer();
  // What every good put on the shelf brings, 1 s after it is there.
  Step reward(int k);

  Step firstTurn_;  // the first good's offer

  static constexpr int kGoods = 11;
  pv::Node* place_[kGoods] = {};  // on the shelf
  pv::Node* loose_[kGoods] = {};  // the copy the finger carries
  pv::Node* held_[kGoods] = {};   // in the girl's hand
  pv::Node* given_[4] = {};       // in the customer's hand
  pv::Node* handP_ = nullptr;
  pv::Node* rect_ = nullptr;
  pv::Node* rect2_ = nullptr;
};
