// STAND-IN splash until the real logo screen is built: resets the promotion
// keys, shows its name and moves on to the main menu 6 s after it is entered.
#pragma once
#include "frame/load_ad.h"

class Splash : public loadAd {
 public:
  static pv::Scene* createScene();
  static Splash* create();
  bool init();
  void onEnter() override;
  // Schedules the switch to the main menu, once.
  void loadNextScene();

  bool nextSceneRequested = false;
};
