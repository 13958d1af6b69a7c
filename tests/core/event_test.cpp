// Touch dispatch: priorities, swallowing, claimed touches, and listeners that
// change while a touch is being dispatched. Also keys and acceleration.
#include <functional>
#include <string>
#include <vector>

#include "tests/core/core_fixture.h"

using namespace pvtest;
using pv::EventDispatcher;
using pv::EventListenerTouchOneByOne;
using pv::Node;
using Log = std::vector<std::string>;

namespace {

// Probes share one log, so the order of entries across listeners is what the tests compare. The
// hook maps are looked up by probe name when a phase arrives, so a test can set a hook after its
// listener is registered.
class TouchTest : public CoreTest {
 public:  // the case tables below arrange handlers through it
  // The scene has to be running before listeners are attached to its nodes, because a node that is
  // not running is not asked about a touch.
  void SetUp() override {
    CoreTest::SetUp();
    scene = runScene();
  }

  EventDispatcher& ed() { return EventDispatcher::instance(); }

  // A listener that logs each phase as "name.phase" and claims or swallows as told.
  EventListenerTouchOneByOne* probe(const std::string& name, bool claim = true, bool swallow = false) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The name and the claim are captured by value, since the lambda is called long after probe()
    // has returned. The log and the hooks are reached through this, so the fixture must outlive
    // any dispatch.
    l->onTouchBegan = [this, name, claim](pv::Touch*, pv::Event*) {
      log.push_back(name + ".began");
      // The hook runs after the entry is logged and before the claim is returned. Whatever it adds
      // or removes therefore happens in the middle of the dispatch, while this listener's own
      // answer is still unknown to the dispatcher.
      if (auto it = onBegan.find(name); it != onBegan.end()) it->second();
      return claim;
    };
    l->onTouchMoved = [this, name](pv::Touch*, pv::Event*) {
      log.push_back(name + ".moved");
      if (auto it = onMoved.find(name); it != onMoved.end()) it->second();
    };
    l->onTouchEnded = [this, name](pv::Touch*, pv::Event*) {
      log.push_back(name + ".ended");
      if (auto it = onEnded.find(name); it != onEnded.end()) it->second();
    };
    l->onTouchCancelled = [this, name](pv::Touch*, pv::Event*) { log.push_back(name + ".cancelled"); };
    return l;
  }
  // The node's place in the drawing order decides when the listener is asked, so the order of
  // calls to onNode does not matter between nodes drawn at different depths.
  EventListenerTouchOneByOne* onNode(Node* n, const std::string& name, bool claim = true, bool swallow = false) {
    auto* l = probe(name, claim, swallow);
    ed().addEventListenerWithSceneGraphPriority(l, n);
    return l;
  }
  // Negative priorities are asked before the scene graph's listeners and positive ones after them.
  EventListenerTouchOneByOne* fixed(int priority, const std::string& name, bool claim = true, bool swallow = false) {
    auto* l = probe(name, claim, swallow);
    ed().addEventListenerWithFixedPriority(l, priority);
    return l;
  }
  // The parent keeps the node alive once the pool has been drained. Siblings with equal z are
  // drawn in order of arrival, so the later of two plain children is in front and is asked first.
  Node* child(Node* parent, int z = 0) {
    auto* n = Node::create();
    parent->addChild(n, z);
    return n;
  }
  // One tap; the log of it.
  Log tap(bool* claimed = nullptr) {
    // Entries from an earlier touch would otherwise show up in this tap's result.
    log.clear();
    bool c = ed().touchBegan({10, 10});
    if (claimed) *claimed = c;
    ed().touchMoved({12, 10});
    ed().touchEnded({12, 10});
    // The exchange hands the entries over and leaves the member empty for the next touch.
    return std::exchange(log, {});
  }
  // The touch is still in progress on return, so the tests that call this send touchEnded
  // themselves before they start another one.
  Log began() {
    log.clear();
    ed().touchBegan({10, 10});
    return std::exchange(log, {});
  }

  pv::Scene* scene = nullptr;
  Log log;
  // Keyed by probe name. A hook stays in place until its map is cleared, so it would fire again on
  // a second tap.
  std::map<std::string, std::function<void()>> onBegan, onMoved, onEnded;
};

}  // namespace

