#include "promo/exit_menu.h"

#include "app/keys.h"
#include "bridge/platform_bridge.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/widgets.h"
#include "engine/net/http_client.h"
#include "engine/net/url_opener.h"
#include "engine/run/runner.h"
#include "engine/scene/scene_reader.h"
#include "engine/store/kv_store.h"
#include "frame/scene_factory.h"
#include "promo/promotion.h"

namespace {

pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }
void send(const char* message) { PlatformBridge::instance().sendMessage(message); }

constexpr double kBlockSeconds = 3.0;
constexpr double kGateBackSeconds = 0.5;
constexpr float kCell = 200;

}  // namespace

exitMenu* exitMenu::createExitMenu(pv::Menu* menu, pv::Layer* layer) { return create(menu, layer); }

exitMenu* exitMenu::create(pv::Menu* menu, pv::Layer* layer) { return createLayer<exitMenu>(menu, layer); }

exitMenu::~exitMenu() {
  if (keyListener_ && keyListener_->isRegistered()) pv::EventDispatcher::instance().removeEventListener(keyListener_.get());
}

bool exitMenu::init(pv::Menu* menu, pv::Layer* layer) {
  if (!layer) return false;
  hostMenu = menu;
  hostLayer = layer;
  isOnMainFlag = kv().getBoolForKey(keys::isOnMain, false);
  isOnLoadingFlag = kv().getBoolForKey(keys::isOnLoading, false);
  exitImageReady = kv().getBoolForKey(keys::downloadExitImageComplete, false);

  // Looks at every touch, claims none: the scene below still gets them.
  auto* listener = pv::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](pv::Touch* t, pv::Event* e) { return onTouchBegan(t, e); };
  pv::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, this);

  Promotion::instance()->callForLinks();

  send("showAd");
  setSceneScale(hostLayer);
  if (isOnMainFlag || isOnLoadingFlag) {
    send("hideAd");
    hostLayer->setScaleY(1.0f);
  }

  // The first seconds of a scene belong to the scene's own opening: neither the
  // popup nor the scene takes taps until then.
  touchBlocked = true;
  rowIndex = 0;
  disableSceneTouch();
  runAction(pv::Sequence::create({pv::DelayTime::create(kBlockSeconds), pv::CallFunc::create([this] {
                                    touchBlocked = false;
                                    // An open popup keeps the scene gated until it closes.
                                    if (!isShown) enableSceneTouch();
                                  })}));

  if (!exitImageReady) {
    loadDefault();
  } else {
    std::string url = Promotion::urlFor(Promotion::kExitPath);
    if (url.empty()) {
      onHttpRequestCompleted(nullptr, nullptr);
    } else {
      pv::WeakRef<exitMenu> self(this);
      pv::HttpClient* client = pv::HttpClient::getInstance();
      client->setTimeoutForConnect(4);
      client->get(url, "Get Response", [self](pv::HttpClient* c, const pv::HttpResponse& r) {
        // The scene may be gone by the time the answer comes.
        if (exitMenu* popup = self.get()) popup->onHttpRequestCompleted(c, &r);
      });
    }
  }
  return true;
}

void exitMenu::loadPopupFile(const char* file) {
  if (popupNode) popupNode->removeFromParent();
  popupNode = pv::SceneReader::createNode(file);
  popupNode->setPosition(480, 320);
  popupNode->setAnchorPoint({0.5f, 0.5f});
  popupNode->setGlobalZOrder(20);
  addChild(popupNode, 0);
  popupTimeline = pv::SceneReader::createTimeline(file);
  popupNode->runAction(popupTimeline);
  popupTimeline->gotoFrameAndPause(0);
  textNode = pv::findChild(popupNode, "text");
  rateButton = nullptr;
  exitAd0 = exitAd1 = nullptr;
}

void exitMenu::registerBackKey() {
  if (keyListener_) return;
  keyListener_ = pv::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](pv::KeyCode k, pv::Event* e) { onKeyReleased(k, e); };
  pv::EventDispatcher::instance().addEventListenerWithFixedPriority(keyListener_.get(), 3);
}

void exitMenu::loadDefault() {
  isShown = false;
  registerBackKey();
  loadPopupFile("exitMenu.csb");
  if (pv::Node* title = pv::findChild(textNode, "Sprite_1")) title->setPositionY(title->getPositionY() + 80);
  yesButton = pv::findChild(textNode, "yes");
  noButton = pv::findChild(textNode, "no");
}

void exitMenu::onHttpRequestCompleted(pv::HttpClient*, const pv::HttpResponse* response) {
  if (!response || response->responseCode != 200 || !response->succeeded || !exitImageReady) {
    loadDefault();
    return;
  }
  loadPopupFile("exitMenuLand.csb");
  rateButton = pv::findChild(textNode, "rateus");
  yesButton = pv::findChild(textNode, "yes");
  noButton = pv::findChild(textNode, "no");
  exitAd0 = dynamic_cast<pv::Sprite*>(pv::findChild(textNode, "exitAd_0"));
  exitAd1 = dynamic_cast<pv::Sprite*>(pv::findChild(textNode, "exitAd_1"));

  ExitCatalogue c = Promotion::parseExitCatalogue(kv().getStringForKey(keys::rulesExitMetaResponce, "NULL"));
  for (int i = 0; i < 9; ++i) exitFields[i] = c.fields[i];
  for (int i = 0; i < 4; ++i) exitIds[i] = c.ids[i];
  exitImageUrl = c.imageUrl;
  registerBackKey();

  std::string path = kv().getStringForKey(keys::exitImagePath, "NULL");
  if (path == "NULL") {
    // No picture on disk: the plain popup replaces the promotion one.
    loadPopupFile("exitMenu.csb");
    if (pv::Node* title = pv::findChild(textNode, "Sprite_1")) title->setPositionY(title->getPositionY() + 80);
    yesButton = pv::findChild(textNode, "yes");
    noButton = pv::findChild(textNode, "no");
    return;
  }
  for (pv::Sprite* ad : {exitAd0, exitAd1}) {
    if (!ad) continue;
    changeTexture(ad, path);
  }
  showRow();
}

// The picture is a 2 x 2 sheet of 200-pixel cells, one row of two apps at a time.
void exitMenu::showRow() {
  if (exitAd0) exitAd0->setTextureRect({0, kCell * rowIndex, kCell, kCell});
  if (exitAd1) exitAd1->setTextureRect({kCell, kCell * rowIndex, kCell, kCell});
}

void exitMenu::open() {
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
  isOnLoadingFlag = kv().getBoolForKey(keys::isOnLoading, false);
  send("showAd");
  setSceneScale(hostLayer);
  if (isOnMainFlag || isOnLoadingFlag) {
    send("hideAd");
    hostLayer->setScaleY(1.0f);
  }
}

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
    pv::openURL(std::string("market://details?id=") + kOwnPackage);
    finishClose();
  }
  if (exitAd0 && exitAd0->getBoundingBox().containsPoint(p)) openStoreFor(0);
  if (exitAd1 && exitAd1->getBoundingBox().containsPoint(p)) openStoreFor(1);
  if (yesButton && yesButton->getBoundingBox().containsPoint(p)) {
    pv::log("exit popup: quit");
    pv::requestQuit(0);
  }
  return false;
}

void exitMenu::exitEventHandler(pv::Ref*) {}

void exitMenu::onExit() {
  // The back key belongs to the running scene's popup only.
  if (keyListener_ && keyListener_->isRegistered()) pv::EventDispatcher::instance().removeEventListener(keyListener_.get());
  loadAd::onExit();
}
