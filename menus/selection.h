// The map of the levels. Play on the main menu leads here, and every level's
// home button comes back here. The map zooms, two clouds drift and a hand points
// at the level after the last one entered; a level button starts its level, the
// home button returns to the main menu. The exit popup owns the back key.
#pragma once
#include "frame/load_ad.h"
#include "frame/music.h"

namespace pv {
class Button;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Timeline;
}  // namespace pv

class exitMenu;

class GamePlaySceneSelection : public loadAd, public Music {
 public:
  static pv::Scene* createScene();
  static GamePlaySceneSelection* create();
  bool init();
  void onEnterTransitionDidFinish() override;

  // A level button reported a touch: index 0 for level 1, and so on.
  void levelButtonTouched(int index);
  // The home item's call-back.
  void eventHandler(pv::Ref* sender);

  pv::Node* selectionRoot = nullptr;
  pv::Timeline* selectionTimeline = nullptr;
  pv::MenuItemImage* homeItem = nullptr;
  pv::Menu* menu = nullptr;
  pv::ParticleSystem* selectionParticle = nullptr;
  int selectedLevelIndex = 0;
  bool selectionBusy = false;
  exitMenu* exitPopup = nullptr;

  // The level buttons take touches this long after the fade-in has finished.
  static constexpr double kGateOpensAfter = 2.33;

 private:
  // The hand over the level after the last one entered.
  pv::Node* hand() const;
  void startClouds();
};
