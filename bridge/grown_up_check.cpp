#include "bridge/grown_up_check.h"

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/net/url_opener.h"

namespace {

constexpr float kGlobalZOrder = 1000;

pv::Sprite* picture(pv::Node* parent, const char* name, const char* file, pv::Vec2 at) {
  auto* sp = pv::Sprite::create(file);
  sp->setName(name);
  sp->setPosition(at);
  // Over popups that draw themselves on a global z-order of their own.
  sp->setGlobalZOrder(kGlobalZOrder);
  parent->addChild(sp);
  return sp;
}

constexpr int kListenerPriority = -1000;  // before every scene listener

pv::WeakRef<GrownUpCheck> g_current;

void traceGate(const char* state, const std::string& url) {
  pv::TraceEvent("gate").str("state", state).str("url", url).emit();
}

}  // namespace

void GrownUpCheck::install() { pv::UrlOpener::setGate([](const std::string& url) { ask(url); }); }

GrownUpCheck* GrownUpCheck::current() { return g_current.get(); }

GrownUpCheck* GrownUpCheck::show(const std::string& url, bool failed) {
  pv::Scene* scene = pv::Director::instance().getRunningScene();
  if (!scene) return nullptr;
  auto* check = pv::create<GrownUpCheck>(url, failed);
  g_current = check;
  scene->addChild(check, kZOrder);
  return check;
}

void GrownUpCheck::ask(const std::string& url) {
  if (current()) {
    pv::log("grown-up check: already up; %s dropped", pv::printable(url).c_str());
    return;
  }
  if (!show(url, false)) {
    pv::log("grown-up check: no scene to show it on; link not opened");
    return;
  }
  traceGate("shown", url);
  pv::log("grown-up check: shown for %s (%s)", pv::printable(url).c_str(), wordsFor(destinationOf(url)));
}

void GrownUpCheck::tellNotOpened(const std::string& url) {
  traceGate("failed", url);
  pv::log("grown-up check: the desktop could not open %s", pv::printable(url).c_str());
  // A check already up (another link asked meanwhile) says nothing over itself.
  if (current() || !show(url, true)) return;
}

GrownUpCheck::Destination GrownUpCheck::destinationOf(const std::string& url) {
  auto has = [&](const char* part) { return url.find(part) != std::string::npos; };
  if (has("privacy")) return Destination::PrivacyPolicy;
  bool store = url.rfind("market:", 0) == 0 || has("play.google.com/store");
  if (store && has("search?")) return Destination::MoreGames;
  if (store) return Destination::StoreGame;
  return Destination::WebPage;
}

const char* GrownUpCheck::wordsFor(Destination d) {
  switch (d) {
    case Destination::PrivacyPolicy: return "the privacy policy page";
    case Destination::MoreGames: return "more games from Harbingale";
    case Destination::StoreGame: return "this game in the app store";
    case Destination::WebPage: break;
  }
  return "a web page outside the game";
}

const char* GrownUpCheck::pictureFor(Destination d) {
  switch (d) {
    case Destination::PrivacyPolicy: return "grownUp/toPrivacy.png";
    case Destination::MoreGames: return "grownUp/toMoreGames.png";
    case Destination::StoreGame: return "grownUp/toStoreGame.png";
    case Destination::WebPage: break;
  }
  return "grownUp/toWebPage.png";
}

GrownUpCheck::GrownUpCheck(std::string url, bool failed) : url_(std::move(url)), failed_(failed) {
  setName("grownUpCheck");
  build();
}

GrownUpCheck::~GrownUpCheck() { removeListeners(); }

void GrownUpCheck::build() {
  const pv::Vec2 c{pv::kDesignWidth / 2, pv::kDesignHeight / 2};
  auto* shade = picture(this, "shade", "black.png", c);
  shade->setScale(pv::kDesignWidth / 100.0f, pv::kDesignHeight / 100.0f);
  shade->setOpacity(170);
  picture(this, "panel", "grownUp/card.png", c);
  picture(this, "where", pictureFor(destinationOf(url_)), {c.x, c.y + 60});
  if (failed_) {
    picture(this, "notOpened", "grownUp/notOpened.png", {c.x, c.y + 146});
    picture(this, "prompt", "grownUp/sorry.png", {c.x, c.y + 98});
    ok_ = picture(this, "ok", "grownUp/ok.png", {c.x, c.y - 70});
    return;
  }
  picture(this, "title", "grownUp/title.png", {c.x, c.y + 146});
  picture(this, "prompt", "grownUp/prompt.png", {c.x, c.y + 98});
  hold_ = picture(this, "hold", "grownUp/hold.png", {c.x, c.y - 30});
  // The bar fills the button's track from the left while it is held.
  holdBar_ = picture(hold_, "holdBar", "grownUp/holdBar.png", {32, 24});
  holdBar_->setAnchorPoint({0, 0.5f});
  holdBar_->setScaleX(0);
  back_ = picture(this, "back", "grownUp/back.png", {c.x, c.y - 140});
}

