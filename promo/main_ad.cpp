/*
 * Runs the start-up popup over the main menu: an ad, a changing new-apps picture, a privacy modal
 * and, in a second node tree, the exit popup. init() closes the menu's touch gate, loads the popup
 * and asks for the catalogues; onStartCatalogue() then fills in the pictures and lets the ad or
 * the modal come in. Taps are tried on the popup's own nodes while the gate is open, then on the
 * exit popup. The closing paths give back the gate, the host menu and the isAdShowing flag after a
 * short delay, and gateOn() refuses while the exit popup is open.
 */
#include "promo/main_ad.h"

#include <cstdlib>

#include "keys/keys.h"
#include "bridge/platform_bridge.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/widgets.h"
#include "engine/net/http_client.h"
#include "engine/net/url_opener.h"
#include "engine/run/runner.h"
#include "engine/scene/find.h"
#include "engine/scene/timeline.h"
#include "engine/store/kv_store.h"
#include "frame/scene_factory.h"
#include "promo/promotion.h"

namespace {

pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }
void send(const char* message) { PlatformBridge::instance().sendMessage(message); }

constexpr const char* kPopupFile = "mainAd.csb";
constexpr double kGateBack = 0.5;
constexpr double kLinkGateBack = 0.2;
constexpr double kAdComesIn = 0.1;

}  // namespace

// An unset or empty variable leads quietly to the built-in page; a value that is not http(s) does
// so with a warning. rfind() with position 0 is a starts-with test. The variable is read at each
// call, so the value that counts is the one at the time of the tap.
std::string mainAd::privacyPageUrl() {
  const char* env = std::getenv(kPrivacyPageEnv);
  if (env && *env) {
    std::string url = env;
    // The opener's own test, so a setting taken here is never refused when tapped.
    if ((url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) && pv::UrlOpener::isAllowedScheme(url))
      return url;
    pv::warn("%s is not an http(s) link; the privacy link opens %s", kPrivacyPageEnv, kPrivacyPageUrl);
  }
  return kPrivacyPageUrl;
}

mainAd* mainAd::createmainAd(pv::Menu* menu, pv::Layer* layer) { return create(menu, layer); }

mainAd* mainAd::create(pv::Menu* menu, pv::Layer* layer) { return createLayer<mainAd>(menu, layer); }

bool mainAd::init(pv::Menu* menu, pv::Layer* layer) {
  // openExit() and the other closing steps use hostLayer without a null test; a null menu is
  // allowed.
  if (!layer) return false;
  hostMenu = menu;
  hostLayer = layer;
  for (auto& s : startFields) s.clear();
  for (auto& s : newAppIds) s.clear();
  promotedAppId.clear();
  adImageUrl.clear();
  thumbCellSize = 150;
  isOnMainFlag = kv().getBoolForKey(keys::isOnMain, false);
  exitImageReady = kv().getBoolForKey(keys::downloadExitImageComplete, false);
  // The picture flags are read once, so a download that ends later is not shown by this popup.
  adImageReady = kv().getBoolForKey(keys::downloadAdImageComplete, false);
  thumbImageReady = kv().getBoolForKey(keys::downloadThumbImageComplete, false);

  // Looks at every touch and claims none; the menu below asks the gate itself.
  watchTouches();
  kv().setBoolForKey(keys::isAdShowing, false);

  loadPopupTree(kPopupFile, popupNode, popupTimeline);

  adImage = dynamic_cast<pv::Sprite*>(pv::findChild(popupNode, "ad"));
  adClose = pv::findChild(popupNode, "ad/cross");
  newAppsButton = dynamic_cast<pv::Sprite*>(pv::findChild(popupNode, "newImg"));
  newAppsImage = pv::findChild(popupNode, "newImg/newAppImages");
  privacyButton = pv::findChild(popupNode, "privacyBtn");
  modalClose = pv::findChild(popupNode, "modal/cross");
  privacyLink = pv::findChild(popupNode, "modal/link");
  modalOk = pv::findChild(popupNode, "modal/btnOk");
  if (privacyLink) privacyLink->setPositionX(privacyLink->getPositionX() + 6);

  // The zero opacity matters as much as the hidden state: isOpaque() is what taps and the back key
  // ask about the ad.
  if (!adImageReady && adImage) {
    adImage->setVisible(false);
    adImage->setOpacity(0);
  }
  // For this button onTouchBegan() asks isVisible(), so hiding it is what keeps taps off.
  if (!thumbImageReady && newAppsButton) {
    newAppsButton->setVisible(false);
    newAppsButton->setOpacity(0);
  }

  // The menu's own opening comes first: nothing reacts during it.
  touchBlocked = true;
  disableSceneTouch();
  // A catalogue answer that comes early calls gateOn() in vain while touchBlocked is set; this
  // step opens the gate for it. The back key does not wait for touchBlocked, so the exit popup may
  // be open by now.
  afterDelay(kBlockSeconds, [this] {
    touchBlocked = false;
    if (!exitShown) enableSceneTouch();
  });

  // Without a stored start catalogue nothing is requested, and no ad or modal comes in by itself.
  if (kv().getStringForKey(keys::rulesMetaResponce, "NULL") != "NULL")
    fetch(Promotion::kStartPath, [this](pv::HttpClient* c, const pv::HttpResponse* r) { onStartCatalogue(c, r); });

  if (!exitImageReady) {
    loadDefault();
    kv().setBoolForKey(keys::isAdShowing, false);
  } else {
    fetch(Promotion::kExitPath, [this](pv::HttpClient* c, const pv::HttpResponse* r) { onHttpRequestCompleted(c, r); });
  }
  return true;
}

