/*
 * Keeps one scene running, swaps scenes through a fade, and advances and draws them. A step runs
 * the scheduled functions, then the actions, then the fade, and last drains the autorelease pool,
 * so what a callback autoreleases lives to the end of that step. During a fade the incoming scene
 * is already the running one, while the transition record holds the outgoing scene until the fade
 * finishes. Drawing flattens the node tree into a list sorted by global z.
 */
#include "engine/core/director.h"

#include <algorithm>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/event.h"
#include "engine/core/renderer.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"

namespace pv {

Director& Director::instance() {
  static Director d;
  return d;
}

void Director::runWithScene(Scene* s) {
  if (!s || running_) return;
  s->retain();
  running_ = s;
  if (onSceneStarted) onSceneStarted(s);
  s->onEnter();
  s->onEnterTransitionDidFinish();
  if (onSceneEntered) onSceneEntered(s);
}

void Director::replaceScene(Scene* s, double duration) {
  // Replacing a scene with itself would exit and clean up the scene that stays.
  if (!s || s == running_) return;
  if (!running_) {
    runWithScene(s);
    return;
  }
  // Ours before finishing a fade: `s` may be the scene that fade is letting go.
  s->retain();
  if (transition_.active) finishTransition();
  // The reference held by running_ passes to transition_.out without a new retain;
  // finishTransition releases it.
  transition_ = {true, running_, 0, duration, frames_};
  running_ = s;
  transition_.out->onExitTransitionDidStart();
  if (onSceneStarted) onSceneStarted(s);
  s->onEnter();
  if (duration <= 0) finishTransition();
}

void Director::finishTransition() {
  if (!transition_.active) return;
  Scene* out = transition_.out;
  // Cleared before the callbacks, so a replaceScene made from onExit finds no active fade and
  // cannot finish this one twice.
  transition_ = {};
  out->onExit();
  out->cleanup();
  out->release();
  Scene* in = running_;
  // The callback may replace this scene with zero duration, which releases it; the extra reference
  // keeps it valid for onSceneEntered.
  in->retain();
  in->onEnterTransitionDidFinish();
  if (onSceneEntered) onSceneEntered(in);
  in->release();
}

uint8_t Director::fadeOpacity() const {
  if (!transition_.active || transition_.duration <= 0) return 0;
  // Rises to 255 at half time, then falls: 0.125 s into a 0.5 s fade gives t = 0.25, a = 0.5 and
  // opacity 128.
  double t = std::clamp(transition_.elapsed / transition_.duration, 0.0, 1.0);
  double a = t < 0.5 ? t * 2 : (1 - t) * 2;
  return static_cast<uint8_t>(a * 255 + 0.5);
}

void Director::schedule(const std::string& key, std::function<void(double)> fn) { scheduled_[key] = std::move(fn); }

void Director::unschedule(const std::string& key) { scheduled_.erase(key); }

void Director::stepFrame() {
  ++frames_;
  // Copy: a scheduled function may unschedule itself or others.
  std::vector<std::pair<std::string, std::function<void(double)>>> fns(scheduled_.begin(), scheduled_.end());
  for (auto& [key, fn] : fns)
    if (scheduled_.count(key)) fn(interval_);
  ActionManager::instance().update(interval_);
  // A fade begun by a callback in this step has startFrame equal to frames_, so it first advances
  // in the next step.
  if (transition_.active && transition_.startFrame < frames_) {
    transition_.elapsed += interval_;
    if (transition_.elapsed + kTimeEpsilon >= transition_.duration) finishTransition();
  }
  drainAutoreleasePool();
}

void Director::setFrameSize(Size s) {
  frame_ = s;
  TextureCache::instance().frameSizeChanged(s);
}

// With a 1280x720 frame, pixel (640, 180) becomes (480, 480).
Vec2 Director::frameToDesign(Vec2 px) const {
  float sx = frame_.width > 0 ? kDesignWidth / frame_.width : 1;
  float sy = frame_.height > 0 ? kDesignHeight / frame_.height : 1;
  return {px.x * sx, kDesignHeight - px.y * sy};
}

namespace {
struct DrawItem {
  Node* node;
  AffineTransform world;
  uint8_t opacity;
  float globalZ;
};

void collect(Node* n, const AffineTransform& parentWorld, unsigned parentOpacity, bool cascade,
             std::vector<DrawItem>& out) {
  if (!n->isVisible()) return;
  AffineTransform world = parentWorld * n->getNodeToParentTransform();
  // Opacity 128 under a cascading parent at 128 gives 64.
  unsigned op = cascade ? n->getOpacity() * parentOpacity / 255 : n->getOpacity();
  const auto& kids = n->getChildren();
  // Stopping at the first non-negative z relies on children being sorted by local z.
  size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
    collect(kids[i], world, op, n->isCascadeOpacityEnabled(), out);
  out.push_back({n, world, static_cast<uint8_t>(op), n->getGlobalZOrder()});
  for (; i < kids.size(); ++i) collect(kids[i], world, op, n->isCascadeOpacityEnabled(), out);
}
}  // namespace

void Director::drawScene(Renderer& r) {
  // The scenes switch at half time, when the fade is fully black.
  Scene* shown = running_;
  if (transition_.active && transition_.duration > 0 && transition_.elapsed < transition_.duration / 2)
    shown = transition_.out;
  if (shown) {
    std::vector<DrawItem> items;
    items.reserve(256);
    collect(shown, AffineTransform::identity(), 255, true, items);
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
    for (auto& it : items) it.node->draw(r, it.world, it.opacity);
  }
  if (uint8_t fade = fadeOpacity())
    r.fillRect(Rect{0, 0, kDesignWidth, kDesignHeight}, AffineTransform::identity(), Color3B{0, 0, 0}, fade);
}

void Director::end() {
  if (transition_.active) {
    Scene* out = transition_.out;
    transition_ = {};
    out->onExit();
    out->cleanup();
    out->release();
  }
  if (running_) {
    Scene* s = running_;
    running_ = nullptr;
    s->onExit();
    s->cleanup();
    s->release();
  }
  scheduled_.clear();
  onSceneStarted = nullptr;
  onSceneEntered = nullptr;
  EventDispatcher::instance().removeAllEventListeners();
  // A zero step runs no actions and just lets go of finished targets; it is repeated because
  // draining the pool can leave more nodes held by the manager alone.
  ActionManager::instance().update(0);
  drainAutoreleasePool();
  ActionManager::instance().update(0);
  TextureCache::instance().removeAllTextures();
  drainAutoreleasePool();
}

}  // namespace pv
