// Touch, key, acceleration and physics-contact listeners and their dispatcher.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace pv {

class Node;

class Touch {
 public:
  int getId() const { return 0; }
  // Design space, origin bottom-left.
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  void setTouchInfo(Vec2 p) { previous_ = location_; location_ = p; }
  void begin(Vec2 p) { start_ = previous_ = location_ = p; }

 private:
  Vec2 location_, previous_, start_;
};

enum class KeyCode { Back, Other };
struct Acceleration { double x = 0, y = 0, z = 0, timestamp = 0; };
// A key handler may stop a key there (a modal over the scene); touches are
// swallowed by their listener instead.
class Event {
 public:
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, Keyboard, Acceleration, PhysicsContact };
  Type getType() const { return type_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  Node* getSceneGraphNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }
  bool isRegistered() const { return registered_; }

 protected:
  explicit EventListener(Type t) : type_(t) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;  // not retained; a node's clean-up removes its listeners
  int fixedPriority_ = 0;
  unsigned order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create() { return pv::create<EventListenerTouchOneByOne>(); }
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  void setSwallowTouches(bool s) { swallow_ = s; }
  bool isSwallowTouches() const { return swallow_; }
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved, onTouchEnded, onTouchCancelled;

 private:
  bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create() { return pv::create<EventListenerKeyboard>(); }
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
  std::function<void(KeyCode, Event*)> onKeyPressed, onKeyReleased;
};

class EventListenerAcceleration : public EventListener {
 public:
  static EventListenerAcceleration* create(std::function<void(Acceleration*, Event*)> fn) {
    return pv::create<EventListenerAcceleration>(std::move(fn));
  }
  explicit EventListenerAcceleration(std::function<void(Acceleration*, Event*)> fn)
      : EventListener(Type::Acceleration), onAcceleration(std::move(fn)) {}
  std::function<void(Acceleration*, Event*)> onAcceleration;
};

class PhysicsContact;
class EventListenerPhysicsContact : public EventListener {
 public:
  static EventListenerPhysicsContact* create() { return pv::create<EventListenerPhysicsContact>(); }
  EventListenerPhysicsContact() : EventListener(Type::PhysicsContact) {}
  std::function<bool(PhysicsContact&)> onContactBegin, onContactPreSolve;
  std::function<void(PhysicsContact&)> onContactPostSolve, onContactSeparate;
};

// One touch at a time. Scene-graph listeners are asked front-most node first,
// between the fixed-priority listeners below zero and those above it. Listeners
// may be added or removed from inside a handler.
class EventDispatcher {
 public:
  static EventDispatcher& instance();
  void addEventListenerWithSceneGraphPriority(EventListener* l, Node* node);
  void addEventListenerWithFixedPriority(EventListener* l, int priority);
  void removeEventListener(EventListener* l);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeAllEventListeners();
  size_t listenerCount() const;

  // Touch phases; began answers whether any listener claimed the touch.
  bool touchBegan(Vec2 p);
  void touchMoved(Vec2 p);
  void touchEnded(Vec2 p);
  void touchCancelled();
  bool touchActive() const { return !claimed_.empty(); }
  void keyReleased(KeyCode k);
  void acceleration(const Acceleration& a);
  // Every live physics-contact listener in dispatch order.
  void forEachContactListener(const std::function<void(EventListenerPhysicsContact&)>& fn);

 private:
  std::vector<EventListener*> ordered(EventListener::Type t);
  // Calls fn(listener) for each one of `list` still registered, keeping them alive
  // meanwhile; an `owned` list already holds a reference each, dropped afterwards.
  template <class F>
  void dispatch(std::vector<EventListener*> list, bool owned, F&& fn);
  void purge();
  std::vector<EventListener*> listeners_;  // retained
  std::vector<EventListener*> claimed_;    // retained for the touch's life
  Touch touch_;
  int dispatching_ = 0;
  unsigned nextOrder_ = 0;
};

}  // namespace pv