void mainAd::afterDelay(double seconds, std::function<void()> fn) {
  runAction(pv::Sequence::create({pv::DelayTime::create(seconds), pv::CallFunc::create(std::move(fn))}));
}

// Used by the delayed steps in place of enableSceneTouch(), since the state may have changed while
// they waited.
void mainAd::gateOn() {
  // The end of the first seconds opens the gate; an open exit popup keeps it closed.
  if (touchBlocked || exitShown) return;
  enableSceneTouch();
}

void mainAd::reenableHost() {
  if (hostMenu) hostMenu->setEnabled(true);
}

// A bounding box is given in the parent's space, so the touch is converted there and not into the
// node's own space. A null node or one without a parent counts as not hit.
bool mainAd::hits(pv::Node* node, pv::Vec2 world) {
  if (!node || !node->getParent()) return false;
  return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

// Opacity goes up to 255. An ad that is still faint, or hidden with 0 by init(), takes no taps and
// is passed over by the back key.
bool mainAd::isOpaque(pv::Sprite* s) { return s && s->getOpacity() >= 251; }

// --- The start catalogue

void mainAd::onStartCatalogue(pv::HttpClient*, const pv::HttpResponse* response) {
  std::string stored = kv().getStringForKey(keys::rulesMetaResponce, "NULL");
  if (!response || response->responseCode != 200 || stored.empty() || stored == "NULL") {
    // Without a usable answer the privacy button remains as the way into the modal. Only the
    // reply's status is tested here; the catalogue text comes from the store.
    if (newAppsButton) newAppsButton->setOpacity(0);
    if (privacyButton) privacyButton->setVisible(true);
    gateOn();
    setScaleY(1.0f);
    kv().setBoolForKey(keys::isAdShowing, false);
    policyShown = false;
    return;
  }

  StartCatalogue c = Promotion::parseStartCatalogue(stored);
  for (int i = 0; i < 9; ++i) startFields[i] = c.fields[i];
  adSwitchA = c.adSwitchA;
  adSwitchB = c.adSwitchB;
  // As the catalogue itself does: pacing only from the fields that are there.
  if (c.fieldCount > 2) kv().setIntegerForKey(keys::useCase, c.useCase);
  // With four fields, useCase and load are written, while show keeps its stored value, such as the
  // one from Policy::writeLaunchValues().
  if (c.fieldCount > 3) kv().setIntegerForKey(keys::load, c.loadSeconds);
  if (c.fieldCount > 4) kv().setIntegerForKey(keys::show, c.showSeconds);
  for (int i = 0; i < 4; ++i) newAppIds[i] = c.newAppIds[i];
  promotedAppId = c.promotedAppId;
  adImageUrl = c.adImageUrl;

  if (thumbImageReady && newAppsButton) {
    std::string path = kv().getStringForKey(keys::newImagePath, "NULL");
    if (path != "NULL") {
      changeTexture(newAppsButton, path);
      newAppFrame = 0;
      newAppsButton->setTextureRect({0, static_cast<float>(thumbCellSize), static_cast<float>(thumbCellSize),
                                     static_cast<float>(thumbCellSize)});
      newAppsButton->setVisible(true);
      newAppsButton->setOpacity(255);
      if (newAppsImage) {
        newAppsImage->setVisible(true);
        newAppsImage->setOpacity(255);
        newAppsImage->setPosition(75.9f, 85.76f);
      }
      runAction(pv::RepeatForever::create(pv::Sequence::create({pv::DelayTime::create(kCycleSeconds),
                                                                pv::CallFunc::create([this] {
                                                                  // Runs 0, 1, 2, 3 and back to 0. onTouchBegan() uses
                                                                  // the same number as an index into newAppIds, so it
                                                                  // must stay below 4.
                                                                  newAppFrame = (newAppFrame + 1) % 4;
                                                                  showThumbCell(newAppFrame);
                                                                })})));
    }
  }

  if (!(adSwitchA && adSwitchB)) {
    if (privacyButton) privacyButton->setVisible(true);
    kv().setBoolForKey(keys::isAdShowing, true);
  }
  // Comes after the switches on purpose of order: with no promoted app the flag ends up false
  // whatever they set.
  if (promotedAppId.empty()) kv().setBoolForKey(keys::isAdShowing, false);

  // Both openings depend on the ad picture: without it neither the ad nor the modal comes in by
  // itself.
  if (adImageReady && adImage) {
    std::string path = kv().getStringForKey(keys::adImagePath, "NULL");
    if (path != "NULL") {
      changeTexture(adImage, path);
      gateOn();
      bool a = adSwitchA, b = adSwitchB;
      // The ad comes in whenever b is off, whatever a is. With b on and a off the modal comes in
      // instead, and with both on nothing does.
      afterDelay(kAdComesIn, [this, a, b] {
        if (!b) {
          popupTimeline->play("adIncoming", false);
        } else if (!a) {
          // Unlike openModal(), this does not hide privacyButton; openExit() uses that button to
          // tell the two kinds of modal apart.
          policyShown = true;
          popupTimeline->play("policyInComing", false);
        }
      });
    }
  }
}

// A 2 x 2 sheet of cells: 0 top-left, 1 top-right, 2 and 3 the row below.
void mainAd::showThumbCell(int frame) {
  if (!newAppsButton) return;
  float s = static_cast<float>(thumbCellSize);
  // With 150-pixel cells, frame 3 is column 3 % 2 = 1 and row 3 / 2 = 1, so its rectangle starts
  // at (150, 150).
  newAppsButton->setTextureRect({s * static_cast<float>(frame % 2), s * static_cast<float>(frame / 2), s, s});
}

// --- Touches

void mainAd::closeAd() {
  // The gate closes before the animation starts, so a second tap cannot hit the ad on its way out,
  // and the menu below, which asks the gate, ignores this one.
  disableSceneTouch();
  popupTimeline->play("adOutGoing", false);
  afterDelay(kGateBack, [this] {
    gateOn();
    exitShown = false;
    kv().setBoolForKey(keys::isAdShowing, false);
    reenableHost();
  });
}

// Closes like closeAd(), but the store page opens only after the 0.5 s, when the delayed step
// looks up the link. A missing link is logged and the ad is closed all the same.
void mainAd::takeAd() {
  disableSceneTouch();
  popupTimeline->play("adOutGoing", false);
  afterDelay(kGateBack, [this] {
    gateOn();
    std::string link = Promotion::storeLink(promotedAppId);
    if (link.empty())
      pv::log("start-up popup: no store link for the promoted app");
    else
      pv::openURL(link);
    exitShown = false;
    kv().setBoolForKey(keys::isAdShowing, false);
    reenableHost();
  });
}

void mainAd::openModal() {
  disableSceneTouch();
  // The hidden button is the mark of a modal opened by the player: onTouchBegan(), onKeyReleased()
  // and openExit() all read it. The caller has already checked that the button exists, as it is
  // not tested here.
  privacyButton->setVisible(false);
  if (privacyLink) privacyLink->setVisible(true);
  popupTimeline->play("policyInComing", false);
  kv().setBoolForKey(keys::isAdShowing, true);
  policyShown = true;
  afterDelay(kGateBack, [this] {
    gateOn();
    reenableHost();
  });
}

// Showing privacyButton again marks the modal as closed at once, while the gate, the host menu and
// isAdShowing wait for the 0.5 s.
void mainAd::closeModal() {
  disableSceneTouch();
  if (privacyButton) privacyButton->setVisible(true);
  if (privacyLink) privacyLink->setVisible(false);
  policyShown = false;
  popupTimeline->play("policyOutGoing", false);
  afterDelay(kGateBack, [this] {
    kv().setBoolForKey(keys::isAdShowing, false);
    reenableHost();
    gateOn();
  });
}

bool mainAd::onTouchBegan(pv::Touch* touch, pv::Event*) {
  if (touchBlocked) return false;
  pv::Vec2 world = touch->getLocation();
  if (isSceneTouchEnable()) {
    // The cross is a child of the ad, so its box is tested in the ad's own space. It has to be
    // tested before the ad: where the two overlap, the other order would open the store instead of
    // closing.
    if (isOpaque(adImage) && adClose &&
        adClose->getBoundingBox().containsPoint(adImage->convertToNodeSpace(world))) {
      closeAd();
      return false;
    }
    if (isOpaque(adImage) && hits(adImage, world)) {
      takeAd();
      return false;
    }
    bool modalOpen = privacyButton && !privacyButton->isVisible();
    if (!exitShown) {
      // policyShown keeps taps meant for the modal from opening a store page through this button.
      if (newAppsButton && newAppsButton->isVisible() && !policyShown && hits(newAppsButton, world)) {
        disableSceneTouch();
        std::string link = Promotion::storeLink(newAppIds[newAppFrame]);
        if (link.empty())
          pv::log("start-up popup: no store link for new app %d", newAppFrame);
        else
          pv::openURL(link);
        afterDelay(kGateBack, [this] {
          gateOn();
          reenableHost();
        });
        return false;
      }
      if (privacyButton && privacyButton->isVisible() && hits(privacyButton, world)) {
        openModal();
        return false;
      }
      if (modalOpen && (hits(modalClose, world) || hits(modalOk, world))) {
        closeModal();
        return false;
      }
      // Takes the same steps as closeModal() and opens the page on the way, but gives the gate
      // back after 0.2 s instead of 0.5 s.
      if (modalOpen && privacyLink && privacyLink->isVisible() && hits(privacyLink, world)) {
        privacyLink->setVisible(false);
        disableSceneTouch();
        pv::openURL(privacyPageUrl());
        policyShown = false;
        popupTimeline->play("policyOutGoing", false);
        privacyButton->setVisible(true);
        afterDelay(kLinkGateBack, [this] {
          gateOn();
          reenableHost();
          kv().setBoolForKey(keys::isAdShowing, false);
        });
        return false;
      }
    }
  }
  // Stands outside the gate test because openExit() closes the gate: with the exit popup open,
  // this is the only part that still handles taps.
  exitButtonTouched(world);
  return false;
}

// --- The exit popup

void mainAd::loadDefault() {
  exitShown = false;
  registerBackKey();
  loadPlainExit();
}

void mainAd::openExit() {
  // Set only in the promotion variant, so the plain popup skips the choice of a row.
  if (exitAd0) {
    rowIndex = pv::randomInt() % 2;
    showRow();
  }
  // A modal the player opened is closed on the way; one that came in by itself
  // is only sent away.
  bool modalByPlayer = privacyButton && !privacyButton->isVisible();
  // For a modal that came in by itself policyShown is true and the button visible, so the exit
  // popup stays closed. policyShown is cleared below, so the next back press can open it.
  if (!policyShown || modalByPlayer) {
    exitShown = true;
    exitPopupTimeline->play("exitIn", false);
    kv().setBoolForKey(keys::isAdShowing, true);
    send("hideAd");
    hostLayer->setScaleY(1.0f);
    // The menu under the open popup does not take taps.
    disableSceneTouch();
  }
  if (privacyButton) privacyButton->setVisible(true);
  if (privacyLink) privacyLink->setVisible(false);
  policyShown = false;
  popupTimeline->play("policyOutGoing", false);
  if (hostMenu) hostMenu->setEnabled(false);
}

void mainAd::closeExitByKey() {
  // Cleared before the delay, because gateOn() refuses while it is set. If the popup is opened
  // again within the 0.5 s, the flag is true once more and the gate stays closed.
  exitShown = false;
  isOnLoadingFlag = kv().getBoolForKey(keys::isOnLoading, false);
  if (isOnMainFlag || isOnLoadingFlag) {
    send("hideAd");
    hostLayer->setScaleY(1.0f);
  }
  exitPopupTimeline->play("exitOut", false);
  afterDelay(kGateBack, [this] {
    gateOn();
    reenableHost();
    kv().setBoolForKey(keys::isAdShowing, false);
  });
}

// An empty link just closes, as "no" does; otherwise the page is opened before the closing
// animation starts.
void mainAd::closeExitByButton(const std::string& link) {
  exitShown = false;
  disableSceneTouch();  // this tap must not reach the menu under the popup
  send("hideAd");
  hostLayer->setScaleY(1.0f);  // the main menu never shows the banner
  if (!link.empty()) pv::openURL(link);
  exitPopupTimeline->play("exitOut", false);
  afterDelay(kGateBack, [this] {
    gateOn();
    reenableHost();
    kv().setBoolForKey(keys::isAdShowing, false);
  });
}

bool mainAd::exitButtonTouched(pv::Vec2 world) {
  // A closed popup is not there to be tapped, whatever lies under its hidden buttons.
  if (!exitShown || !textNode || !exitPopupTimeline) return false;
  pv::Vec2 p = textNode->convertToNodeSpace(world);
  // Accepts null because the plain variant has no rate button and no promoted pictures.
  auto in = [&p](pv::Node* n) { return n && n->getBoundingBox().containsPoint(p); };
  bool used = false;
  if (in(noButton)) {
    closeExitByButton("");
    used = true;
  }
  if (in(rateButton)) {
    closeExitByButton(rateUsLink());
    used = true;
  }
  // Column 0 is the left picture and column 1 the right. With rowIndex 1, the left one stands for
  // exitIds[2]. A picture without a link leaves the popup open.
  for (int column = 0; column < 2; ++column) {
    if (!in(column == 0 ? exitAd0 : exitAd1)) continue;
    std::string link = Promotion::storeLink(exitIds[rowIndex * 2 + column]);
    if (link.empty()) {
      pv::log("start-up popup: no store link for promoted app %d", rowIndex * 2 + column);
      continue;
    }
    closeExitByButton(link);
    used = true;
  }
  if (in(yesButton)) {
    pv::log("exit popup: quit");
    pv::requestQuit(0);
    used = true;
  }
  return used;
}

// Back deals with one layer at a time: a visible ad first, then in some cases the modal, and last
// the exit popup, which it opens or closes.
void mainAd::onKeyReleased(pv::KeyCode key, pv::Event*) {
  if (key != pv::KeyCode::Back) return;
  bool pictureReady = adImageReady || thumbImageReady;
  bool modalOpen = privacyButton && !privacyButton->isVisible();
  if (isOpaque(adImage) && pictureReady) {
    closeAd();
    return;
  }
  // With neither picture ready, the first back press on an open modal only closes it. The flag is
  // not cleared here, so a modal opened later goes on to the next test.
  if (modalOpen && !pictureReady && !modalBackFirstUsed) {
    modalBackFirstUsed = true;
    closeModal();
    return;
  }
  // Works once, then disarms itself. After that, back on an open modal reaches openExit(), which
  // sends the modal away and opens the exit popup in one press.
  if (modalOpen && !pictureReady && modalBackSecondArmed) {
    modalBackSecondArmed = false;
    closeModal();
    return;
  }
  if (!exitPopupTimeline) return;
  if (!exitShown)
    openExit();
  else
    closeExitByKey();
}
