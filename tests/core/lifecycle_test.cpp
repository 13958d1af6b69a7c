// Reference counting, the autorelease pool, liveness checks, and the leak
// check across scene switches.
#include <vector>

#include "engine/core/physics.h"
#include "engine/core/widgets.h"
#include "tests/core/core_fixture.h"

using namespace pvtest;
using pv::Node;
using pv::RefPtr;
using pv::WeakRef;

namespace {
using RefTest = CoreTest;
using LeakTest = AssetTest;
}  // namespace

// Freshly created nodes start with one reference that belongs to the pool. Loose and child get no
// retain from the test, kept and parent do, and the drain shows the difference.
TEST_F(RefTest, PoolDropsWhatNobodyTook) {
  Node* loose = Node::create();
  Node* kept = Node::create();
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  WeakRef<Node> wLoose(loose), wKept(kept), wParent(parent), wChild(child);
  kept->retain();
  parent->retain();
  EXPECT_EQ(loose->referenceCount(), 1);
  // One reference is the pool's and one the parent's, so the drain takes it to 1 and the child
  // lives on.
  EXPECT_EQ(child->referenceCount(), 2);
  pv::drainAutoreleasePool();
  EXPECT_FALSE(wLoose.alive());
  EXPECT_TRUE(wKept.alive());
  EXPECT_EQ(kept->referenceCount(), 1);
  EXPECT_EQ(child->referenceCount(), 1);
  // The pool has already let go, so this is the last reference and the node is freed at once,
  // without another drain.
  kept->release();
  EXPECT_FALSE(wKept.alive());
  // Children live as long as their parent, unless someone else holds them.
  Node* grandchild = Node::create();
  child->addChild(grandchild);
  WeakRef<Node> wGrand(grandchild);
  RefPtr<Node> survivor(Node::create());
  // The count is now 3: the pool, the RefPtr and the parent. The drain and the parent's end take
  // away two, which leaves the 1 checked below.
  parent->addChild(survivor.get());
  pv::drainAutoreleasePool();
  parent->release();
  EXPECT_FALSE(wParent.alive());
  EXPECT_FALSE(wChild.alive());
  EXPECT_FALSE(wGrand.alive());
  EXPECT_EQ(survivor->getParent(), nullptr);
  EXPECT_EQ(survivor->referenceCount(), 1);
}

TEST_F(RefTest, AFreedObjectIsNotAliveEvenAtAReusedAddress) {
  Node* first = Node::create();
  // After the drain this is used as a bare address and is not dereferenced. The id is read now for
  // the same reason, while the object still exists.
  const Node* oldAddress = first;
  uint64_t oldId = first->objectId();
  WeakRef<Node> weak(first);
  EXPECT_TRUE(pv::Ref::isAlive(first, oldId));
  pv::drainAutoreleasePool();
  EXPECT_FALSE(pv::Ref::isAlive(oldAddress, oldId));
  // Allocate until the allocator hands the address out again.
  std::vector<RefPtr<Node>> fresh;
  Node* reuse = nullptr;
  // The allocator need not hand the address out again, so the search is bounded and the checks on
  // a reused address run only if one turned up.
  for (int i = 0; i < 1000 && !reuse; ++i) {
    // A new node starts with one reference and the RefPtr adds a second. The release that follows
    // drops the first, since this node was not put in the pool.
    fresh.emplace_back(new Node());
    fresh.back()->release();  // the RefPtr holds the only reference
    if (fresh.back().get() == oldAddress) reuse = fresh.back().get();
  }
  if (reuse) {
    EXPECT_TRUE(pv::Ref::isAlive(reuse, reuse->objectId()));
    EXPECT_NE(reuse->objectId(), oldId);
  }
  // The address may be occupied again by now, but the new object has another id, and the address
  // and id must both match.
  EXPECT_FALSE(pv::Ref::isAlive(oldAddress, oldId));
  EXPECT_EQ(weak.get(), nullptr);
  // Ids grow in order of creation, which is what keeps a later object from carrying the id of a
  // freed one.
  for (size_t i = 1; i < fresh.size(); ++i) EXPECT_GT(fresh[i]->objectId(), fresh[i - 1]->objectId());
  EXPECT_FALSE(pv::Ref::isAlive(nullptr, 0));
}

