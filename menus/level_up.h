// The level-complete popup: the finished level's number, a congratulation, a
// star rating with star bursts, and home, refresh and next buttons.
#pragma once
#include "engine/core/event.h"
#include "frame/animations.h"
#include "frame/music.h"
#include "frame/scene_factory.h"

namespace pv {
class Menu;
class ParticleSystem;
class Timeline;
}  // namespace pv

class LevelUp : public Animations, public Music {
 public:
  static LevelUp* createLevelUp(pv::Menu* menu, pv::Layer* layer, int levelNumber);
  static LevelUp* create(pv::Menu* menu, pv::Layer* layer, int levelNumber);
  virtual bool init(pv::Menu* menu, pv::Layer* layer, int levelNumber);

  // The entrance: congratulation, "enter", then the stars.
  void showLevel();
  // Switches to a level of the level table; any other number does nothing.
  static void runSceneNumber(unsigned levelNumber);
  // A fresh level selection, where home leads.
  static pv::Scene* selectionScene();

  bool onTouchBegan(pv::Touch* touch, pv::Event* event);

  // The rating drawn by the entrance: 1 or 2 (0 before it). The card's timeline has
  // "star1" and "star2" only, so no rating of 3 is drawn and "particleStar3" stays still.
  int starRating() const { return stars_; }

  pv::Layer* hostLayer = nullptr;  // not owned
  int levelNumber = 0;
  pv::EventListenerTouchOneByOne* touchListener = nullptr;
  pv::Node* popupRoot = nullptr;
  pv::Timeline* popupTimeline = nullptr;
  pv::Node* popupBackground = nullptr;
  pv::Node* homeNode = nullptr;
  pv::Node* nextNode = nullptr;
  pv::Node* refreshNode = nullptr;
  pv::ParticleSystem* starParticles[3] = {nullptr, nullptr, nullptr};
  bool popupTouchReady = false;

 protected:
  template <class T, class... Args>
  friend T* createLayer(Args&&... args);
  LevelUp() = default;

 private:
  void burstStars(int n);
  int stars_ = 0;
};
