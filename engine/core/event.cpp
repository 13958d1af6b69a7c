#include "engine/core/event.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/trace.h"

namespace pv {

EventDispatcher& EventDispatcher::instance() {
  // Never destroyed: nodes freed during exit still unregister themselves.
  static auto* d = new EventDispatcher();
  return *d;
}

// A listener removed during a dispatch stays in the list until the dispatch
// ends; adding it back then must not list (and retain) it twice.
static void enlist(std::vector<EventListener*>& listeners, EventListener* l, bool dispatching) {
  if (dispatching && std::find(listeners.begin(), listeners.end(), l) != listeners.end()) return;
  l->retain();
  listeners.push_back(l);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
  if (!l || !node || l->registered_) return;
  enlist(listeners_, l, dispatching_ > 0);
  l->node_ = node;
  l->fixedPriority_ = 0;
  l->registered_ = true;
  l->order_ = nextOrder_++;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int priority) {
  if (!l || l->registered_) return;
  enlist(listeners_, l, dispatching_ > 0);
  l->node_ = nullptr;
  l->fixedPriority_ = priority == 0 ? 1 : priority;  // 0 is the scene graph's
  l->registered_ = true;
  l->order_ = nextOrder_++;
}

void EventDispatcher::removeEventListener(EventListener* l) {
  if (!l || !l->registered_) return;
  l->registered_ = false;
  purge();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  bool any = false;
  for (EventListener* l : listeners_) {
    if (l->node_ != node) continue;
    // Forget the node now: it may be going away, and its address reused.
    l->node_ = nullptr;
    l->registered_ = false;
    any = true;
  }
  if (recursive)
    for (Node* c : node->getChildren()) removeEventListenersForTarget(c, true);
  if (any) purge();
}

void EventDispatcher::removeAllEventListeners() {
  for (EventListener* l : listeners_) l->registered_ = false;
  purge();
}

size_t EventDispatcher::listenerCount() const {
  return static_cast<size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](EventListener* l) { return l->registered_; }));
}

// Takes the unregistered listeners out of `list`, the others keeping their order.
// Partition, not remove_if: the tail must hold the dropped listeners to release them.
static std::vector<EventListener*> takeUnregistered(std::vector<EventListener*>& list) {
  auto dead = std::stable_partition(list.begin(), list.end(), [](EventListener* l) { return l->isRegistered(); });
  std::vector<EventListener*> gone(dead, list.end());
  list.erase(dead, list.end());
  return gone;
}

// Drops unregistered listeners, unless a dispatch is walking the list.
void EventDispatcher::purge() {
  if (dispatching_ > 0) return;
  for (EventListener* l : takeUnregistered(listeners_)) {
    l->node_ = nullptr;
    l->release();
  }
  for (EventListener* l : takeUnregistered(claimed_)) l->release();
}

namespace {
// Draw rank of every node of the running scene: higher is nearer the front.
void rankNodes(Node* n, std::vector<std::pair<const Node*, float>>& order) {
  const auto& kids = n->getChildren();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) rankNodes(kids[i], order);
  order.push_back({n, n->getGlobalZOrder()});
  for (; i < kids.size(); ++i) rankNodes(kids[i], order);
}
}  // namespace

std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type) {
  std::unordered_map<const Node*, size_t> rank;
  if (Scene* s = Director::instance().getRunningScene()) {
    std::vector<std::pair<const Node*, float>> order;
    rankNodes(s, order);
    std::vector<size_t> idx(order.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return order[a].second < order[b].second; });
    for (size_t r = 0; r < idx.size(); ++r) rank[order[idx[r]].first] = r;
  }
  std::vector<EventListener*> out;
  for (EventListener* l : listeners_) {
    if (!l->registered_ || !l->enabled_ || l->type_ != type) continue;
    if (l->node_ && (!l->node_->isRunning() || !rank.count(l->node_))) continue;
    out.push_back(l);
  }
  auto key = [&](const EventListener* l) {
    // Fixed below zero first, then the scene graph front-most first, then fixed above zero.
    if (!l->node_) return std::pair<int, long long>(l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_);
    return std::pair<int, long long>(1, -static_cast<long long>(rank[l->node_]));
  };
  std::stable_sort(out.begin(), out.end(), [&](EventListener* a, EventListener* b) {
    auto ka = key(a), kb = key(b);
    return ka != kb ? ka < kb : a->order_ < b->order_;
  });
  return out;
}

