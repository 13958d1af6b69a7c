// Level 3: make-up. Four category buttons open the item grid (lipsticks, blushes,
// eye lenses, eyelashes); a chosen item flies onto the girl's face and she reacts.
// Free play: the player tries items and takes photos, and leaves by next (level 4)
// or home.
#pragma once
#include "beauty/item_grid.h"

class GamePlaySceneMakeUp : public ItemGridLevel {
 public:
  static const LevelSettings settings;
  static const LevelArt art;
  static const ItemGridSettings gridSettings;
  static pv::Scene* createScene() { return levelScene<GamePlaySceneMakeUp>(); }
  GamePlaySceneMakeUp() : ItemGridLevel(settings, art) {}

 protected:
  void enterLevel() override;
  void startLevel() override;
  Step reaction(int category) override;
};
