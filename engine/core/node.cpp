/*
 * Keeps a tree of reference-counted nodes, with the children of each held in z-order. A parent
 * retains a child when it is added and releases it when it is removed or when the parent dies,
 * while the pointer back to the parent owns nothing. Enter, exit and clean-up calls travel down
 * the tree over copies of the child lists, since handlers may change the lists. World transform,
 * shown opacity and scene are found by walking up the parents.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/action.h"
#include "engine/core/event.h"
#include "engine/core/physics.h"
#include "engine/core/sprite.h"

namespace pv {
namespace {
// Grows with each add or z change; breaks ties between equal z values in sortAllChildren().
unsigned g_arrival = 0;
}

Node::Node() = default;

Node::~Node() {
  forgetPhysicsBody(this);
  // A node freed without clean-up must not leave listeners pointing at it.
  EventDispatcher::instance().removeEventListenersForTarget(this);
  // A child that someone else still holds outlives this node, so its parent pointer is cleared
  // before the release.
  for (Node* c : children_) {
    c->parent_ = nullptr;
    c->release();
  }
}

void Node::setSpot(const std::string& name, Vec2 at) {
  for (auto& [n, p] : spots_)
    if (n == name) {
      p = at;
      return;
    }
  spots_.emplace_back(name, at);
}

const Vec2* Node::getSpot(const std::string& name) const {
  for (const auto& [n, p] : spots_)
    if (n == name) return &p;
  return nullptr;
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int z, int tag) {
  if (!child) return;
  child->tag_ = tag;
  addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  addChild(child, z);
}

void Node::addChild(Node* child, int z) {
  // A child that already has a parent is refused, not moved: it must be removed there first.
  if (!child || child->parent_ || child == this) return;
  child->retain();
  child->parent_ = this;
  child->arrival_ = ++g_arrival;
  insertChild(child, z);
  // Under a running parent the child enters at once; otherwise it waits for the parent's own
  // onEnter().
  if (running_) {
    child->onEnter();
    if (transitionFinished_) child->onEnterTransitionDidFinish();
  }
}

void Node::insertChild(Node* child, int z) {
  child->localZ_ = z;
  // Stable: after every sibling with a z-order not above it.
  auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                              [](int zz, const Node* n) { return zz < n->localZ_; });
  // With siblings at z 0, 0, 5, a new 0 lands at index 2 and a new -1 at index 0.
  children_.insert(pos, child);
}

void Node::setLocalZOrder(int z) {
  // The same z again keeps the node's place among its siblings.
  if (z == localZ_) return;
  if (!parent_) {
    localZ_ = z;
    return;
  }
  // Moved within the list directly, not through removeChild(), so no enter or exit handler runs
  // and the reference count stays as it is.
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // A fresh arrival number keeps sortAllChildren() in agreement with insertChild(): the node comes
  // last among equals.
  arrival_ = ++g_arrival;
  parent_->insertChild(this, z);
}

void Node::sortAllChildren() {
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
  });
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Exit handlers run while the child is still attached, so they can reach its parent and scene.
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // Find again: exit handlers may have changed the list.
  it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  // Comes before release(), which may free the child.
  child->parent_ = nullptr;
  child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) removeChild(children_.back(), cleanup);
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// Multiplies upwards until the first ancestor that does not cascade, rounding down each time: 128
// under a cascading parent of 128 gives 128 * 128 / 255 = 64.
uint8_t Node::getDisplayedOpacity() const {
  unsigned o = opacity_;
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o = o * p->opacity_ / 255;
  return static_cast<uint8_t>(o);
}

AffineTransform Node::getNodeToParentTransform() const {
  if (!dirty_) return toParent_;
  Vec2 ap = getAnchorPointInPoints();
  float x = position_.x, y = position_.y;
  // Position then means the corner, not the anchor; the node still turns and scales around its
  // anchor.
  if (ignoreAnchor_) {
    x += ap.x;
    y += ap.y;
  }
  // Clockwise degrees: y is up, so a positive angle turns x towards -y.
  double rad = -rotation_ * std::numbers::pi / 180.0;
  float cr = static_cast<float>(std::cos(rad)), sr = static_cast<float>(std::sin(rad));
  // At position (100, 50), anchor (10, 5), scale 2 and no rotation, tx is 100 - 20 = 80 and ty is
  // 50 - 10 = 40, so the anchor lands exactly on the position.
  AffineTransform t;
  t.a = cr * scaleX_;
  t.b = sr * scaleX_;
  t.c = -sr * scaleY_;
  t.d = cr * scaleY_;
  // Pivot around the anchor: translate(x, y) * R * S * translate(-ap).
  t.tx = x - (t.a * ap.x + t.c * ap.y);
  t.ty = y - (t.b * ap.x + t.d * ap.y);
  toParent_ = t;
  dirty_ = false;
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each parent multiplies from the left, so the node's own transform applies first and the root's
  // last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect{0, 0, size_.width, size_.height});
}

Action* Node::runAction(Action* action) {
  if (action) ActionManager::instance().add(action, this);
  return action;
}

void Node::stopAllActions() { ActionManager::instance().removeAllFromTarget(this); }

void Node::stopAction(Action* action) {
  if (action && action->getTarget() == this) ActionManager::instance().remove(action);
}

void Node::stopActionByTag(int tag) { ActionManager::instance().removeByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
  // The list can hold null slots, which are skipped here and not counted below.
  for (Action* a : actions_)
    if (a && a->getTag() == tag) return a;
  return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
  return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(), [](Action* a) { return a != nullptr; }));
}

void Node::onEnter() {
  // Set before the children enter: a child added by a handler is entered by addChild(), and not
  // being in the copy, it does not enter twice.
  running_ = true;
  transitionFinished_ = false;
  // Copy: handlers may add or remove children.
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& c : kids)
    if (c->parent_ == this) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  transitionFinished_ = true;
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& c : kids)
    if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& c : kids)
    if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  // Children leave first, while this node still counts as running; one removed by a handler has
  // had its exit from removeChild() and is skipped.
  for (auto& c : kids)
    if (c->parent_ == this) c->onExit();
  running_ = false;
  transitionFinished_ = false;
}

void Node::cleanup() {
  stopAllActions();
  EventDispatcher::instance().removeEventListenersForTarget(this);
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& c : kids) c->cleanup();
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

}  // namespace pv
