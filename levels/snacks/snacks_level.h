// Level 9: the snack counter. On the kitchen table the girl cuts the bread, rubs
// the cheese on, cuts a tomato and a pepper and puts the pizza on the customers'
// table; at the frying counter she pours the oil and fries six pieces of meat for
// them; the two customers eat in turn, and at the till the player types the bill
// on the keypad and takes the money.
//
// The whole level is one series of turns, each offering the next; the same knife
// opens three of them, whichever gate is open. The photo button lies hidden at
// (920, 220) and still takes a photo.
#pragma once
#include "frame/level_frame.h"

class GamePlaySceneSixth : public LevelFrame {
 public:
  static const LevelSettings settings;
  static const LevelArt art;
  static pv::Scene* createScene() { return levelScene<GamePlaySceneSixth>(); }
  GamePlaySceneSixth() : LevelFrame(settings, art) {}

  pv::Node* girlNode = nullptr;
  pv::Timeline* girlTimeline = nullptr;
  pv::Node* eaterGirlNode = nullptr;
  pv::Timeline* eaterGirlTimeline = nullptr;
  pv::Node* eaterBoyNode = nullptr;
  pv::Timeline* eaterBoyTimeline = nullptr;
  pv::Node* fryerNode = nullptr;
  pv::Timeline* fryerTimeline = nullptr;
  pv::Node* tillNode = nullptr;
  pv::Timeline* tillTimeline = nullptr;

 protected:
  void buildLevel() override;
  void enterLevel() override;
  void startLevel() override;

 private:
  std::vector<Turn> kitchenTurns();
  std::vector<Turn> fryingTurns();
  std::vector<Turn> eatingTurns();
  std::vector<Turn> tillTurns();
  // A customer eats: her or his bite, the voice and the chewing, then back to waiting.
  Step eats(pv::Timeline* eater, const char* bite, const char* voice, const char* chew, const char* waiting);

  Turn firstTurn_;
};
