// The base layer of the menu screens, the exit popup and the photo scene: the
// shared behaviours (frame/animations.h) with a banner and an interstitial card
// as parts (bridge/load_banner.h, frame/interstitial_card.h).
#pragma once
#include "bridge/load_banner.h"
#include "frame/animations.h"
#include "frame/interstitial_card.h"

namespace pv {
class Menu;
class Node;
}  // namespace pv

class loadAd : public Animations {
 public:
  // The screen's banner and card; the calls below are the ones screens make of them.
  loadBanner banner;
  InterstitialCard card{this, banner};
  void setSceneScale(pv::Node* layer) { banner.setSceneScale(layer); }
  void loadBannerAd(pv::Node* layer) { banner.loadBannerAd(layer); }
  void loadInterAd(pv::Node* layer, pv::Menu* menu) { card.loadInterAd(layer, menu); }
  static int pacingCase(int useCase) { return InterstitialCard::pacingCase(useCase); }
};
