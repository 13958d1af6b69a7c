// The maker's logo screen between the first scene and the main menu: the logo
// animation, a particle burst and the jingle. It resets the promotion keys and
// starts the catalogue's download, and moves on after a fixed time whatever the
// download has reached.
#pragma once
#include "frame/load_ad.h"
#include "frame/music.h"

namespace pv {
class ParticleSystem;
class Timeline;
}  // namespace pv

class Splash : public loadAd, public Music {
 public:
  static pv::Scene* createScene();
  static Splash* create();
  bool init();
  void onEnterTransitionDidFinish() override;
  // Schedules the switch to the main menu, once.
  void loadNextScene();

  pv::Node* splashRoot = nullptr;
  pv::Timeline* splashTimeline = nullptr;
  pv::ParticleSystem* podiumParticle = nullptr;
  bool nextSceneRequested = false;

  // Counted from the start of the splash's fade-in.
  static constexpr double kSwitchAfter = 5.0;
  static constexpr double kFadeDelay = 1.0;
};
