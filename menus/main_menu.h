// The title screen: the girl among shopping bags and a cash machine, an animated
// title, play and more-games buttons, the background music. The girl's eyes
// follow the finger; the title, a bag or the cash machine play a small animation
// when tapped. The start-up promotion popup sits over it and owns the back key.
#pragma once
#include <vector>

#include "engine/core/event.h"
#include "frame/load_ad.h"
#include "frame/music.h"

namespace pv {
class ParticleSystem;
class Timeline;
}  // namespace pv

class mainAd;

class MainMenu : public loadAd, public Music {
 public:
  // A scene with a physics world holding a fresh menu layer.
  static pv::Scene* createScene();
  static MainMenu* create();
  bool init();
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  bool onTouchBegan(pv::Touch* touch, pv::Event* event);
  void onTouchMoved(pv::Touch* touch, pv::Event* event);
  void onTouchEnded(pv::Touch* touch, pv::Event* event);

  pv::Node* menuRoot = nullptr;
  pv::Timeline* menuTimeline = nullptr;
  pv::Node* girlSkeletonNode = nullptr;
  pv::Timeline* girlSkeletonTimeline = nullptr;
  pv::Node* eyeLens = nullptr;
  pv::Vec2 eyeLensHome;
  pv::Node* titleNode = nullptr;
  pv::Timeline* titleTimeline = nullptr;
  pv::Node* playButtonNode = nullptr;
  pv::Timeline* playButtonTimeline = nullptr;
  pv::Node* moreGamesNode = nullptr;
  pv::Timeline* moreGamesTimeline = nullptr;
  pv::ParticleSystem* menuParticle = nullptr;
  mainAd* startPopup = nullptr;
  bool titleBusy = false, bagBusy = false, cashMachineBusy = false;

  // The store's page of the maker's other apps.
  static constexpr const char* kMoreGamesLink = "market://search?q=pub:Harbingale";
  static constexpr float kEyeRange = 3;

 private:
  // Made when the layer is created, put to work when the scene is entered.
  template <class T>
  T* keep(T* obj) {
    kept_.emplace_back(obj);
    return obj;
  }
  // The touch point lies in the node's box (in its parent's space).
  static bool hit(pv::Node* node, pv::Vec2 world);
  void leaveByPlay();

  pv::Node* bags_[5] = {};
  pv::Node* cashMachine_ = nullptr;
  std::vector<pv::RefPtr<pv::Ref>> kept_;
};
