// The scene graph: child order, lookup, transforms under scaled and rotated
// parents, bounding boxes, layers' corner placement, opacity cascading.
#include <cmath>
#include <string>
#include <vector>

#include "tests/core/core_fixture.h"

using namespace pvtest;
using pv::Node;
using pv::Rect;
using pv::Vec2;

namespace {

using NodeTest = CoreTest;

// The names come in the stored order of the children, so a test sees the sorting that adding or
// changing z has already done.
std::vector<std::string> names(const Node* parent) {
  std::vector<std::string> out;
  for (const Node* c : parent->getChildren()) out.push_back(c->getName());
  return out;
}

Node* named(const std::string& name) {
  auto* n = Node::create();
  n->setName(name);
  return n;
}

// Rotations go through sines and cosines in floating point, so points are compared with a
// tolerance, not for equality.
void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

void expectRect(const Rect& got, const Rect& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.origin.x, want.origin.x, tol);
  EXPECT_NEAR(got.origin.y, want.origin.y, tol);
  EXPECT_NEAR(got.size.width, want.size.width, tol);
  EXPECT_NEAR(got.size.height, want.size.height, tol);
}

}  // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
  auto* p = Node::create();
  Node* a = named("a");
  Node* b = named("b");
  Node* c = named("c");
  Node* d = named("d");
  // With z 1, 0, 1 and -1 the order becomes d, b, a, c: a and c share z 1, and a came first.
  p->addChild(a, 1);
  p->addChild(b, 0);
  p->addChild(c, 1);
  p->addChild(d, -1);
  EXPECT_EQ(names(p), (std::vector<std::string>{"d", "b", "a", "c"}));
  b->setLocalZOrder(1);  // joins z 1 as the latest arrival
  EXPECT_EQ(names(p), (std::vector<std::string>{"d", "a", "c", "b"}));
  a->setLocalZOrder(1);  // unchanged z keeps its place
  EXPECT_EQ(names(p), (std::vector<std::string>{"d", "a", "c", "b"}));
  c->setLocalZOrder(-2);
  EXPECT_EQ(names(p), (std::vector<std::string>{"c", "d", "a", "b"}));
  // The list is in order already, so sorting it again must not disturb nodes with equal z.
  p->sortAllChildren();
  EXPECT_EQ(names(p), (std::vector<std::string>{"c", "d", "a", "b"}));

  // A node already placed, or the parent itself, cannot be added again.
  p->addChild(a, 5);
  p->addChild(p);
  // Both calls above are ignored completely: the count stays at 4, and a keeps z 1 instead of
  // taking the 5.
  EXPECT_EQ(p->getChildrenCount(), 4u);
  EXPECT_EQ(a->getLocalZOrder(), 1);

  // Removal keeps the rest in order.
  p->removeChild(d);
  // Removing a node that is not a child leaves the list as it was.
  p->removeChild(named("stranger"));
  EXPECT_EQ(names(p), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(NodeTest, LookupByNameAndTag) {
  auto* p = Node::create();
  p->addChild(Node::create(), 0, "first");
  auto* tagged = Node::create();
  p->addChild(tagged, 0, 42);
  auto* dup = Node::create();
  // Two children now share the name, and the lookup returns the one that is first in child order,
  // not the one added first.
  p->addChild(dup, -1, "first");  // front of the list now
  EXPECT_EQ(p->getChildByName("first"), dup);
  EXPECT_EQ(p->getChildByTag(42), tagged);
  EXPECT_EQ(p->getChildByName("nope"), nullptr);
  EXPECT_EQ(p->getChildByTag(7), nullptr);
  EXPECT_EQ(tagged->getParent(), p);
  // Only direct children are found.
  tagged->addChild(named("deep"));
  EXPECT_EQ(p->getChildByName("deep"), nullptr);
  EXPECT_NE(tagged->getChildByName("deep"), nullptr);
}

TEST_F(NodeTest, DrawOrderFollowsZAndGlobalZ) {
  pv::Scene* scene = runScene();
  auto* p = box("p");
  scene->addChild(p);
  // A child with negative z is drawn before its own parent, which puts "under" ahead of "p".
  p->addChild(box("under"), -1);
  p->addChild(box("over"), 1);
  auto* top = box("top");
  top->setGlobalZOrder(1);
  // By local z alone this node would be drawn first. Its global z of 1 outranks that and puts it
  // last.
  scene->addChild(top, -5);
  scene->addChild(box("last"));
  RecordingRenderer r;
  pv::Director::instance().drawScene(r);
  EXPECT_EQ(r.labels(), (std::vector<std::string>{"under", "p", "over", "last", "top"}));

  // Invisible nodes hide their subtree.
  p->setVisible(false);
  // A new recorder holds the second frame alone. Hiding p takes "under" and "over" out as well,
  // although their own visibility was not changed.
  RecordingRenderer r2;
  pv::Director::instance().drawScene(r2);
  EXPECT_EQ(r2.labels(), (std::vector<std::string>{"last", "top"}));
}

TEST_F(NodeTest, TransformsPlaceContentAroundTheAnchor) {
  auto* n = Node::create();
  n->setContentSize({40, 20});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(100, 50);
  // The anchor is half of 40 by 20, so the corner lies at (100 - 20, 50 - 10). The AR variant
  // measures from the anchor and gives the position itself.
  expectNear(n->convertToWorldSpace({0, 0}), {80, 40});
  expectNear(n->convertToWorldSpaceAR({0, 0}), {100, 50});
  // Clockwise: the right edge turns to face down.
  n->setRotation(90);
  // The point (40, 10) is 20 to the right of the anchor. A clockwise quarter turn makes that 20
  // downwards, from (100, 50) to (100, 30).
  expectNear(n->convertToWorldSpace({40, 10}), {100, 30});
  expectNear(n->convertToNodeSpace({100, 30}), {40, 10});
  expectNear(n->convertToNodeSpaceAR({100, 30}), {20, 0});
  // The anchor in points follows the content size.
  n->setRotation(0);
  n->setContentSize({60, 20});
  // Half of the new width is 30, so the corner moves to 100 - 30 = 70 while the position stays
  // put.
  expectNear(n->convertToWorldSpace({0, 0}), {70, 40});
}

TEST_F(NodeTest, TransformsUnderScaledAndRotatedParents) {
  auto* parent = Node::create();
  parent->setPosition(200, 100);
  parent->setScale(2);
  auto* child = Node::create();
  child->setPosition(10, 10);
  child->setScale(3);
  parent->addChild(child);
  // The parent's scale applies to the child's position: 200 + 2 * 10 = 220 and 100 + 2 * 10 = 120.
  expectNear(child->convertToWorldSpace({0, 0}), {220, 120});
  // The child's scale comes first: 10 * 3 + 10 = 40 in the parent, then 200 + 2 * 40 = 280 and 100
  // + 2 * 40 = 180.
  expectNear(child->convertToWorldSpace({10, 10}), {280, 180});

  auto* turned = Node::create();
  turned->setPosition(300, 300);
  turned->setRotation(90);
  auto* arm = Node::create();
  arm->setPosition(100, 0);
  turned->addChild(arm);
  // The arm points 100 to the right inside its parent, and the clockwise quarter turn makes that
  // 100 downwards from (300, 300).
  expectNear(arm->convertToWorldSpace({0, 0}), {300, 200});
  expectNear(arm->convertToNodeSpace({300, 200}), {0, 0});
  expectNear(turned->convertToNodeSpace({300, 200}), {100, 0});

  // Three levels of odd transforms: world and node space are inverse of each other.
  auto* a = Node::create();
  a->setPosition(480, 320);
  a->setRotation(30);
  a->setScale(1.5f, 0.75f);
  a->setAnchorPoint({0.25f, 0.5f});
  a->setContentSize({200, 100});
  auto* b = Node::create();
  b->setPosition(-40, 25);
  b->setRotation(-75);
  b->setScale(0.5f);
  b->setContentSize({80, 80});
  b->setAnchorPoint({1, 0});
  a->addChild(b);
  auto* c = Node::create();
  c->setPosition(5, 60);
  c->setRotation(200);
  c->setScale(-1.2f, 2);  // mirrored
  b->addChild(c);
  for (Vec2 p : {Vec2{0, 0}, Vec2{10, -3}, Vec2{-250, 400}, Vec2{1e3f, 7}}) {
    for (Node* n : {a, b, c}) {
      // The tolerance is wider than the default because rounding builds up over three levels, with
      // coordinates as large as 1000.
      expectNear(n->convertToNodeSpace(n->convertToWorldSpace(p)), p, 2e-2f);
      expectNear(n->convertToWorldSpace(n->convertToNodeSpace(p)), p, 2e-2f);
    }
  }
  // A child's world point equals the parent's world of the child's point in parent space.
  Vec2 inB = c->getNodeToParentTransform().apply(Vec2{3, 4});
  expectNear(c->convertToWorldSpace({3, 4}), b->convertToWorldSpace(inB));
}

TEST_F(NodeTest, BoundingBoxOfRotatedAndScaledChild) {
  struct Case {
    const char* name;
    float rotation, sx, sy;
    Rect expected;
  };
  // At 45 degrees the half width is (50 + 25) / sqrt 2, about 53.03, and so is the half height, so
  // the box is a square of about 106.07.
  const float half45 = 75 / std::sqrt(2.0f);  // (100 + 50) / 2 / sqrt 2
  // The last case shows that scale comes before rotation: 100 by 50 becomes 200 by 50, and the
  // turn makes it 50 by 200. Its corner is then (200 - 25, 100 - 100) = (175, 0).
  const Case cases[] = {
      {"plain", 0, 1, 1, {150, 75, 100, 50}},
      {"quarter turn", 90, 1, 1, {175, 50, 50, 100}},
      {"scaled", 0, 2, 3, {100, 25, 200, 150}},
      {"mirrored", 0, -1, 1, {150, 75, 100, 50}},
      {"eighth turn", 45, 1, 1, {200 - half45, 100 - half45, 2 * half45, 2 * half45}},
      {"turned and scaled", 90, 2, 1, {175, 0, 50, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 100);
    n->setRotation(c.rotation);
    n->setScale(c.sx, c.sy);
    expectRect(n->getBoundingBox(), c.expected);
  }
}

TEST_F(NodeTest, LayersPlaceTheirCornerAtThePosition) {
  auto* layer = pv::Layer::create();
  EXPECT_EQ(layer->getContentSize(), (pv::Size{960, 640}));
  EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
  layer->setPosition(10, 20);
  expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
  expectRect(layer->getBoundingBox(), {10, 20, 960, 640});
  // Scale and rotation still pivot around the anchor, the layer's centre.
  layer->setScale(0.5f);
  // The pivot is the centre, at (10 + 480, 20 + 320) = (490, 340). Half the scale leaves 240 and
  // 160 to the corner, which gives (250, 180), while the centre itself does not move.
  expectNear(layer->convertToWorldSpace({0, 0}), {250, 180});
  expectNear(layer->convertToWorldSpace({480, 320}), {490, 340});
  expectRect(layer->getBoundingBox(), {250, 180, 480, 320});
  layer->setScale(1);
  layer->setRotation(180);
  // Half a turn carries the corner to the opposite side of the centre: 490 + 480 = 970 and 340 +
  // 320 = 660.
  expectNear(layer->convertToWorldSpace({0, 0}), {970, 660});
  // Turned off, the anchor is placed at the position as for any node.
  layer->setRotation(0);
  layer->setIgnoreAnchorPointForPosition(false);
  // The centre now sits at (10, 20), so the corner is at 10 - 480 = -470 and 20 - 320 = -300.
  expectNear(layer->convertToWorldSpace({0, 0}), {-470, -300});

  auto* scene = pv::Scene::create();
  scene->addChild(layer);
  layer->setIgnoreAnchorPointForPosition(true);
  auto* s = pv::Sprite::create();
  s->setContentSize({20, 20});
  s->setAnchorPoint({0.5f, 0.5f});
  s->setPosition(100, 100);
  layer->addChild(s);
  // The sprite's corner is at (90, 90) in the layer, 10 less than its position on both axes, and
  // the layer adds (10, 20).
  expectNear(s->convertToWorldSpace({0, 0}), {100, 110});  // the layer sits at (10, 20)
  EXPECT_EQ(s->getScene(), scene);
  EXPECT_EQ(Node::create()->getScene(), nullptr);
}

TEST_F(NodeTest, OpacityCascades) {
  pv::Scene* scene = runScene();
  auto* parent = box("parent");
  parent->setOpacity(128);
  scene->addChild(parent);
  auto* kid = box("kid");
  kid->setOpacity(128);
  parent->addChild(kid);
  auto* grandkid = box("grandkid");
  kid->addChild(grandkid);
  EXPECT_EQ(parent->getDisplayedOpacity(), 128);
  // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.
  EXPECT_EQ(kid->getDisplayedOpacity(), 64);
  EXPECT_NEAR(grandkid->getDisplayedOpacity(), 64, 1);
  {
    RecordingRenderer r;
    pv::Director::instance().drawScene(r);
    ASSERT_EQ(r.items.size(), 3u);
    EXPECT_EQ(r.items[0].opacity, 128);
    EXPECT_EQ(r.items[1].opacity, 64);
    EXPECT_NEAR(r.items[2].opacity, 64, 1);
  }
  // A parent that does not cascade keeps its opacity to itself.
  parent->setCascadeOpacityEnabled(false);
  // The kid is back to its own 128. It still cascades itself, so the grandkid shows 128 and not
  // full opacity.
  EXPECT_EQ(kid->getDisplayedOpacity(), 128);
  EXPECT_EQ(grandkid->getDisplayedOpacity(), 128);
  {
    RecordingRenderer r;
    pv::Director::instance().drawScene(r);
    ASSERT_EQ(r.items.size(), 3u);
    EXPECT_EQ(r.items[1].opacity, 128);
    EXPECT_EQ(r.items[2].opacity, 128);
  }
  // A fade on the parent reaches the children.
  parent->setCascadeOpacityEnabled(true);
  parent->runAction(pv::FadeOut::create(0.1));
  // Three frames are enough to complete the fade, and the zero then reaches the grandkid through
  // two levels.
  step(3);
  EXPECT_EQ(grandkid->getDisplayedOpacity(), 0);
}

TEST_F(NodeTest, ChildrenAddedToARunningParentEnterAndLeave) {
  pv::Scene* scene = runScene();
  auto* n = Node::create();
  auto* kid = Node::create();
  n->addChild(kid);
  // It has a parent, but running depends on being part of a running scene. Adding n to the scene
  // then makes the whole subtree enter.
  EXPECT_FALSE(kid->isRunning());
  scene->addChild(n);
  EXPECT_TRUE(n->isRunning());
  EXPECT_TRUE(kid->isRunning());
  n->removeFromParentAndCleanup(false);
  EXPECT_FALSE(kid->isRunning());
  // No frame has passed since the removal, so the pool still holds n and it can be added again
  // without a RefPtr.
  scene->addChild(n);
  scene->removeAllChildren();
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}
