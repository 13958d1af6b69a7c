// Level 5: the girl opens her shop and cleans it: the door, the dust, five spoiled
// fruits into the bin, the wet floor, the cabinet's germs and its bins.
//
// One task at a time: each gate is opened by the chain that ends the task before
// it and closed by the touch, the drop or the rub that does its own task.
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

  // The pick and the bin of fruit `f`; `next` is what comes after it is binned.
  std::vector<Task> fruitRows(int f, Step next);

  Step opening_;
};
