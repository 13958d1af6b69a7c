#include "bridge/grown_up_check.h"

#include <cstdio>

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

// Weak, so a check destroyed with its scene makes room for the next request without a reset.
pv::WeakRef<GrownUpCheck> g_current;

void traceGate(const char* state, const std::string& url, const std::string& digits = "") {
  pv::TraceEvent ev("gate");
  ev.str("state", state).str("url", url);
  if (!digits.empty()) ev.str("digits", digits);
  ev.emit();
}

// The card of the check and its rows, from the top (design px above the centre).
constexpr float kCheckTitleY = 240, kCheckWhereY = 186, kCheckPromptY = 146, kWordsY = 84;
constexpr float kWordPitch = 210;  // between the words' centres; a comma between them
constexpr float kKeyPitch = 94;    // keys 80 px square, in two rows of five
constexpr float kKeyRowY[2] = {-20, -114};
constexpr float kCheckBackY = -222;
// The keys in keypad order: 1 to 5, then 6 to 9 and 0.
constexpr int kKeyOrder[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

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
  pv::log("grown-up check: shown for %s (%s)", pv::printable(url).c_str(), wordsFor(destinationOf(url)));
  current()->freshChallenge();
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

// The touch and key handlers hold a raw `this`, so the listeners must be gone before the object
// is. After onExit() or finish() has removed them, this call does nothing.
GrownUpCheck::~GrownUpCheck() { removeListeners(); }

std::string GrownUpCheck::wordPicture(int digit) {
  return std::string("grownUp/") + kLanguage + "/word" + std::to_string(digit) + ".png";
}

std::string GrownUpCheck::digits() const {
  std::string s;
  for (int d : digits_) s += static_cast<char>('0' + d);
  return s;
}

void GrownUpCheck::build() {
  const pv::Vec2 c{pv::kDesignWidth / 2, pv::kDesignHeight / 2};
  auto* shade = picture(this, "shade", "black.png", c);
  shade->setScale(pv::kDesignWidth / 100.0f, pv::kDesignHeight / 100.0f);
  shade->setOpacity(170);
  if (failed_) {
    picture(this, "panel", "grownUp/card.png", c);
    picture(this, "where", pictureFor(destinationOf(url_)), {c.x, c.y + 60});
    picture(this, "notOpened", "grownUp/notOpened.png", {c.x, c.y + 146});
    picture(this, "prompt", "grownUp/sorry.png", {c.x, c.y + 98});
    ok_ = picture(this, "ok", "grownUp/ok.png", {c.x, c.y - 70});
    return;
  }
  picture(this, "panel", "grownUp/checkCard.png", c);
  picture(this, "title", "grownUp/title.png", {c.x, c.y + kCheckTitleY});
  picture(this, "where", pictureFor(destinationOf(url_)), {c.x, c.y + kCheckWhereY});
  picture(this, "prompt", "grownUp/prompt.png", {c.x, c.y + kCheckPromptY});
  for (int i = 0; i < kDigits; ++i) {
    float x = c.x + (i - 1) * kWordPitch;
    words_[i] = picture(this, ("word" + std::to_string(i)).c_str(), wordPicture(0).c_str(), {x, c.y + kWordsY});
    // The tick sits on the word's upper right corner once its digit is tapped.
    const pv::Size s = words_[i]->getContentSize();
    ticks_[i] = picture(words_[i], "tick", "grownUp/tick.png", {s.width - 12, s.height - 10});
    if (i > 0) picture(this, "comma", "grownUp/comma.png", {x - kWordPitch / 2, c.y + kWordsY - 4});
  }
  buildKeypad(c);
  back_ = picture(this, "back", "grownUp/back.png", {c.x, c.y + kCheckBackY});
}

void GrownUpCheck::buildKeypad(pv::Vec2 c) {
  for (int k = 0; k < 10; ++k) {
    int digit = kKeyOrder[k];
    float x = c.x + (k % 5 - 2) * kKeyPitch, y = c.y + kKeyRowY[k / 5];
    char name[16], file[32];
    std::snprintf(name, sizeof name, "digit%d", digit);
    std::snprintf(file, sizeof file, "grownUp/key%d.png", digit);
    keys_[digit] = picture(this, name, file, {x, y});
  }
}

void GrownUpCheck::freshChallenge() {
  // One draw for all three: every one of the thousand challenges is as likely.
  unsigned n = pv::rng()() % 1000;
  digits_ = {static_cast<int>(n / 100), static_cast<int>(n / 10 % 10), static_cast<int>(n % 10)};
  entered_ = 0;
  for (int i = 0; i < kDigits; ++i) {
    words_[i]->setTexture(wordPicture(digits_[i]));
    ticks_[i]->setVisible(false);
  }
  traceGate("shown", url_, digits());
}

void GrownUpCheck::onEnter() {
  pv::Layer::onEnter();
  if (touch_ || done_) return;
  auto& d = pv::EventDispatcher::instance();
  // The modal takes every touch and the back key; nothing under it reacts.
  touch_ = pv::EventListenerTouchOneByOne::create();
  touch_->setSwallowTouches(true);
  touch_->onTouchBegan = [this](pv::Touch* t, pv::Event*) { return touchBegan(t); };
  d.addEventListenerWithFixedPriority(touch_.get(), kListenerPriority);
  backKey_ = pv::EventListenerKeyboard::create();
  backKey_->onKeyPressed = [](pv::KeyCode, pv::Event* e) { e->stopPropagation(); };
  backKey_->onKeyReleased = [this](pv::KeyCode k, pv::Event* e) {
    e->stopPropagation();
    if (k == pv::KeyCode::Back) finish(false);
  };
  d.addEventListenerWithFixedPriority(backKey_.get(), kListenerPriority);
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
  if (backKey_) d.removeEventListener(backKey_.get());
  touch_ = {};
  backKey_ = {};
}

bool GrownUpCheck::hits(const pv::Node* n, pv::Vec2 world) const {
  return n && n->getBoundingBox().containsPoint(convertToNodeSpace(world));
}

bool GrownUpCheck::touchBegan(pv::Touch* touch) {
  if (done_) return true;
  // A key counts as it is touched: a finger held on it, or sliding over others, is one digit.
  pv::Vec2 world = touch->getLocation();
  if (ok_) {
    if (hits(ok_, world)) finish(false);
    return true;
  }
  if (hits(back_, world)) {
    finish(false);
    return true;
  }
  for (int digit = 0; digit < 10; ++digit)
    if (hits(keys_[digit], world)) {
      press(digit);
      break;
    }
  return true;
}

void GrownUpCheck::press(int digit) {
  pv::Node* key = keys_[digit];
  key->stopAllActions();
  key->setScale(0.9f);
  key->runAction(pv::ScaleTo::create(0.12, 1));
  if (digit != digits_[entered_]) {
    pv::log("grown-up check: a wrong digit; a fresh challenge");
    freshChallenge();
    return;
  }
  ticks_[entered_]->setVisible(true);
  if (++entered_ == kDigits) finish(true);
}

void GrownUpCheck::finish(bool passed) {
  if (done_) return;
  done_ = true;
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
