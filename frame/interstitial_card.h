// The interstitial loading card: covers the scene while the platform side
// fetches and shows a full-screen ad, then takes itself down and restores the
// scene. A part of the layer that shows it (the level frame's; loadAd gives one
// to every screen).
//
// Pacing comes from the store ("useCase", "load", "show"):
//   1, 2  the bar starts after 1 s and fills in `load` s; the card goes 0.2 s
//         later; the ad is asked for at `show` + 1 s.
//   3     the ad is asked for at 0.2 s and the card goes at 0.4 s.
//   other values are paced as 2, so a bad server rule never leaves the card up.
// "onCloseReturn" from the platform side takes the card down at once.
#pragma once
#include "bridge/load_banner.h"
#include "bridge/platform_bridge.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace pv {
class Menu;
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace pv

class InterstitialCard {
 public:
  // `owner` is the layer the card is a part of: its steps and call-backs do
  // nothing once it is gone. `banner` is the owner's, restored when the card goes.
  InterstitialCard(pv::Node* owner, loadBanner& banner);
  InterstitialCard(const InterstitialCard&) = delete;
  InterstitialCard& operator=(const InterstitialCard&) = delete;

  // `layer` hosts the card (the scene layer itself); `menu`, when given, is
  // disabled while the card is up.
  void loadInterAd(pv::Node* layer, pv::Menu* menu);
  void showImage();
  void returnFromAD(pv::Node* node, const PlatformBridge::Params& params);
  void onCloseReturn(pv::Node* node, const PlatformBridge::Params& params);

  // The pacing actually used for a stored "useCase".
  static int pacingCase(int useCase);

  pv::Node* adLayer = nullptr;
  pv::Menu* adMenu = nullptr;
  pv::Sprite* adBackground = nullptr;
  pv::Sprite* adStrip = nullptr;
  pv::Sprite* adTextBackground = nullptr;
  pv::Sprite* adPublisher = nullptr;
  pv::Sprite* adTitle = nullptr;
  pv::ParticleSystem* adParticles = nullptr;
  pv::ProgressTimer* adProgressBar = nullptr;
  pv::Vec2 stripPosition, textBackgroundPosition, publisherPosition, titlePosition;

 private:
  // Takes down `card` if it is still up: the card, its menu and the flag.
  void removeCard(const pv::WeakRef<pv::Sprite>& card);
  // The close step: asks the platform side to show the ad.
  void closeStep();

  pv::Node* owner_;
  loadBanner& banner_;
  pv::WeakRef<pv::Sprite> card_;
  pv::WeakRef<pv::Menu> menuRef_;
};