TEST_F(RefTest, RefPtrOwnsOneReference) {
  Node* n = Node::create();
  {
    RefPtr<Node> a(n);
    EXPECT_EQ(n->referenceCount(), 2);
    RefPtr<Node> b = a;
    EXPECT_EQ(n->referenceCount(), 3);
    // The move hands over b's reference, so the count stays at 3 and b is left empty.
    RefPtr<Node> c = std::move(b);
    EXPECT_EQ(n->referenceCount(), 3);
    EXPECT_FALSE(b);
    c = RefPtr<Node>();
    EXPECT_EQ(n->referenceCount(), 2);
    a = a;  // self-assignment keeps the reference
    EXPECT_EQ(n->referenceCount(), 2);
  }
  // Leaving the block released a's reference, and the one left is the pool's.
  EXPECT_EQ(n->referenceCount(), 1);
}

TEST_F(LeakTest, NothingOutlivesScenesAndTheEnd) {
  auto& d = pv::Director::instance();
  int taps = 0, ticks = 0;
  // The call-backs made in here refer to taps and ticks by reference, so both counters have to
  // live until the director has ended.
  auto build = [&](bool physics) {
    pv::Scene* s = physics ? pv::Scene::createWithPhysics() : pv::Scene::create();
    auto* layer = pv::Layer::create();
    s->addChild(layer);
    for (int i = 0; i < 20; ++i) {
      auto* sp = pv::Sprite::create(i % 2 ? "home.png" : "box.png");
      sp->setPosition(40.0f * i, 100);
      layer->addChild(sp, i % 3);
      sp->runAction(pv::RepeatForever::create(pv::Sequence::create(
          {pv::MoveBy::create(0.2, {5, 0}), pv::DelayTime::create(0.1), pv::CallFunc::create([&] { ++ticks; })})));
      // A call-back holding its own node: the clean-up on exit breaks the cycle.
      RefPtr<Node> self(sp);
      sp->runAction(pv::Sequence::create({pv::DelayTime::create(30), pv::CallFunc::create([self] { self->stopAllActions(); })}));
    }
    auto* item = pv::MenuItemImage::create("home.png", "box.png", [&](pv::Ref*) { ++taps; });
    item->setPosition(100, 100);
    layer->addChild(pv::Menu::create({item}));
    auto* button = pv::Button::create("button.png", "home.png");
    button->setPosition(480, 320);
    button->addTouchEventListener([&](pv::Ref*, pv::Button::TouchEventType) {});
    layer->addChild(button);
    auto* bar = pv::ProgressTimer::create(pv::Sprite::create("bar.png"));
    bar->setType(pv::ProgressTimer::Type::Bar);
    bar->runAction(pv::ProgressTo::create(1, 100));
    layer->addChild(bar);
    auto* keys = pv::EventListenerKeyboard::create();
    // This makes a second cycle: the scene's listener holds the scene. It is freed only if leaving
    // the scene also drops the listener and its lambda.
    RefPtr<pv::Scene> keepScene(s);
    keys->onKeyReleased = [keepScene](pv::KeyCode, pv::Event*) {};
    pv::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, s);
    auto* walled = Node::create();
    pv::setPhysicsBody(walled, pv::PhysicsBody::createEdgeBox({960, 640}));
    s->addChild(walled);
    // Left without clean-up, and a loose node with actions: both must go too.
    auto* dropped = Node::create();
    layer->addChild(dropped);
    dropped->runAction(pv::MoveBy::create(5, {1, 1}));
    dropped->removeFromParentAndCleanup(false);
    Node::create()->runAction(pv::RepeatForever::create(pv::RotateBy::create(1, 90)));
    return s;
  };

  d.runWithScene(build(false));
  // A weak reference adds nothing to the count, so the test itself does not keep the scene alive.
  WeakRef<pv::Scene> first(d.getRunningScene());
  step(10);
  pv::EventDispatcher::instance().touchBegan({100, 100});
  pv::EventDispatcher::instance().touchEnded({100, 100});
  // The tap at (100, 100) lands on the menu item, which was placed there.
  EXPECT_EQ(taps, 1);
  d.replaceScene(build(true), 0.5);
  // These frames outlast the half-second fade, after which the old scene must be gone.
  step(16);
  EXPECT_FALSE(first.alive());
  d.replaceScene(build(false), 0);
  step(3);
  // The next replacement comes four frames into this fade, so the clean-up has to deal with a
  // transition that was cut short.
  d.replaceScene(build(true), 0.5);
  step(4);
  d.replaceScene(build(false), 0.5);  // during the fade
  step(2);
  EXPECT_GT(ticks, 0);
  // This guards the test itself: if live objects were not being counted, the equality after the
  // end would prove nothing.
  EXPECT_GT(pv::Ref::liveCount(), liveAtStart_);
  d.end();
  EXPECT_EQ(pv::Ref::liveCount(), liveAtStart_);
  EXPECT_EQ(pv::EventDispatcher::instance().listenerCount(), 0u);
  EXPECT_EQ(pv::ActionManager::instance().targetCount(), 0u);
}
