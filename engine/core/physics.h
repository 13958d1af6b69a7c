// The little physics the game uses: a world on a scene, edge-box bodies, and
// contacts handed to the contact listeners. Nothing in the game moves by physics.
#pragma once
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace pv {

class PhysicsBody;

class PhysicsContact {
 public:
  PhysicsContact(PhysicsBody* a, PhysicsBody* b) : a_(a), b_(b) {}
  PhysicsBody* getBodyA() const { return a_; }
  PhysicsBody* getBodyB() const { return b_; }

 private:
  PhysicsBody* a_;
  PhysicsBody* b_;
};

struct PhysicsMaterial {
  float density = 0.1f, restitution = 0.5f, friction = 0.5f;
};

class PhysicsBody : public Ref {
 public:
  // The four edges of a box of `size` centred on the node, `border` thick.
  static PhysicsBody* createEdgeBox(Size size, PhysicsMaterial m = {}, float border = 1.0f);
  Rect getBox() const { return box_; }
  float getBorder() const { return border_; }
  Node* getNode() const { return node_; }
  PhysicsBody() = default;

 private:
  friend void setPhysicsBody(Node*, PhysicsBody*);
  Rect box_;
  float border_ = 1;
  PhysicsMaterial material_;
  Node* node_ = nullptr;
};

// Attach a body to a node (the node keeps it for its life).
void setPhysicsBody(Node* node, PhysicsBody* body);
PhysicsBody* getPhysicsBody(Node* node);
void forgetPhysicsBody(const Node* node);  // the node is going away

class PhysicsWorld : public Ref {
 public:
  PhysicsWorld() = default;
  Vec2 getGravity() const { return gravity_; }
  void setGravity(Vec2 g) { gravity_ = g; }
  // Bodies under the world's scene.
  std::vector<PhysicsBody*> bodies(Node* sceneRoot) const;
  // Offers a contact between two bodies to every contact listener; true when
  // none refused it. Edge boxes never touch each other, so the game's worlds
  // see none; tests use it to exercise the listeners.
  bool reportContact(PhysicsBody* a, PhysicsBody* b);

 private:
  Vec2 gravity_{0, -98};
};

}  // namespace pv
