/*
 * Builds the exit popup that exitMenu and mainAd share and fills it from the stored catalogue.
 * fetch() sends the request, and onHttpRequestCompleted() loads the promotion variant or falls
 * back to the plain one. Both variants go through loadExitFile(), which replaces the tree in the
 * owner's fields, so node pointers taken from an earlier tree must be looked up again. The
 * back-key listener is registered once and removed in onExit() or, failing that, in the
 * destructor.
 */
#include "promo/exit_popup.h"

#include "keys/keys.h"
#include "engine/core/sprite.h"
#include "engine/net/http_client.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/timeline.h"
#include "engine/store/kv_store.h"
#include "promo/promotion.h"

namespace {

pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }

constexpr float kCell = 200;

}  // namespace

std::string ExitPopupLayer::rateUsLink() { return std::string("market://details?id=") + kOwnPackage; }

// The listener's callback holds a bare this, so it must not outlive the layer, even one that has
// not gone through onExit().
ExitPopupLayer::~ExitPopupLayer() {
  if (keyListener_ && keyListener_->isRegistered()) pv::EventDispatcher::instance().removeEventListener(keyListener_.get());
}

void ExitPopupLayer::watchTouches() {
  auto* listener = pv::EventListenerTouchOneByOne::create();
  // Swallowing applies only to claimed touches; both owners return false from onTouchBegan(), so
  // touches travel on.
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](pv::Touch* t, pv::Event* e) { return onTouchBegan(t, e); };
  pv::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, this);
}

void ExitPopupLayer::fetch(const char* path, std::function<void(pv::HttpClient*, const pv::HttpResponse*)> answer) {
  std::string url = Promotion::urlFor(path);
  // With no server set, answer runs at once, before fetch() returns, and gets two nulls.
  if (url.empty()) {
    answer(nullptr, nullptr);
    return;
  }
  // The answer callbacks capture their layer as a bare pointer; this weak reference is what stops
  // them from running on a deleted one.
  pv::WeakRef<ExitPopupLayer> self(this);
  pv::HttpClient* client = pv::HttpClient::getInstance();
  client->setTimeoutForConnect(4);
  client->get(url, "Get Response", [self, answer](pv::HttpClient* c, const pv::HttpResponse& r) {
    // The scene may be gone by the time the answer comes.
    if (self.get()) answer(c, &r);
  });
}

void ExitPopupLayer::loadPopupTree(const char* file, pv::Node*& root, pv::Timeline*& timeline) {
  // root and timeline refer to the owner's own fields, so the old tree is detached before its
  // pointer is overwritten, and the owner sees the new one.
  if (root) root->removeFromParent();
  root = pv::SceneReader::createNode(file);
  root->setPosition(480, 320);
  root->setAnchorPoint({0.5f, 0.5f});
  root->setGlobalZOrder(20);
  addChild(root, 0);
  timeline = pv::SceneReader::createTimeline(file);
  root->runAction(timeline);
  timeline->gotoFrameAndPause(0);
}

void ExitPopupLayer::loadExitFile(const char* file) {
  loadPopupTree(file, exitRoot(), exitTimeline());
  textNode = pv::findChild(exitRoot(), "text");
  // These would still point into the old tree. yesButton and noButton are set by both callers
  // right after this.
  rateButton = nullptr;
  exitAd0 = exitAd1 = nullptr;
}

void ExitPopupLayer::loadPlainExit() {
  loadExitFile("exitMenu.csb");
  // The shift is applied to a freshly loaded tree, so repeated loads do not add up.
  if (pv::Node* title = pv::findChild(textNode, "Sprite_1")) title->setPositionY(title->getPositionY() + 80);
  yesButton = pv::findChild(textNode, "yes");
  noButton = pv::findChild(textNode, "no");
}

void ExitPopupLayer::registerBackKey() {
  // loadDefault() and the promotion path both come here; a second listener would handle one key
  // press twice, opening the popup and closing it again.
  if (keyListener_) return;
  keyListener_ = pv::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](pv::KeyCode k, pv::Event* e) { onKeyReleased(k, e); };
  pv::EventDispatcher::instance().addEventListenerWithFixedPriority(keyListener_.get(), 3);
}

void ExitPopupLayer::onHttpRequestCompleted(pv::HttpClient*, const pv::HttpResponse* response) {
  // The null test comes first because fetch() passes null when no server is set.
  if (!response || response->responseCode != 200 || !response->succeeded || !exitImageReady) {
    loadDefault();
    return;
  }
  loadExitFile("exitMenuLand.csb");
  rateButton = pv::findChild(textNode, "rateus");
  yesButton = pv::findChild(textNode, "yes");
  noButton = pv::findChild(textNode, "no");
  exitAd0 = dynamic_cast<pv::Sprite*>(pv::findChild(textNode, "exitAd_0"));
  exitAd1 = dynamic_cast<pv::Sprite*>(pv::findChild(textNode, "exitAd_1"));

  // Only the reply's status counts; the catalogue text itself is taken from the store.
  ExitCatalogue c = Promotion::parseExitCatalogue(kv().getStringForKey(keys::rulesExitMetaResponce, "NULL"));
  for (int i = 0; i < 9; ++i) exitFields[i] = c.fields[i];
  for (int i = 0; i < 4; ++i) exitIds[i] = c.ids[i];
  exitImageUrl = c.imageUrl;
  registerBackKey();

  std::string path = kv().getStringForKey(keys::exitImagePath, "NULL");
  // loadPlainExit() is enough here, not loadDefault(), since the back key is already registered.
  // It also clears exitAd0 and exitAd1, so no row is drawn later.
  if (path == "NULL") {
    // No picture on disk: the plain popup replaces the promotion one.
    loadPlainExit();
    return;
  }
  for (pv::Sprite* ad : {exitAd0, exitAd1})
    if (ad) changeTexture(ad, path);
  showRow();
}

// The picture is a 2 x 2 sheet of 200-pixel cells, one row of two apps at a time.
void ExitPopupLayer::showRow() {
  // With rowIndex 1 the left picture starts at (0, 200) and the right one at (200, 200).
  if (exitAd0) exitAd0->setTextureRect({0, kCell * rowIndex, kCell, kCell});
  if (exitAd1) exitAd1->setTextureRect({kCell, kCell * rowIndex, kCell, kCell});
}

// A scene change may have removed all listeners already, hence the isRegistered() test.
void ExitPopupLayer::onExit() {
  // The back key belongs to the running scene's popup only.
  if (keyListener_ && keyListener_->isRegistered()) pv::EventDispatcher::instance().removeEventListener(keyListener_.get());
  loadAd::onExit();
}
