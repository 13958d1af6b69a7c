// Level 7: the cashier. A customer asks for eight items, one speech bubble at a
// time, and the player drags each from the shelves into her trolley; then the
// checkout counter comes in and the player serves four packets at the till: the
// price checker, the price tag, the cashier's scan and the scale.
//
// The whole level is one series of turns: each request's drop sequence offers the
// next request, the last one brings the counter, and each step at the till offers
// the next.
#pragma once
#include "frame/level_frame.h"

class GamePlaySceneFourth : public LevelFrame {
 public:
  static const LevelSettings settings;
  static const LevelArt art;
  static pv::Scene* createScene() { return levelScene<GamePlaySceneFourth>(); }
  GamePlaySceneFourth() : LevelFrame(settings, art) {}

  pv::Node* customerNode = nullptr;
  pv::Timeline* customerTimeline = nullptr;
  pv::Node* checkoutNode = nullptr;
  pv::Timeline* checkoutTimeline = nullptr;
  pv::Node* girlNode = nullptr;
  pv::Timeline* girlTimeline = nullptr;

 protected:
  void buildLevel() override;
  void enterLevel() override;
  void startLevel() override;

 private:
  std::vector<Turn> requestTurns();
  std::vector<Turn> packetTurns();
  // What follows a drop into the trolley, up to the next request's offer.
  Step afterDrop(int k);
  // The packet turns once around while it moves to where `spot` stands, in 0.5 s.
  static Step spinTo(pv::Node* packet, pv::Node* spot);
  // Up by 10 and back, 0.25 s each way.
  static Step bob(pv::Node* digit);
  // Prepares the next packet after packet c: its price tags and its goods.
  Step nextPacketLooks(int c);

  pv::Node* pieces_[8] = {};
  pv::Node* checker_ = nullptr;
  pv::Node* tagSheet_ = nullptr;
  pv::Node* packet_ = nullptr;
  pv::Node* handP_ = nullptr;
  pv::Node* handP1_ = nullptr;
  Turn firstRequest_;
};
