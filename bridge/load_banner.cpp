#include "bridge/load_banner.h"

#include "keys/keys.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/store/kv_store.h"

namespace {
pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }
}  // namespace

float loadBanner::bannerScale() {
  int h = static_cast<int>(pv::Director::instance().getScaleY() * pv::kDesignHeight);
  int adData = kv().getIntegerForKey(keys::adData, 0);
  pv::log("ad size form java %f", static_cast<double>(adData));
  pv::log("device scene height %d", h);
  float s = 1.0f;
  // A report as tall as the screen (or taller) is garbage; squeezing by it
  // would flip or hide the whole scene.
  if (h > 0 && adData >= 0 && adData < h) {
    s = 1.0f - static_cast<float>(adData) / static_cast<float>(h);
  } else {
    pv::log("banner of %d pixels does not fit a %d-pixel screen; scene not squeezed", adData, h);
  }
  pv::log("scale of scene %f", static_cast<double>(s));
  return s;
}

void loadBanner::setSceneScale(pv::Node* layer) {
  bool onScreen = kv().getBoolForKey(keys::scaleY, false);
  bool allowed = kv().getBoolForKey(keys::bannerAllowed, false);
  if (!onScreen) {
    if (allowed) {
      bannerLayer = layer;
      setScale();
    }
    return;
  }
  PlatformBridge::instance().sendMessage("showAd");
  float s = bannerScale();
  // Anchored at the bottom-left corner, the squeezed layer keeps its bottom
  // edge on the screen's; the strip above belongs to the scene's black band.
  layer->setAnchorPoint({0, 0});
  layer->setScaleY(s);
}

void loadBanner::loadBannerAd(pv::Node* layer) {
  if (!kv().getBoolForKey(keys::scaleY, false)) {
    bannerLayer = layer;
    setScale();
  } else {
    setSceneScale(layer);
  }
}

void loadBanner::setScale() {
  auto& bridge = PlatformBridge::instance();
  bridge.sendMessage("loadAdMobBanner", {{"bundleid", "loadADMob"}});
  bridge.removeCallbacks("bannerSel");
  bridge.addCallback("bannerSel", "returnFromBanner", bannerLayer, &loadBanner::returnFromBanner);
}

void loadBanner::returnFromBanner(pv::Node*, const PlatformBridge::Params&) {}
