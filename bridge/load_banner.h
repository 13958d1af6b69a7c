// The banner ad of a screen, a part of its layer: asks for the banner and, once the
// platform side has reported the banner's height, squeezes a layer vertically so
// the whole design area stays visible above the banner.
#pragma once
#include "bridge/platform_bridge.h"

namespace pv {
class Node;
}  // namespace pv

class loadBanner {
 public:
  // Fits `layer` under the banner when one is on screen, else requests one
  // (when a banner is allowed).
  void setSceneScale(pv::Node* layer);
  // Requests a banner unless one is on screen, whatever "bannerAllowed" says.
  void loadBannerAd(pv::Node* layer);
  // Requests a banner and registers "returnFromBanner" for the last layer.
  void setScale();
  // The registered call-back; the banner report itself is handled by the bridge.
  static void returnFromBanner(pv::Node* node, const PlatformBridge::Params& params);

  // The screen height in device pixels, the stored banner height, and the
  // vertical scale that leaves room for it; logs the three figures.
  static float bannerScale();

  pv::Node* bannerLayer = nullptr;  // not owned
};
