// Menus with image items, the touch-reporting button and the bar progress timer.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/widgets.h"
#include "tests/core/core_fixture.h"

using namespace pvtest;
using pv::Button;
using pv::EventDispatcher;
using pv::Menu;
using pv::MenuItemImage;
using pv::Vec2;

namespace pv {
// Drives menus, buttons and progress bars with made-up touches and time steps, then checks
// callbacks, highlighting, faces and drawn areas. A touch runs from touchBegan, whose result says
// whether a listener claimed it, through moves to an end or a cancel. WidgetTest gives each test a
// running scene, and a widget must be added to it before it can be hit. GoogleTest finds PrintTo
// through the enum's namespace and uses it to name touch phases in failure messages.
void PrintTo(Button::TouchEventType t, std::ostream* os) {
  // Indexed by the enum's value, so the names must keep the enum's order, and a new phase needs a
  // name here or the lookup runs past the end.
  static const char* const kNames[] = {"Began", "Moved", "Ended", "Canceled"};
  *os << kNames[static_cast<int>(t)];
}
}  // namespace pv

namespace {

class WidgetTest : public AssetTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first because the scene is started on top of it.
    AssetTest::SetUp();
    scene = runScene();
  }
  EventDispatcher& ed() { return EventDispatcher::instance(); }
  // An 80x80 item centred at `pos` that counts its taps.
  MenuItemImage* item(Vec2 pos, int* taps) {
    // The callback keeps the bare pointer, so the counter has to outlive the item.
    auto* i = MenuItemImage::create("home.png", "box.png", [taps](pv::Ref*) { ++*taps; });
    i->setPosition(pos);
    return i;
  }
  // A plain pointer, set anew for each test. Once the scene has been replaced it is good for
  // comparing only.
  pv::Scene* scene = nullptr;
};

}  // namespace

TEST_F(WidgetTest, TappingAMenuItemRunsItsCallback) {
  pv::Ref* sender = nullptr;
  int taps = 0;
  auto* it = MenuItemImage::create("home.png", "box.png", [&](pv::Ref* s) {
    sender = s;
    ++taps;
  });
  it->setPosition(100, 100);
  scene->addChild(Menu::create({it}));
  // The size is that of the normal picture, 80 x 80, not of the 10 x 20 selected one.
  EXPECT_EQ(it->getContentSize(), (pv::Size{80, 80}));
  // Centred at (100, 100), the item covers 60 to 140 on both axes, so this point is one unit
  // inside on each.
  EXPECT_TRUE(ed().touchBegan({139, 61}));  // inside, near a corner
  EXPECT_TRUE(it->isSelected());
  EXPECT_TRUE(it->getSelectedImage()->isVisible());
  EXPECT_FALSE(it->getNormalImage()->isVisible());
  // Pressing only selects. The tap counts on release.
  EXPECT_EQ(taps, 0);
  ed().touchEnded({139, 61});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(sender, it);
  EXPECT_FALSE(it->isSelected());
  EXPECT_TRUE(it->getNormalImage()->isVisible());
  EXPECT_FALSE(it->getSelectedImage()->isVisible());
}

