/*
 * Runs the exit popup of a scene: the back key opens and closes it, and taps on its buttons close
 * it, open a store page or quit. init() closes the host's touch gate, then loads the plain popup
 * at once or asks for the exit catalogue, whose answer goes to the base class's
 * onHttpRequestCompleted(). Until one of them has loaded a tree, popupTimeline is null and the
 * back key has no effect. isShown decides whether taps count, and the host menu, the ad messages
 * and the host's scale change along with it.
 */
#include "promo/exit_menu.h"

#include "keys/keys.h"
#include "bridge/platform_bridge.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/widgets.h"
#include "engine/net/url_opener.h"
#include "engine/run/runner.h"
#include "engine/scene/timeline.h"
#include "engine/store/kv_store.h"
#include "frame/scene_factory.h"
#include "promo/promotion.h"

namespace {

pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }
void send(const char* message) { PlatformBridge::instance().sendMessage(message); }

constexpr double kBlockSeconds = 3.0;
constexpr double kGateBackSeconds = 0.5;

}  // namespace

exitMenu* exitMenu::createExitMenu(pv::Menu* menu, pv::Layer* layer) { return create(menu, layer); }

exitMenu* exitMenu::create(pv::Menu* menu, pv::Layer* layer) { return createLayer<exitMenu>(menu, layer); }

bool exitMenu::init(pv::Menu* menu, pv::Layer* layer) {
  // hostLayer is used without a null test from here on; hostMenu may be null and is tested.
  if (!layer) return false;
  hostMenu = menu;
  hostLayer = layer;
  isOnMainFlag = kv().getBoolForKey(keys::isOnMain, false);
  isOnLoadingFlag = kv().getBoolForKey(keys::isOnLoading, false);
  // Read once: a picture that finishes downloading later does not change this popup.
  exitImageReady = kv().getBoolForKey(keys::downloadExitImageComplete, false);

  // Looks at every touch, claims none: the scene below still gets them.
  watchTouches();

  Promotion::instance()->callForLinks();

  send("showAd");
  setSceneScale(hostLayer);
  // With either flag set the "showAd" just sent is taken back, and the host returns to full height
  // whatever setSceneScale() chose.
  if (isOnMainFlag || isOnLoadingFlag) {
    send("hideAd");
    hostLayer->setScaleY(1.0f);
  }

  // The first seconds of a scene belong to the scene's own opening: neither the
  // popup nor the scene takes taps until then.
  touchBlocked = true;
  rowIndex = 0;
  disableSceneTouch();
  // onKeyReleased() does not ask touchBlocked, so the popup may already be open when these 3 s are
  // over.
  runAction(pv::Sequence::create({pv::DelayTime::create(kBlockSeconds), pv::CallFunc::create([this] {
                                    touchBlocked = false;
                                    // An open popup keeps the scene gated until it closes.
                                    if (!isShown) enableSceneTouch();
                                  })}));

  if (!exitImageReady)
    loadDefault();
  else
    fetch(Promotion::kExitPath, [this](pv::HttpClient* c, const pv::HttpResponse* r) { onHttpRequestCompleted(c, r); });
  return true;
}

// Also the fallback of onHttpRequestCompleted(), so it can run well after init().
void exitMenu::loadDefault() {
  isShown = false;
  registerBackKey();
  loadPlainExit();
}

void exitMenu::open() {
  // exitAd0 is set only in the promotion variant; loadExitFile() clears it for the plain one. The
  // row is drawn anew at each opening.
  if (exitAd0) {
    rowIndex = pv::randomInt() % 2;
    showRow();
  }
  isShown = true;
  send("hideAd");
  hostLayer->setScaleY(1.0f);
  disableSceneTouch();
  popupTimeline->play("exitIn", false);
  if (hostMenu) hostMenu->setEnabled(false);
}

void exitMenu::close() {
  isShown = false;
  // Read again, as the value may have changed since init().
  isOnLoadingFlag = kv().getBoolForKey(keys::isOnLoading, false);
  send("showAd");
  setSceneScale(hostLayer);
  if (isOnMainFlag || isOnLoadingFlag) {
    send("hideAd");
    hostLayer->setScaleY(1.0f);
  }
}

// The gate has been closed since open() and stays so for another 0.5 s, so the tap that closes the
// popup does not count for the scene as well.
void exitMenu::finishClose() {
  runAction(pv::Sequence::create(
      {pv::DelayTime::create(kGateBackSeconds), pv::CallFunc::create([this] { enableSceneTouch(); })}));
  popupTimeline->play("exitOut", false);
  if (hostMenu) hostMenu->setEnabled(true);
}

void exitMenu::onKeyReleased(pv::KeyCode key, pv::Event*) {
  if (key != pv::KeyCode::Back || !popupTimeline) return;
  if (!isShown) {
    open();
  } else {
    close();
    finishClose();
  }
}

// With rowIndex 1 and column 1 the app is exitIds[1 * 2 + 1], the last of the four. An app without
// a link leaves the popup open.
void exitMenu::openStoreFor(int column) {
  // Row 0 holds the apps 0 and 1, row 1 the apps 2 and 3.
  std::string link = Promotion::storeLink(exitIds[rowIndex * 2 + column]);
  if (link.empty()) {
    pv::log("exit popup: no store link for promoted app %d", rowIndex * 2 + column);
    return;
  }
  close();
  pv::openURL(link);
  finishClose();
}

bool exitMenu::onTouchBegan(pv::Touch* touch, pv::Event*) {
  // A closed popup is not there to be tapped, whatever lies under its hidden buttons.
  if (touchBlocked || !isShown || !textNode) return false;
  pv::Vec2 p = textNode->convertToNodeSpace(touch->getLocation());
  if (noButton && noButton->getBoundingBox().containsPoint(p)) {
    close();
    finishClose();
  }
  if (rateButton && rateButton->getBoundingBox().containsPoint(p)) {
    close();
    pv::openURL(rateUsLink());
    finishClose();
  }
  if (exitAd0 && exitAd0->getBoundingBox().containsPoint(p)) openStoreFor(0);
  if (exitAd1 && exitAd1->getBoundingBox().containsPoint(p)) openStoreFor(1);
  if (yesButton && yesButton->getBoundingBox().containsPoint(p)) {
    pv::log("exit popup: quit");
    pv::requestQuit(0);
  }
  // Even a hit is not claimed; the closed gate is what keeps the scene from reacting to it.
  return false;
}

void exitMenu::exitEventHandler(pv::Ref*) {}