TEST_F(TouchTest, FrontMostNodeFirstBetweenTheFixedPriorities) {
  Node* back = child(scene);
  Node* backChild = child(back, 1);
  // It has the same z as back but arrives later, so it is drawn over back and over back's ordinary
  // children, and is asked before them.
  Node* front = child(scene);
  Node* frontUnder = child(front, -1);  // drawn below its parent
  Node* high = child(scene, 5);
  Node* raised = child(back);
  // Global z takes the node out of its parent's place in the order: back is near the bottom, yet
  // this child is the first node asked.
  raised->setGlobalZOrder(10);
  Node* sunk = child(high);
  // The parent has the highest local z of the scene's children, but the negative global z still
  // puts this node beneath the scene itself, so it is asked after the scene's own listener.
  sunk->setGlobalZOrder(-1);
  // Registration order deliberately unlike the drawing order.
  fixed(3, "fixed+3");
  onNode(back, "back");
  onNode(sunk, "sunk");
  onNode(high, "high");
  fixed(1, "fixed+1");
  onNode(frontUnder, "frontUnder");
  onNode(front, "front");
  fixed(-1, "fixed-1");
  onNode(backChild, "backChild");
  onNode(raised, "raised");
  fixed(-5, "fixed-5");
  onNode(scene, "scene");
  // Drawing order: scene, back, raised, backChild, frontUnder, front, high, sunk;
  // then global z moves sunk to the very back and raised to the very front.
  EXPECT_EQ(began(), (Log{"fixed-5.began", "fixed-1.began", "raised.began", "high.began", "front.began",
                          "frontUnder.began", "backChild.began", "back.began", "scene.began", "sunk.began",
                          "fixed+1.began", "fixed+3.began"}));
  // began() leaves the touch open, so it is closed here.
  ed().touchEnded({10, 10});
}

TEST_F(TouchTest, FixedPrioritiesLowFirstThenByRegistration) {
  fixed(2, "a");
  fixed(1, "b");
  fixed(0, "c");  // zero belongs to the scene graph: it counts as 1
  fixed(1, "d");
  fixed(-2, "e");
  fixed(-3, "f");
  onNode(scene, "scene");
  // The negative priorities -3 and -2 come first, then the scene's node. Next are b, c and d,
  // which all count as 1 and keep their order of registration, and a with 2 is last.
  EXPECT_EQ(began(), (Log{"f.began", "e.began", "scene.began", "b.began", "c.began", "d.began", "a.began"}));
  ed().touchEnded({10, 10});
}

TEST_F(TouchTest, SwallowingAndClaims) {
  // The claimed field is what touchBegan should return: true as soon as one of the two listeners
  // claims, whichever it is.
  struct Case {
    const char* name;
    bool frontClaims, frontSwallows, backClaims;
    Log expected;
    bool claimed;
  };
  const Case cases[] = {
      {"front claims and swallows", true, true, true, {"front.began", "front.moved", "front.ended"}, true},
      {"front declines: swallowing does not apply",
       false,
       true,
       true,
       {"front.began", "back.began", "back.moved", "back.ended"},
       true},
      {"both claim",
       true,
       false,
       true,
       {"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"},
       true},
      {"only the claimer hears the rest",
       true,
       false,
       false,
       {"front.began", "back.began", "front.moved", "front.ended"},
       true},
      {"nobody claims", false, false, false, {"front.began", "back.began"}, false},
  };
  // Both nodes have z 0, so front is asked first because it was added later, even though its
  // listener is also the second to be registered.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* back = child(scene);
    Node* front = child(scene);
    onNode(back, "back", c.backClaims);
    onNode(front, "front", c.frontClaims, c.frontSwallows);
    bool claimed = false;
    EXPECT_EQ(tap(&claimed), c.expected);
    EXPECT_EQ(claimed, c.claimed);
    // This holds for the case without a claim too: after touchEnded no touch is left active,
    // whatever the answers were.
    EXPECT_FALSE(ed().touchActive());
    // The next case reuses the names front and back, so leftover listeners would add entries to
    // its log.
    ed().removeAllEventListeners();
    scene->removeAllChildren();
  }
}

