/*
 * Turns touches into call-backs for menus and buttons, and draws a sprite filled up to a
 * percentage. Menu and Button each register a touch listener on entering the scene and drop it on
 * leaving; the began handler decides whether a touch is claimed, and the later handlers work on
 * the state it left. A Menu tracks one item at a time and activates it on release, while a Button
 * reports the phases to its own listener. MenuItemImage keeps up to three child sprites and shows
 * at most one, chosen from its state.
 */
#include "engine/core/widgets.h"

#include <algorithm>

#include "engine/core/renderer.h"

namespace pv {

void MenuItem::activate() {
  if (enabled_ && callback_) {
    RefPtr<MenuItem> keep(this);  // the call-back may remove us
    callback_(this);
  }
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback cb) {
  auto* item = pv::create<MenuItemImage>();
  item->setNormalImage(Sprite::create(normal));
  if (!selected.empty()) item->setSelectedImage(Sprite::create(selected));
  item->setCallback(std::move(cb));
  return item;
}

void MenuItemImage::replace(Sprite*& slot, Sprite* s, int z) {
  // Setting the same sprite again must stop here: removing it from the children first could free
  // it before it is added back.
  if (slot == s) return;
  if (slot) removeChild(slot, true);
  slot = s;
  if (s) {
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    addChild(s, z);
  }
}

void MenuItemImage::setNormalImage(Sprite* s) {
  replace(normal_, s, 0);
  // Only the normal face sets the item's size, and with it the touch area. Clearing the face with
  // null leaves the old size in place.
  if (s) setContentSize(s->getContentSize());
  updateFaces();
}
void MenuItemImage::setSelectedImage(Sprite* s) {
  replace(selected_img_, s, 0);
  updateFaces();
}
void MenuItemImage::setDisabledImage(Sprite* s) {
  replace(disabled_, s, 0);
  updateFaces();
}
void MenuItemImage::selected() {
  MenuItem::selected();
  updateFaces();
}
void MenuItemImage::unselected() {
  MenuItem::unselected();
  updateFaces();
}
void MenuItemImage::setEnabled(bool e) {
  MenuItem::setEnabled(e);
  updateFaces();
}

// The disabled face wins over the pressed one. A disabled item without a disabled face falls
// through to the other two, and if the chosen slot is empty all faces are hidden.
void MenuItemImage::updateFaces() {
  Sprite* show = normal_;
  if (!enabled_ && disabled_) show = disabled_;
  else if (selected_ && selected_img_) show = selected_img_;
  for (Sprite* s : {normal_, selected_img_, disabled_})
    if (s) s->setVisible(s == show);
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  auto* m = create();
  for (auto* i : items) m->addItem(i);
  return m;
}

Menu::Menu() = default;

// Whether a world point lands on a node's content. A node scaled to nothing
// (a pop-in starting from 0) has no inverse and covers no point.
static bool covers(const Node* n, Vec2 world) {
  // The world point is taken back into the node's own space, so the test also holds for rotated or
  // scaled nodes.
  AffineTransform t = n->getNodeToWorldTransform();
  if (t.a * t.d - t.b * t.c == 0) return false;
  Size s = n->getContentSize();
  return Rect{0, 0, s.width, s.height}.containsPoint(t.inverse().apply(world));
}

MenuItem* Menu::itemAt(Vec2 world) const {
  const auto& kids = getChildren();
  // Walks the children backwards, so where items overlap the one later in the list gets the touch.
  // Hidden and disabled items are passed over and do not block those beneath.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    if (covers(item, world)) return item;
  }
  return nullptr;
}

