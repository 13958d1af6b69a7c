/*
 * Puts a modal check between a link request and its opening. install() makes ask() the URL
 * opener's gate; ask() adds one layer to the running scene, and onEnter() registers its touch and
 * key listeners. Holding the button runs an action whose last step is finish(true), while Back or
 * the back key leads to finish(false). `done_` marks the outcome as settled, so just one ending
 * counts, whether it comes by touch, by key or by the scene going away.
 */
#include "bridge/grown_up_check.h"

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/renderer.h"
#include "engine/core/trace.h"
#include "engine/net/net_loop.h"
#include "engine/net/url_opener.h"

namespace {

// A plain coloured box with its text: the check needs no pictures from the pack.
class Box : public pv::Node {
 public:
  Box(std::string text, pv::Size size, pv::Color3B color) : text_(std::move(text)), color_(color) {
    setContentSize(size);
  }
  void draw(pv::Renderer& r, const pv::AffineTransform& world, uint8_t opacity) override {
    r.drawBox(text_, getContentSize(), world, opacity, color_);
  }

 private:
  std::string text_;
  pv::Color3B color_;
};

constexpr float kGlobalZOrder = 1000;

// `centre` is in the parent's coordinates. The parent keeps the box; callers get a plain pointer
// to use only while the box stays a child.
Box* box(pv::Node* parent, const char* name, std::string text, pv::Size size, pv::Vec2 centre, pv::Color3B color) {
  auto* b = pv::create<Box>(std::move(text), size, color);
  b->setName(name);
  b->setAnchorPoint({0.5f, 0.5f});
  b->setPosition(centre);
  // Over popups that draw themselves on a global z-order of their own.
  b->setGlobalZOrder(kGlobalZOrder);
  parent->addChild(b);
  return b;
}

constexpr int kListenerPriority = -1000;  // before every scene listener
constexpr size_t kShownLinkLength = 70;

// Weak, so a check destroyed with its scene makes room for the next request without a reset.
pv::WeakRef<GrownUpCheck> g_current;

void traceGate(const char* state, const std::string& url) {
  pv::TraceEvent("gate").str("state", state).str("url", url).emit();
}

}  // namespace

void GrownUpCheck::install() { pv::UrlOpener::setGate([](const std::string& url) { ask(url); }); }

GrownUpCheck* GrownUpCheck::current() { return g_current.get(); }

void GrownUpCheck::ask(const std::string& url) {
  if (current()) {
    pv::log("grown-up check: already up; %s dropped", pv::net::printable(url).c_str());
    return;
  }
  pv::Scene* scene = pv::Director::instance().getRunningScene();
  if (!scene) {
    pv::log("grown-up check: no scene to show it on; link not opened");
    return;
  }
  auto* check = pv::create<GrownUpCheck>(url);
  g_current = check;
  scene->addChild(check, kZOrder);
  traceGate("shown", url);
  pv::log("grown-up check: shown for %s", pv::net::printable(url).c_str());
}

GrownUpCheck::GrownUpCheck(std::string url) : url_(std::move(url)) {
  setName("grownUpCheck");
  build();
}

// The touch and key handlers hold a raw `this`, so the listeners must be gone before the object
// is. After onExit() or finish() has removed them, this call does nothing.
GrownUpCheck::~GrownUpCheck() { removeListeners(); }

void GrownUpCheck::build() {
  const pv::Vec2 c{pv::kDesignWidth / 2, pv::kDesignHeight / 2};
  auto* shade = box(this, "shade", "", {pv::kDesignWidth, pv::kDesignHeight}, c, {20, 20, 32});
  shade->setOpacity(170);
  box(this, "panel", "", {620, 380}, c, {250, 242, 226});
  box(this, "title", "Ask a grown-up", {560, 64}, {c.x, c.y + 140}, {244, 190, 92});
  box(this, "prompt", "Grown-ups: hold the green button for 3 seconds", {560, 40}, {c.x, c.y + 84}, {250, 242, 226});
  std::string shown = pv::net::printable(url_);
  // A longer link keeps its first 67 characters, which with the three dots makes 70.
  if (shown.size() > kShownLinkLength) shown = shown.substr(0, kShownLinkLength - 3) + "...";
  box(this, "link", "to open " + shown, {560, 30}, {c.x, c.y + 46}, {250, 242, 226});
  hold_ = box(this, "hold", "Hold 3 seconds", {300, 96}, {c.x, c.y - 30}, {86, 178, 96});
  // The bar fills along the button's bottom edge while it is held.
  holdBar_ = box(hold_, "holdBar", "", {292, 12}, {4, 4}, {250, 250, 250});
  // box() anchors at the centre. With the corner as anchor, (4, 4) is the bar's bottom left and
  // scaling in x grows it to the right; its 292 units leave 4 on each side of the 300-wide button.
  holdBar_->setAnchorPoint({0, 0});
  holdBar_->setScaleX(0);
  back_ = box(this, "back", "Back", {200, 70}, {c.x, c.y - 132}, {206, 96, 96});
}

void GrownUpCheck::onEnter() {
  pv::Layer::onEnter();
  // A second entry does not register the listeners twice, and a settled check stays without them.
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

// The button's bounding box is in the space of its parent, this layer, so the world point is
// converted first.
bool GrownUpCheck::onHold(pv::Vec2 world) const {
  return hold_->getBoundingBox().containsPoint(convertToNodeSpace(world));
}

bool GrownUpCheck::touchBegan(pv::Touch* touch) {
  // Still claims the touch, so that one landing after the outcome does not reach the game below.
  if (done_) return true;
  pv::Vec2 world = touch->getLocation();
  if (onHold(world))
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
  // The bar's growth is also the timer: no other clock runs, and finish(true) follows when the
  // scale reaches 1.
  holdBar_->runAction(pv::Sequence::create(
      {pv::ScaleTo::create(kHoldSeconds, 1, 1), pv::CallFunc::create([this] { finish(true); })}));
}

void GrownUpCheck::stopHold() {
  if (!holding_ || done_) return;
  holding_ = false;
  // Drops the waiting finish(true) along with the growth; resetting the scale alone would let a
  // released hold still pass.
  holdBar_->stopAllActions();
  holdBar_->setScaleX(0);
}

void GrownUpCheck::finish(bool passed) {
  if (done_) return;
  // Set before the removal below, since onExit() would otherwise log the link as not opened.
  done_ = true;
  holding_ = false;
  traceGate(passed ? "passed" : "refused", url_);
  pv::log("grown-up check: %s", passed ? "passed" : "back to the game");
  // Kept alive to the end of this frame: this may run inside its own handlers.
  retain();
  autorelease();
  removeListeners();
  std::string url = url_;
  removeFromParentAndCleanup(true);
  // The link goes out last, when the check is off the scene and its listeners are removed.
  if (passed && !pv::handOnURL(url)) pv::log("grown-up check: link not handed to the desktop");
}