// The front listener declines in began, so the cancel passes it by. The order among the claimers
// is the same as for began: the scene's node first, then the fixed priority 5.
TEST_F(TouchTest, CancelGoesToClaimersOnly) {
  onNode(child(scene), "back", true);
  onNode(child(scene), "front", false);
  auto* plain = fixed(5, "plain");
  plain->onTouchCancelled = nullptr;  // falls back to ended
  log.clear();
  EXPECT_TRUE(ed().touchBegan({1, 1}));
  EXPECT_TRUE(ed().touchActive());
  ed().touchCancelled();
  EXPECT_EQ(log, (Log{"front.began", "back.began", "plain.began", "back.cancelled", "plain.ended"}));
  EXPECT_FALSE(ed().touchActive());
  // With the touch cancelled, a late move and end have no claimers left to go to, so the log has
  // to stay empty.
  log.clear();
  ed().touchMoved({2, 2});
  ed().touchEnded({2, 2});
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, TouchCarriesItsLocations) {
  auto* l = EventListenerTouchOneByOne::create();
  // The handlers append here in a fixed pattern: one entry from began, two from moved and two from
  // ended, which gives the five values compared at the end.
  std::vector<pv::Vec2> seen;
  l->onTouchBegan = [&](pv::Touch* t, pv::Event*) {
    seen.push_back(t->getLocation());
    return true;
  };
  l->onTouchMoved = [&](pv::Touch* t, pv::Event*) {
    seen.push_back(t->getDelta());
    seen.push_back(t->getStartLocation());
  };
  l->onTouchEnded = [&](pv::Touch* t, pv::Event*) {
    seen.push_back(t->getLocation());
    seen.push_back(t->getPreviousLocation());
  };
  ed().addEventListenerWithSceneGraphPriority(l, scene);
  ed().touchBegan({100, 200});
  ed().touchMoved({110, 195});
  ed().touchEnded({130, 190});
  // The delta is the step from (100, 200) to (110, 195), which is (10, -5). At the end the
  // previous location is that of the last move, (110, 195), while the start location is still
  // where the touch began.
  EXPECT_EQ(seen, (std::vector<pv::Vec2>{{100, 200}, {10, -5}, {100, 200}, {130, 190}, {110, 195}}));
}

