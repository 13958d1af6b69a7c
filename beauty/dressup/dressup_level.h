// Level 4: dress-up. Four category buttons in the wardrobe panel (dress, tie, cap,
// shoes) open the item grid; a chosen piece flies onto the girl and replaces what
// she wears. Free play: the player dresses her and takes photos, and leaves by next
// (level 5) or home.
#pragma once
#include "beauty/item_grid.h"

class GamePlaySceneDressUp : public ItemGridLevel {
 public:
  static const LevelSettings settings;
  static const LevelArt art;
  static const ItemGridSettings gridSettings;
  static pv::Scene* createScene() { return levelScene<GamePlaySceneDressUp>(); }
  GamePlaySceneDressUp() : ItemGridLevel(settings, art) {}

  pv::Timeline* panelTimeline = nullptr;  // the category panel, "DressUp_grid.csb"

 protected:
  void enterLevel() override;
  void startLevel() override;
  Step reaction(int category) override;
};
