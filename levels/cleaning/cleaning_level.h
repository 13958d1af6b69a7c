// Level 5: the girl opens her shop and cleans it: the door, the dust, five spoiled
// fruits into the bin, the wet floor, the cabinet's germs and its bins.
//
// One task at a time, as turns of a series: each is offered when the one before it
// is done, and its gate closed by the touch, the drop or the rub that does it.
#pragma once
#include "frame/level_frame.h"

class GamePlaySceneSecond : public LevelFrame {
 public:
  static const LevelSettings settings;
  static const LevelArt art;
  static pv::Scene* createScene() { return levelScene<GamePlaySceneSecond>(); }
  GamePlaySceneSecond() : LevelFrame(settings, art) {}

  pv::Timeline* girlTimeline = nullptr;
  pv::Node* handFruit = nullptr;  // the fruit in the girl's hand

 protected:
  void enterLevel() override;
  void startLevel() override;

 private:
  // The girl's beats.
  Step idle();
  Step completionHop();  // "sounds/completion.mp3", the burst, her happy hop ("completionTask")
  Step doneChime();       // her hop and "sounds/popup-come.mp3"

  // The pick and the bin of fruit `f`; `then` is what its binning ends with.
  std::vector<Turn> fruitTurns(int f, Step then);
  // The five fruits in turn; after each, the next one is the one in her hand; after the last, the bucket comes.
  std::vector<Turn> fruits();

  Step opening_;
};