bool EventDispatcher::touchBegan(Vec2 p) {
  touch_.begin(p);
  for (EventListener* l : claimed_) l->release();
  claimed_.clear();
  if (Director::instance().isInTransition()) return false;  // no touches during a fade
  auto list = ordered(EventListener::Type::TouchOneByOne);
  for (EventListener* l : list) l->retain();
  // Claimed even when the handler then removed its own listener (a scene leaving).
  bool claimed = false;
  ++dispatching_;
  for (EventListener* l : list) {
    if (!l->registered_) continue;
    auto* t = static_cast<EventListenerTouchOneByOne*>(l);
    Event e;
    if (t->onTouchBegan && t->onTouchBegan(&touch_, &e)) {
      claimed = true;
      if (l->registered_) {
        l->retain();
        claimed_.push_back(l);
      }
      if (t->isSwallowTouches()) break;
    }
  }
  --dispatching_;
  for (EventListener* l : list) l->release();
  purge();
  return claimed;
}

template <class F>
void EventDispatcher::dispatch(std::vector<EventListener*> list, bool owned, F&& fn) {
  if (!owned)
    for (EventListener* l : list) l->retain();
  ++dispatching_;
  for (EventListener* l : list)
    if (l->registered_) fn(l);
  --dispatching_;
  for (EventListener* l : list) l->release();
  purge();
}

static EventListenerTouchOneByOne* touchListener(EventListener* l) {
  return static_cast<EventListenerTouchOneByOne*>(l);
}

void EventDispatcher::touchMoved(Vec2 p) {
  touch_.setTouchInfo(p);
  dispatch(claimed_, false, [&](EventListener* l) {
    Event e;
    if (auto& fn = touchListener(l)->onTouchMoved) fn(&touch_, &e);
  });
}

void EventDispatcher::touchEnded(Vec2 p) {
  touch_.setTouchInfo(p);
  std::vector<EventListener*> list;
  list.swap(claimed_);
  dispatch(std::move(list), true, [&](EventListener* l) {
    Event e;
    if (auto& fn = touchListener(l)->onTouchEnded) fn(&touch_, &e);
  });
}

void EventDispatcher::touchCancelled() {
  std::vector<EventListener*> list;
  list.swap(claimed_);
  dispatch(std::move(list), true, [&](EventListener* l) {
    auto* t = touchListener(l);
    Event e;
    if (t->onTouchCancelled)
      t->onTouchCancelled(&touch_, &e);
    else if (t->onTouchEnded)
      t->onTouchEnded(&touch_, &e);
  });
}

void EventDispatcher::keyReleased(KeyCode k) {
  auto list = ordered(EventListener::Type::Keyboard);
  // Every listener sees the press before any sees the release.
  for (EventListener* l : list) l->retain();
  Event pressed, released;
  dispatch(list, true, [&](EventListener* l) {
    if (pressed.isStopped()) return;
    if (auto& fn = static_cast<EventListenerKeyboard*>(l)->onKeyPressed) fn(k, &pressed);
  });
  dispatch(std::move(list), false, [&](EventListener* l) {
    if (released.isStopped()) return;
    if (auto& fn = static_cast<EventListenerKeyboard*>(l)->onKeyReleased) fn(k, &released);
  });
}

void EventDispatcher::acceleration(const Acceleration& a) {
  dispatch(ordered(EventListener::Type::Acceleration), false, [&](EventListener* l) {
    Event e;
    Acceleration copy = a;
    if (auto& fn = static_cast<EventListenerAcceleration*>(l)->onAcceleration) fn(&copy, &e);
  });
}

void EventDispatcher::forEachContactListener(const std::function<void(EventListenerPhysicsContact&)>& fn) {
  dispatch(ordered(EventListener::Type::PhysicsContact), false,
           [&](EventListener* l) { fn(*static_cast<EventListenerPhysicsContact*>(l)); });
}

}  // namespace pv
