/*
 * Ties physics bodies to nodes through a side table keyed by node address, and offers contacts to
 * the listeners. A node's destructor drops its entry through forgetPhysicsBody, so a later node at
 * the same address does not inherit the body. Nothing here simulates motion.
 */
#include "engine/core/physics.h"

#include <functional>
#include <unordered_map>

#include "engine/core/event.h"
#include "engine/core/sprite.h"

namespace pv {
namespace {
// The body of a node, retained; released when the node goes (see Node cleanup).
std::unordered_map<const Node*, RefPtr<PhysicsBody>>& bodyTable() {
  // Never freed, so nodes destroyed during program exit can still reach the table.
  static auto* t = new std::unordered_map<const Node*, RefPtr<PhysicsBody>>();
  return *t;
}
}  // namespace

PhysicsBody* PhysicsBody::createEdgeBox(Size size, PhysicsMaterial m, float border) {
  auto* b = pv::create<PhysicsBody>();
  // Centred on the origin: a 100 by 40 box starts at (-50, -20).
  b->box_ = Rect{-size.width / 2, -size.height / 2, size.width, size.height};
  b->material_ = m;
  b->border_ = border;
  return b;
}

void setPhysicsBody(Node* node, PhysicsBody* body) {
  if (!node) return;
  if (!body) {
    bodyTable().erase(node);
    return;
  }
  body->node_ = node;
  bodyTable()[node] = RefPtr<PhysicsBody>(body);
}

PhysicsBody* getPhysicsBody(Node* node) {
  auto it = bodyTable().find(node);
  return it == bodyTable().end() ? nullptr : it->second.get();
}

void forgetPhysicsBody(const Node* node) { bodyTable().erase(node); }

// Lists a parent's body before those of its children; the pointers are not retained.
std::vector<PhysicsBody*> PhysicsWorld::bodies(Node* root) const {
  std::vector<PhysicsBody*> out;
  std::function<void(Node*)> walk = [&](Node* n) {
    if (auto* b = getPhysicsBody(n)) out.push_back(b);
    for (Node* c : n->getChildren()) walk(c);
  };
  if (root) walk(root);
  return out;
}

bool PhysicsWorld::reportContact(PhysicsBody* a, PhysicsBody* b) {
  PhysicsContact contact(a, b);
  bool accepted = true;
  EventDispatcher::instance().forEachContactListener([&](EventListenerPhysicsContact& l) {
    // Each listener's begin handler runs even after a refusal, but from then on the solve handlers
    // are skipped.
    if (l.onContactBegin && !l.onContactBegin(contact)) accepted = false;
    if (accepted && l.onContactPreSolve && !l.onContactPreSolve(contact)) accepted = false;
    if (accepted && l.onContactPostSolve) l.onContactPostSolve(contact);
  });
  return accepted;
}

}  // namespace pv
