// STAND-IN main menu until the real one is built: shows its name and a play
// button that leads to the level selection; allows the banner as the real
// menu does.
#pragma once
#include "frame/load_ad.h"

class MainMenu : public loadAd {
 public:
  static pv::Scene* createScene();
  static MainMenu* create();
  bool init();
  void onEnter() override;

 private:
  pv::Sprite* playButton_ = nullptr;
};