TEST_F(WidgetTest, MenuTapsThatDoNotCount) {
  struct Case {
    const char* name;
    // Called when the item is in the menu and the menu in the holder, so a case can change any of
    // the three.
    std::function<void(Menu*, MenuItemImage*, pv::Node* holder)> arrange;
    // Needs two points or more, since the first is always the press and the last the release.
    std::vector<Vec2> path;  // began, moves..., ended
    bool claimed;
    int taps;
  };
  auto none = [](Menu*, MenuItemImage*, pv::Node*) {};
  // The item's centre lands at ((100 + 200) * 2, (100 + 50) * 2) = (600, 300) and its sides grow
  // to 160, so it covers x 520..680 and y 220..380. The tap at (675, 225) hits only if both the
  // move and the scale are counted.
  auto movedAndScaled = [](Menu* m, MenuItemImage*, pv::Node* h) {
    m->setPosition(200, 50);
    h->setScale(2);
  };
  // The press decides who gets the touch and the release decides whether it counts. "outside"
  // starts one unit past the edge at 140 and stays lost though it ends on the item, while "dragged
  // off and back" still counts.
  const Case cases[] = {
      {"a plain tap", none, {{100, 100}, {100, 100}}, true, 1},
      {"outside", none, {{141, 100}, {100, 100}}, false, 0},
      {"dragged off", none, {{100, 100}, {200, 200}, {200, 200}}, true, 0},
      {"dragged off and back", none, {{100, 100}, {200, 200}, {110, 90}, {110, 90}}, true, 1},
      {"item disabled", [](Menu*, MenuItemImage* i, pv::Node*) { i->setEnabled(false); }, {{100, 100}, {100, 100}},
       false, 0},
      {"item hidden", [](Menu*, MenuItemImage* i, pv::Node*) { i->setVisible(false); }, {{100, 100}, {100, 100}},
       false, 0},
      {"menu disabled", [](Menu* m, MenuItemImage*, pv::Node*) { m->setEnabled(false); }, {{100, 100}, {100, 100}},
       false, 0},
      {"holder hidden", [](Menu*, MenuItemImage*, pv::Node* h) { h->setVisible(false); }, {{100, 100}, {100, 100}},
       false, 0},
      {"menu moved and holder scaled", movedAndScaled, {{675, 225}, {675, 225}}, true, 1},
      {"old place after the move", movedAndScaled, {{100, 100}, {100, 100}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int taps = 0;
    auto* holder = pv::Node::create();
    scene->addChild(holder);
    MenuItemImage* i = item({100, 100}, &taps);
    Menu* m = Menu::create({i});
    holder->addChild(m);
    c.arrange(m, i, holder);
    EXPECT_EQ(ed().touchBegan(c.path.front()), c.claimed);
    // Sends only the points between first and last, so a path of two has no moves. Adding to k
    // instead of subtracting from the unsigned size avoids a wrap below zero.
    for (size_t k = 1; k + 1 < c.path.size(); ++k) ed().touchMoved(c.path[k]);
    // Sent even when nobody claimed the press, which must do no harm.
    ed().touchEnded(c.path.back());
    EXPECT_EQ(taps, c.taps);
    EXPECT_FALSE(i->isSelected());
    // Takes this case's menu away, or it would lie under the touches of the next one.
    scene->removeAllChildren();
  }
}

TEST_F(WidgetTest, MenuCancelAndSwallow) {
  int taps = 0, behind = 0;
  auto* l = pv::EventListenerTouchOneByOne::create();
  // Returning false lets the listener count a touch without claiming it.
  l->onTouchBegan = [&](pv::Touch*, pv::Event*) {
    ++behind;
    return false;
  };
  // Tied to the scene itself, this listener ranks behind the menu, which is a child of the scene.
  ed().addEventListenerWithSceneGraphPriority(l, scene);
  MenuItemImage* i = item({100, 100}, &taps);
  scene->addChild(Menu::create({i}));
  ed().touchBegan({100, 100});
  ed().touchCancelled();
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(i->isSelected());
  EXPECT_EQ(behind, 0);  // the menu swallowed it
  ed().touchBegan({500, 500});
  ed().touchEnded({500, 500});
  EXPECT_EQ(behind, 1);  // a miss goes on to what is behind
}

TEST_F(WidgetTest, FrontMostItemTakesTheTap) {
  int back = 0, front = 0, raised = 0;
  // The items cover x 60..140 and 80..160, so x = 110 lies on both. At equal z order the later
  // child is in front.
  Menu* m = Menu::create({item({100, 100}, &back), item({120, 100}, &front)});
  scene->addChild(m);
  ed().touchBegan({110, 100});
  ed().touchEnded({110, 100});
  EXPECT_EQ(back, 0);
  EXPECT_EQ(front, 1);
  m->addChild(item({300, 300}, &raised), 1);
  // The first child is still the item at (100, 100), as the new one came last and with a higher z
  // order. With 2 it now lies above its neighbour, which has 0.
  m->getChildren().front()->setLocalZOrder(2);  // the back item comes forward
  ed().touchBegan({110, 100});
  ed().touchEnded({110, 100});
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 1);
}

TEST_F(WidgetTest, CallbackMayRemoveTheMenuOrReplaceTheScene) {
  Menu* m = nullptr;
  pv::WeakRef<Menu> weak;
  // m is captured by reference because the menu does not exist yet. It is set below, before any
  // touch can run the callback.
  auto* i = MenuItemImage::create("home.png", "", [&](pv::Ref*) { m->removeFromParent(); });
  i->setPosition(100, 100);
  m = Menu::create({i});
  weak = pv::WeakRef<Menu>(m);
  scene->addChild(m);
  ed().touchBegan({100, 100});
  ed().touchEnded({100, 100});
  // The menu is removed while its own touch is being handled, so it may live on until the step
  // after. Then it must be gone along with its listener.
  step();
  EXPECT_FALSE(weak.alive());
  EXPECT_EQ(ed().listenerCount(), 0u);

  auto* j = MenuItemImage::create("home.png", "", [&](pv::Ref*) { pv::Director::instance().replaceScene(pv::Scene::create()); });
  j->setPosition(100, 100);
  scene->addChild(Menu::create({j}));
  ed().touchBegan({100, 100});
  ed().touchEnded({100, 100});
  // Gives the director time to change scenes. The new scene is empty, so any listener left would
  // belong to the old menu.
  step(20);
  EXPECT_NE(pv::Director::instance().getRunningScene(), scene);
  EXPECT_EQ(ed().listenerCount(), 0u);
}

TEST_F(WidgetTest, ButtonReportsEachPhase) {
  using T = Button::TouchEventType;
  struct Case {
    const char* name;
    std::vector<Vec2> path;  // began, moves..., ended (or cancelled when empty)
    bool cancel;
    std::vector<T> reported;
  };
  // button.png is 120x60, centred at (480, 320): x 420..540, y 290..350.
  const Case cases[] = {
      {"tap", {{480, 320}, {480, 320}}, false, {T::Began, T::Ended}},
      {"tap at the edge", {{538, 292}, {538, 292}}, false, {T::Began, T::Ended}},
      {"slide and release inside", {{430, 300}, {470, 310}, {530, 340}}, false, {T::Began, T::Moved, T::Ended}},
      {"release outside", {{480, 320}, {700, 320}, {700, 320}}, false, {T::Began, T::Moved, T::Canceled}},
      {"cancelled", {{480, 320}}, true, {T::Began, T::Canceled}},
      {"outside", {{419, 320}, {480, 320}}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // home.png is 80 x 80, so around the same centre it covers only x 440..520. The releases at x
    // 538 and 530 count as inside only if the button keeps its normal 120 x 60 area while pressed.
    Button* b = Button::create("button.png", "home.png");  // pressed face of another size
    b->setPosition(480, 320);
    scene->addChild(b);
    std::vector<T> got;
    std::vector<bool> highlighted;
    b->addTouchEventListener([&](pv::Ref* sender, T t) {
      EXPECT_EQ(sender, b);
      got.push_back(t);
      // Read inside the callback: the highlight must already be up to date when a phase is
      // reported.
      highlighted.push_back(b->isHighlighted());
    });
    ed().touchBegan(c.path.front());
    for (size_t k = 1; k + 1 < c.path.size(); ++k) ed().touchMoved(c.path[k]);
    if (c.cancel)
      ed().touchCancelled();
    else
      ed().touchEnded(c.path.back());
    EXPECT_EQ(got, c.reported);
    // A press outside reports nothing, and front() on an empty vector is undefined.
    if (!got.empty()) {
      EXPECT_TRUE(highlighted.front());
      EXPECT_FALSE(highlighted.back());
    }
    EXPECT_EQ(b->getContentSize(), (pv::Size{120, 60}));
    EXPECT_EQ(b->getFileName(), "button.png");
    // The next case puts its button in the same place, so this one has to go first.
    b->removeFromParent();
  }
}

TEST_F(WidgetTest, ButtonWhileDownShowsThePressedFace) {
  Button* b = Button::create("button.png", "home.png");
  b->setPosition(480, 320);
  scene->addChild(b);
  ed().touchBegan({480, 320});
  EXPECT_TRUE(b->isHighlighted());
  ASSERT_NE(b->getTexture(), nullptr);
  EXPECT_EQ(b->getTexture()->getName(), "home.png");
  // Sliding off and on again follows the finger.
  ed().touchMoved({700, 320});
  EXPECT_FALSE(b->isHighlighted());
  ed().touchMoved({481, 320});
  EXPECT_TRUE(b->isHighlighted());
  ed().touchEnded({481, 320});
  EXPECT_EQ(b->getTexture()->getName(), "button.png");
}

TEST_F(WidgetTest, ButtonThatIsOffOrHiddenTakesNoTouch) {
  int reports = 0;
  Button* b = Button::create("button.png");
  b->setPosition(480, 320);
  b->addTouchEventListener([&](pv::Ref*, Button::TouchEventType) { ++reports; });
  scene->addChild(b);
  b->setTouchEnabled(false);
  EXPECT_FALSE(ed().touchBegan({480, 320}));
  b->setTouchEnabled(true);
  b->setVisible(false);
  EXPECT_FALSE(ed().touchBegan({480, 320}));
  b->setVisible(true);
  EXPECT_TRUE(ed().touchBegan({480, 320}));
  ed().touchEnded({480, 320});
  // Only the third press was claimed, and it gives two reports, Began and Ended.
  EXPECT_EQ(reports, 2);

  // A button may remove itself when it hears the release.
  pv::WeakRef<Button> weak(b);
  b->addTouchEventListener([&](pv::Ref*, Button::TouchEventType t) {
    // The button is taken out of the scene in the middle of its own callback, so it must stay
    // valid until the dispatcher is done with it. The weak reference is checked only after a step.
    if (t == Button::TouchEventType::Ended) b->removeFromParent();
  });
  ed().touchBegan({480, 320});
  ed().touchEnded({480, 320});
  step();
  EXPECT_FALSE(weak.alive());
}

TEST_F(WidgetTest, ProgressBarShowsItsShare) {
  struct Case {
    // Both are fractions per axis. A rate of 1 lets that side follow the percentage and 0 keeps it
    // full. The midpoint places what is left: at 25% from midpoint x = 1 the width is 50 and the
    // left edge is 1 * (200 - 50) = 150.
    Vec2 midpoint, rate;
    float percent;
    pv::Rect visible;
  };
  // bar.png is 200x40.
  const Case cases[] = {
      {{0, 0.5f}, {1, 0}, 0, {0, 0, 0, 40}},
      {{0, 0.5f}, {1, 0}, 50, {0, 0, 100, 40}},
      {{0, 0.5f}, {1, 0}, 100, {0, 0, 200, 40}},
      {{1, 0.5f}, {1, 0}, 25, {150, 0, 50, 40}},
      {{0.5f, 0}, {0, 1}, 50, {0, 0, 200, 20}},
      {{0.5f, 0.5f}, {1, 1}, 50, {50, 10, 100, 20}},
      {{0, 0.5f}, {1, 0}, 150, {0, 0, 200, 40}},  // clamped
      {{0, 0.5f}, {1, 0}, -5, {0, 0, 0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << "% from " << c.midpoint.x << "," << c.midpoint.y);
    auto* bar = pv::ProgressTimer::create(pv::Sprite::create("bar.png"));
    bar->setType(pv::ProgressTimer::Type::Bar);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    // The bar keeps its full size whatever it shows, so layout does not shift as it fills.
    EXPECT_EQ(bar->getContentSize(), (pv::Size{200, 40}));
    EXPECT_EQ(bar->visibleRect(), c.visible);
    EXPECT_GE(bar->getPercentage(), 0);
    EXPECT_LE(bar->getPercentage(), 100);
    RecordingRenderer r;
    bar->draw(r, pv::AffineTransform::identity(), 255);
    if (c.visible.size.width > 0 && c.visible.size.height > 0) {
      ASSERT_EQ(r.items.size(), 1u);
      EXPECT_EQ(r.items[0].label, "bar.png");
      // Drawn with the identity transform, so the offset of the item is just the corner of the
      // visible part.
      EXPECT_FLOAT_EQ(r.items[0].world.tx, c.visible.origin.x);
      EXPECT_FLOAT_EQ(r.items[0].world.ty, c.visible.origin.y);
    } else {
      EXPECT_TRUE(r.items.empty());
    }
  }

  auto* bar = pv::ProgressTimer::create(pv::Sprite::create("bar.png"));
  bar->setType(pv::ProgressTimer::Type::Bar);
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  scene->addChild(bar);
  bar->runAction(pv::ProgressTo::create(1, 100));
  // The action lasts one second and 15 steps bring it to 50%, so a step is 1/30 s. The halfway
  // checks allow for rounding from adding up the steps.
  step(15);
  EXPECT_NEAR(bar->getPercentage(), 50, 1e-3);
  EXPECT_NEAR(bar->visibleRect().size.width, 100, 1e-2);
  step(15);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

TEST_F(WidgetTest, ShrunkToNothingTakesNoTouch) {
  // Pop-in animations start from scale 0: nothing may be hit until it has a size.
  int reports = 0, taps = 0;
  Button* b = Button::create("button.png");
  b->setPosition(480, 320);
  b->setScale(0);
  b->addTouchEventListener([&](pv::Ref*, Button::TouchEventType) { ++reports; });
  scene->addChild(b);
  MenuItemImage* i = item({700, 500}, &taps);
  i->setScale(0);
  scene->addChild(Menu::create({i}));
  // A scale of 0 cannot be undone to find the point in the widget's own space. (50, 30) and (0, 0)
  // are tried because, taken as they are, they would fall in the button's 120 x 60 box. The other
  // two are the widgets' centres.
  for (Vec2 p : {Vec2{480, 320}, Vec2{50, 30}, Vec2{0, 0}, Vec2{700, 500}}) {
    EXPECT_FALSE(ed().touchBegan(p)) << p.x << "," << p.y;
    ed().touchEnded(p);
  }
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(taps, 0);
  b->runAction(pv::ScaleTo::create(0.1, 1));
  i->runAction(pv::ScaleTo::create(0.1, 1));
  // Three steps of 1/30 s are the whole 0.1 s, so both widgets are back at full scale.
  step(3);
  EXPECT_TRUE(ed().touchBegan({480, 320}));
  ed().touchEnded({480, 320});
  EXPECT_TRUE(ed().touchBegan({700, 500}));
  ed().touchEnded({700, 500});
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(taps, 1);
}

TEST_F(WidgetTest, WidgetsSurviveListenersBeingRemovedUnderThem) {
  int taps = 0;
  Menu* m = Menu::create({item({100, 100}, &taps)});
  scene->addChild(m);
  Button* b = Button::create("button.png");
  b->setPosition(480, 320);
  scene->addChild(b);
  // Drops the listeners while the menu and the button still exist, so both must cope with losing
  // them.
  ed().removeAllEventListeners();
  step();  // the pool lets go of whatever the dispatcher dropped
  EXPECT_FALSE(ed().touchBegan({100, 100}));
  ed().touchEnded({100, 100});
  // Leaving the scene afterwards makes the widgets clean up listeners that are already gone, which
  // must not touch freed memory.
  m->removeFromParent();
  b->removeFromParent();
  step();
  EXPECT_EQ(taps, 0);
}