static bool visibleChain(const Node* n) {
  for (; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

void Menu::onEnter() {
  Layer::onEnter();
  // Entering again without an exit keeps the listener already registered.
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->retain();  // ours until onExit: removeAllEventListeners may drop the dispatcher's
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t, Event*) {
    // isVisible() is asked of each ancestor too, so a menu inside a hidden parent claims no touch.
    if (!enabled_ || !visibleChain(this)) return false;
    selectedItem_ = itemAt(t->getLocation());
    if (!selectedItem_) return false;
    selectedItem_->selected();
    return true;
  };
  listener_->onTouchMoved = [this](Touch* t, Event*) {
    // Sliding off an item unselects it and sliding onto another selects that one, so the item
    // activated is the one under the finger at the last move, not the one first pressed.
    MenuItem* now = itemAt(t->getLocation());
    if (now == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = now;
    if (selectedItem_) selectedItem_->selected();
  };
  listener_->onTouchEnded = [this](Touch*, Event*) {
    if (!selectedItem_) return;
    MenuItem* item = selectedItem_;
    // The selection is cleared before the item runs its call-back, and activate() comes last,
    // because the call-back may take this menu out of the scene.
    selectedItem_ = nullptr;
    item->unselected();
    if (enabled_) item->activate();
  };
  listener_->onTouchCancelled = [this](Touch*, Event*) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
  };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
  if (listener_) {
    EventDispatcher::instance().removeEventListener(listener_);
    listener_->release();
  }
  listener_ = nullptr;
  selectedItem_ = nullptr;
  Layer::onExit();
}

Button* Button::create(const std::string& normal, const std::string& pressed) {
  auto* b = pv::create<Button>();
  b->setAnchorPoint({0.5f, 0.5f});
  b->normal_ = normal;
  b->pressed_ = pressed;
  b->setTexture(normal);
  return b;
}

// Either face keeps the button's size, so the touch area does not shift under the finger.
static void showFace(Button* b, const std::string& file) {
  Size keep = b->getContentSize();
  b->setTexture(file);
  b->setContentSize(keep);
}

bool Button::hit(Vec2 world) const { return covers(this, world); }

void Button::onEnter() {
  Sprite::onEnter();
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->retain();  // ours until onExit: removeAllEventListeners may drop the dispatcher's
  listener_->setSwallowTouches(true);
  auto report = [this](TouchEventType t) {
    if (listenerFn_) {
      // Holds the button through the call, since the listener may remove it.
      RefPtr<Button> keep(this);
      listenerFn_(this, t);
    }
  };
  listener_->onTouchBegan = [this, report](Touch* t, Event*) {
    if (!touchEnabled_ || !visibleChain(this) || !hit(t->getLocation())) return false;
    highlighted_ = true;
    if (!pressed_.empty()) showFace(this, pressed_);
    report(TouchEventType::Began);
    return true;
  };
  listener_->onTouchMoved = [this, report](Touch* t, Event*) {
    // Moves are reported outside the button as well; isHighlighted() tells the listener which side
    // the finger is on.
    highlighted_ = hit(t->getLocation());
    report(TouchEventType::Moved);
  };
  listener_->onTouchEnded = [this, report](Touch* t, Event*) {
    // The hit test decides between Ended and Canceled. The normal face is back before the report,
    // so the listener finds the button at rest.
    bool inside = hit(t->getLocation());
    highlighted_ = false;
    if (!pressed_.empty()) showFace(this, normal_);
    report(inside ? TouchEventType::Ended : TouchEventType::Canceled);
  };
  listener_->onTouchCancelled = [this, report](Touch*, Event*) {
    highlighted_ = false;
    if (!pressed_.empty()) showFace(this, normal_);
    report(TouchEventType::Canceled);
  };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Button::onExit() {
  if (listener_) {
    EventDispatcher::instance().removeEventListener(listener_);
    listener_->release();
  }
  listener_ = nullptr;
  Sprite::onExit();
}

ProgressTimer::ProgressTimer(Sprite* sprite) : sprite_(sprite) {
  setAnchorPoint({0.5f, 0.5f});
  if (sprite_) {
    // The sprite is not added as a child, so this reference is what keeps it alive. Its size is
    // copied once, here.
    sprite_->retain();
    setContentSize(sprite_->getContentSize());
  }
}

ProgressTimer::~ProgressTimer() {
  if (sprite_) sprite_->release();
}

void ProgressTimer::setPercentage(float p) { percent_ = std::clamp(p, 0.0f, 100.0f); }

// For a bar 200 wide with rate (1, 0), midpoint x 0 and 25 percent, w is 200 * 0.25 = 50 at x 0,
// and the height stays full. With midpoint x 1 the same bar starts at x 150 and grows leftwards. A
// radial timer shows everything above zero and nothing at zero.
Rect ProgressTimer::visibleRect() const {
  Size s = getContentSize();
  float f = percent_ / 100.0f;
  if (type_ == Type::Radial) return f > 0 ? Rect{0, 0, s.width, s.height} : Rect{};
  // Along each axis the rate says how much of the length grows; growth spreads from the midpoint.
  float w = s.width * (1 - rate_.x + rate_.x * f);
  float h = s.height * (1 - rate_.y + rate_.y * f);
  float x = (s.width - w) * midpoint_.x;
  float y = (s.height - h) * midpoint_.y;
  return {x, y, w, h};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
  if (!sprite_) return;
  Rect vis = visibleRect();
  if (vis.size.width <= 0 || vis.size.height <= 0) return;
  AffineTransform at = world * AffineTransform{1, 0, 0, 1, vis.origin.x, vis.origin.y};
  Texture* tex = sprite_->getTexture();
  // The two opacities multiply on a 0 to 255 scale: 128 and 128 give 64.
  unsigned op = opacity * sprite_->getOpacity() / 255;
  if (tex && tex->getSurface()) {
    Size full = getContentSize();
    const Rect& tr = sprite_->getTextureRect();
    // Scales from content units to picture units, as the two sizes may differ. With content 100
    // high, a picture part 50 high and the lowest 25 units showing, sy is 0.5 and the source
    // starts (100 - 25) * 0.5 = 37.5 rows down and is 12.5 high.
    float sx = full.width > 0 ? tr.size.width / full.width : 1, sy = full.height > 0 ? tr.size.height / full.height : 1;
    // Picture rows run top-down.
    Rect src{tr.origin.x + vis.origin.x * sx, tr.origin.y + (full.height - vis.getMaxY()) * sy, vis.size.width * sx,
             vis.size.height * sy};
    renderer.drawTexture(*tex, src, vis.size, at, static_cast<uint8_t>(op), sprite_->getColor());
  } else {
    std::string label = sprite_->getName().empty() ? sprite_->getFileName() : sprite_->getName();
    renderer.drawBox(label, vis.size, at, static_cast<uint8_t>(op), tex ? tex->getPlaceholderColor() : colorFromName(label));
  }
}

}  // namespace pv
