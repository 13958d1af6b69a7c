// The first scene: puts the stored flags into their launch state before
// anything reads them, then hands over to the splash. It shows nothing.
#pragma once
#include "frame/load_ad.h"
#include "frame/music.h"

class Policy : public loadAd, public Music {
 public:
  static pv::Scene* createScene();
  static Policy* create();
  bool init();
  void onEnterTransitionDidFinish() override;

  // The launch values, in their order. `--level` starts write them too.
  static void writeLaunchValues();
};