TEST_F(TouchTest, ListenersChangedWhileDispatching) {
  // The first log is from a tap with the hooks in place, the second from a tap without them. The
  // second therefore shows what the change left behind once the dispatch was over.
  struct Case {
    const char* name;
    // The listeners are made afresh for each case, so the table holds functions that receive them
    // instead of pointers. The fixture is passed in because these lambdas capture nothing.
    std::function<void(TouchTest&, EventListenerTouchOneByOne* front, EventListenerTouchOneByOne* back)> arrange;
    Log first, second;
    size_t listenersAfter;
  };
  const Case cases[] = {
      {"added in began: waits for the next touch",
       [](TouchTest& t, auto*, auto*) { t.onBegan["front"] = [&t] { t.fixed(-10, "late"); }; },
       {"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"},
       {"late.began", "front.began", "back.began", "late.moved", "front.moved", "back.moved", "late.ended",
        "front.ended", "back.ended"},
       3},
      {"a later listener removed in began is not asked",
       [](TouchTest& t, auto*, auto* back) {
         // Front is asked first, so back is still waiting for its turn when it is removed.
         t.onBegan["front"] = [&t, back] { t.ed().removeEventListener(back); };
       },
       {"front.began", "front.moved", "front.ended"},
       {"front.began", "front.moved", "front.ended"},
       1},
      {"a listener that removes itself in began loses the touch",
       [](TouchTest& t, auto* front, auto*) {
         // The probe still returns true after this hook, but the removal outweighs the claim, so
         // front hears neither moved nor ended.
         t.onBegan["front"] = [&t, front] { t.ed().removeEventListener(front); };
       },
       {"front.began", "back.began", "back.moved", "back.ended"},
       {"back.began", "back.moved", "back.ended"},
       1},
      {"remove all in began",
       [](TouchTest& t, auto*, auto*) { t.onBegan["front"] = [&t] { t.ed().removeAllEventListeners(); }; },
       {"front.began"},
       {},
       0},
      {"remove all in moved",
       [](TouchTest& t, auto*, auto*) { t.onMoved["front"] = [&t] { t.ed().removeAllEventListeners(); }; },
       {"front.began", "back.began", "front.moved"},
       {},
       0},
      {"remove both in ended",
       [](TouchTest& t, auto* front, auto* back) {
         // Front is told of the end first and removes both, so back, although it claimed the
         // touch, does not hear ended.
         t.onEnded["front"] = [&t, front, back] {
           t.ed().removeEventListener(front);
           t.ed().removeEventListener(back);
         };
       },
       {"front.began", "back.began", "front.moved", "back.moved", "front.ended"},
       {},
       0},
      {"removed in began and added back in ended: asked once next time",
       [](TouchTest& t, auto*, auto* back) {
         // The raw pointer has to stay good until the hook in ended uses it again. No step() runs
         // between the two, so the pool is not drained in the meantime.
         t.onBegan["front"] = [&t, back] { t.ed().removeEventListener(back); };
         // Back returns with a fixed priority of 1 instead of its node's place, so it is still
         // asked after front on the second tap.
         t.onEnded["front"] = [&t, back] { t.ed().addEventListenerWithFixedPriority(back, 1); };
       },
       {"front.began", "front.moved", "front.ended"},
       {"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* back = onNode(child(scene), "back");
    auto* front = onNode(child(scene), "front");
    c.arrange(*this, front, back);
    EXPECT_EQ(tap(), c.first);
    // A hook left in place would act again on the second tap. In the first case it would register
    // another "late" listener and make the count 4 instead of 3.
    onBegan.clear();
    onMoved.clear();
    onEnded.clear();
    EXPECT_EQ(tap(), c.second);
    EXPECT_EQ(ed().listenerCount(), c.listenersAfter);
    ed().removeAllEventListeners();
    scene->removeAllChildren();
    step();  // drain: listeners dropped here must be freed, not reused
  }
}

TEST_F(TouchTest, ListenersOfRemovedNodes) {
  Node* parent = child(scene);
  Node* kid = child(parent);
  Node* detached = child(scene);
  onNode(parent, "parent");
  onNode(kid, "kid");
  onNode(detached, "detached");
  EXPECT_EQ(ed().listenerCount(), 3u);

  // Without clean-up the listener stays but a node that is not running is not asked.
  pv::RefPtr<Node> keep(detached);
  // The RefPtr above keeps the node alive without a parent. If it were freed, its listener would
  // go with it and the count would drop.
  detached->removeFromParentAndCleanup(false);
  EXPECT_EQ(ed().listenerCount(), 3u);
  EXPECT_EQ(began(), (Log{"kid.began", "parent.began"}));
  ed().touchEnded({10, 10});
  // Running again is enough for the old listener to be asked; it is not registered a second time.
  // The node is now the latest child, so it is in front of parent and kid.
  scene->addChild(detached);
  EXPECT_EQ(began(), (Log{"detached.began", "kid.began", "parent.began"}));
  ed().touchEnded({10, 10});

  // With clean-up the whole subtree's listeners are gone.
  parent->removeFromParent();
  // The one left belongs to detached. Removing parent took kid's listener as well, although kid
  // itself was not removed from its own parent.
  EXPECT_EQ(ed().listenerCount(), 1u);
  EXPECT_EQ(tap(), (Log{"detached.began", "detached.moved", "detached.ended"}));
}

TEST_F(TouchTest, AClaimerWhoseNodeIsRemovedMidTouchHearsNoMore) {
  Node* n = child(scene);
  pv::WeakRef<Node> weak(n);
  onNode(n, "n");
  onNode(scene, "scene");
  log.clear();
  EXPECT_TRUE(ed().touchBegan({5, 5}));
  // Both listeners have claimed the touch at this point. The removal and the step after it free
  // the node while the touch is still open, so the dispatcher must not reach it through its list
  // of claimers.
  n->removeFromParent();
  step();
  EXPECT_FALSE(weak.alive());
  ed().touchMoved({6, 6});
  ed().touchEnded({6, 6});
  EXPECT_EQ(log, (Log{"n.began", "scene.began", "scene.moved", "scene.ended"}));
}

TEST_F(TouchTest, AListenerOfAFreedNodeIsDropped) {
  // Nodes that never reach the scene, or leave it without clean-up, still take their listeners along.
  onNode(Node::create(), "never added");
  Node* left = child(scene);
  onNode(left, "left");
  left->removeFromParentAndCleanup(false);
  // Neither node is running, but both still exist until the pool is drained, and so do their
  // listeners.
  EXPECT_EQ(ed().listenerCount(), 2u);
  step();  // the pool frees both nodes
  EXPECT_EQ(ed().listenerCount(), 0u);
  // New nodes may take the old addresses; no listener may follow them there.
  for (int i = 0; i < 8; ++i) child(scene);
  // None of the new nodes has a listener, so an entry here would mean that an old registration had
  // been matched to a new node by its address.
  EXPECT_TRUE(began().empty());
  ed().touchEnded({10, 10});
}

TEST_F(TouchTest, DisabledListenersAreSkipped) {
  auto* l = onNode(scene, "scene");
  l->setEnabled(false);
  // It starts as the opposite of the expected answer, so the check fails if tap() does not write
  // the result.
  bool claimed = true;
  EXPECT_TRUE(tap(&claimed).empty());
  EXPECT_FALSE(claimed);
  l->setEnabled(true);
  // The three entries are began, moved and ended.
  EXPECT_EQ(tap(&claimed).size(), 3u);
  EXPECT_TRUE(claimed);
}

TEST_F(TouchTest, BackKeyAndAcceleration) {
  Log keys;
  auto* onScene = pv::EventListenerKeyboard::create();
  onScene->onKeyPressed = [&](pv::KeyCode k, pv::Event*) {
    keys.push_back(k == pv::KeyCode::Back ? "scene pressed back" : "scene pressed other");
  };
  onScene->onKeyReleased = [&](pv::KeyCode k, pv::Event*) {
    keys.push_back(k == pv::KeyCode::Back ? "scene released back" : "scene released other");
  };
  ed().addEventListenerWithSceneGraphPriority(onScene, scene);
  auto* once = pv::EventListenerKeyboard::create();
  // It removes itself during the pressed phase, so it does not hear the released phase of the same
  // key, nor the second key.
  once->onKeyPressed = [&](pv::KeyCode, pv::Event*) {
    keys.push_back("once pressed");
    ed().removeEventListener(once);
  };
  once->onKeyReleased = [&](pv::KeyCode, pv::Event*) { keys.push_back("once released"); };
  ed().addEventListenerWithFixedPriority(once, -1);
  // One call to keyReleased delivers both phases, pressed and then released, which is why the log
  // holds a pressed entry for each key although no press is sent.
  ed().keyReleased(pv::KeyCode::Back);
  ed().keyReleased(pv::KeyCode::Other);
  EXPECT_EQ(keys, (Log{"once pressed", "scene pressed back", "scene released back", "scene pressed other",
                       "scene released other"}));

  std::vector<double> got;
  ed().addEventListenerWithSceneGraphPriority(pv::EventListenerAcceleration::create([&](pv::Acceleration* a, pv::Event*) {
                                                got = {a->x, a->y, a->z};
                                              }),
                                              scene);
  // The handler keeps the first three values and ignores the fourth.
  ed().acceleration({0.5, -0.25, 1, 0});
  EXPECT_EQ(got, (std::vector<double>{0.5, -0.25, 1}));
  // Key listeners do not hear touches.
  EXPECT_FALSE(ed().touchBegan({1, 1}));
}

// A modal's key listener stops the key: listeners after it hear neither phase.
TEST_F(TouchTest, StoppedKeyGoesNoFurther) {
  Log keys;
  auto* onScene = pv::EventListenerKeyboard::create();
  onScene->onKeyPressed = [&](pv::KeyCode, pv::Event*) { keys.push_back("scene pressed"); };
  onScene->onKeyReleased = [&](pv::KeyCode, pv::Event*) { keys.push_back("scene released"); };
  ed().addEventListenerWithSceneGraphPriority(onScene, scene);
  auto* modal = pv::EventListenerKeyboard::create();
  // It logs nothing, so the first key leaves "modal released" as its single entry.
  modal->onKeyPressed = [&](pv::KeyCode, pv::Event* e) { e->stopPropagation(); };
  modal->onKeyReleased = [&](pv::KeyCode, pv::Event* e) {
    keys.push_back("modal released");
    e->stopPropagation();
  };
  // The very low priority puts it ahead of the scene's listener, and a listener can stop a key
  // only for those that come after it.
  ed().addEventListenerWithFixedPriority(modal, -1000);
  ed().keyReleased(pv::KeyCode::Back);
  // The second key reaches the scene in both phases, so the stop applied to the first key alone.
  ed().removeEventListener(modal);
  ed().keyReleased(pv::KeyCode::Back);
  EXPECT_EQ(keys, (Log{"modal released", "scene pressed", "scene released"}));
}
