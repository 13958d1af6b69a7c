// STAND-IN SCENES for screens that are not built yet. Each one is a scene layer
// of the right class (the trace and `expect-scene` see the real name) that shows
// its name and number, offers the sound button and a working home button, and
// shows the interstitial card when entered.
//
// When a screen is built, delete its line below and include its own header in
// app/level_table.cpp instead.
#pragma once
#include <vector>

#include "frame/load_ad.h"
#include "frame/scene_factory.h"

class StandInScene : public loadAd {
 public:
  bool init();
  void onEnter() override;

 protected:
  // The level number, 1-10.
  explicit StandInScene(int number) : number_(number) {}

 private:
  bool touchBegan(pv::Vec2 world);
  void leave(pv::Scene* (*to)());

  int number_;
  pv::Sprite* homeButton_ = nullptr;
};

#define PV_STAND_IN_SCENE(CLASS, NUMBER)                                         \
  class CLASS final : public StandInScene {                                      \
   public:                                                                       \
    static pv::Scene* createScene() { return createPlainScene<CLASS>(); }        \
    static CLASS* create() { return createLayer<CLASS>(); }                      \
    CLASS() : StandInScene(NUMBER) {}                                            \
  };