void GrownUpCheck::onEnter() {
  pv::Layer::onEnter();
  if (touch_ || done_) return;
  auto& d = pv::EventDispatcher::instance();
  // The modal takes every touch and the back key; nothing under it reacts.
  touch_ = pv::EventListenerTouchOneByOne::create();
  touch_->setSwallowTouches(true);
  touch_->onTouchBegan = [this](pv::Touch* t, pv::Event*) { return touchBegan(t); };
  touch_->onTouchMoved = [this](pv::Touch* t, pv::Event*) { touchMoved(t); };
  touch_->onTouchEnded = [this](pv::Touch*, pv::Event*) { touchEnded(); };
  touch_->onTouchCancelled = touch_->onTouchEnded;
  d.addEventListenerWithFixedPriority(touch_.get(), kListenerPriority);
  keys_ = pv::EventListenerKeyboard::create();
  keys_->onKeyPressed = [](pv::KeyCode, pv::Event* e) { e->stopPropagation(); };
  keys_->onKeyReleased = [this](pv::KeyCode k, pv::Event* e) {
    e->stopPropagation();
    if (k == pv::KeyCode::Back) finish(false);
  };
  d.addEventListenerWithFixedPriority(keys_.get(), kListenerPriority);
}

void GrownUpCheck::onExit() {
  // Leaving the scene (or the run ending) with the check still up sends the link nowhere.
  if (!done_) {
    done_ = true;
    pv::log("grown-up check: gone with its scene; link not opened");
  }
  removeListeners();
  pv::Layer::onExit();
}

void GrownUpCheck::removeListeners() {
  auto& d = pv::EventDispatcher::instance();
  if (touch_) d.removeEventListener(touch_.get());
  if (keys_) d.removeEventListener(keys_.get());
  touch_ = {};
  keys_ = {};
}

bool GrownUpCheck::onHold(pv::Vec2 world) const {
  return hold_ && hold_->getBoundingBox().containsPoint(convertToNodeSpace(world));
}

bool GrownUpCheck::touchBegan(pv::Touch* touch) {
  if (done_) return true;
  pv::Vec2 world = touch->getLocation();
  if (ok_) {
    if (ok_->getBoundingBox().containsPoint(convertToNodeSpace(world))) finish(false);
  } else if (onHold(world))
    startHold();
  else if (back_->getBoundingBox().containsPoint(convertToNodeSpace(world)))
    finish(false);
  return true;
}

void GrownUpCheck::touchMoved(pv::Touch* touch) {
  // A finger that slides off the button starts again.
  if (holding_ && !onHold(touch->getLocation())) stopHold();
}

void GrownUpCheck::touchEnded() { stopHold(); }

void GrownUpCheck::startHold() {
  holding_ = true;
  holdBar_->setScaleX(0);
  holdBar_->runAction(pv::Sequence::create(
      {pv::ScaleTo::create(kHoldSeconds, 1, 1), pv::CallFunc::create([this] { finish(true); })}));
}

void GrownUpCheck::stopHold() {
  if (!holding_ || done_) return;
  holding_ = false;
  holdBar_->stopAllActions();
  holdBar_->setScaleX(0);
}

void GrownUpCheck::finish(bool passed) {
  if (done_) return;
  done_ = true;
  holding_ = false;
  if (failed_) {
    pv::log("grown-up check: not opened, seen");
  } else {
    traceGate(passed ? "passed" : "refused", url_);
    pv::log("grown-up check: %s", passed ? "passed" : "back to the game");
  }
  // Kept alive to the end of this frame: this may run inside its own handlers.
  retain();
  autorelease();
  removeListeners();
  std::string url = url_;
  removeFromParentAndCleanup(true);
  // Gone from the screen even while kept alive: a "could not open" may follow at once.
  if (g_current.get() == this) g_current = {};
  if (!passed) return;
  // Whether the desktop took it is known when its opener has finished; a link that
  // went nowhere brings the check back to say so.
  if (pv::handOnURL(url, [url](bool opened) {
        if (!opened) tellNotOpened(url);
      }))
    return;
  if (pv::UrlOpener::isEnabled())
    tellNotOpened(url);
  else
    pv::log("grown-up check: link not handed to the desktop (links are held back in this run)");
}
