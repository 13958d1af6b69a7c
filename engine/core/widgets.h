// Menus with image items, a touch-reporting button and a bar progress timer.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/sprite.h"

namespace pv {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;
  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool e) { enabled_ = e; }
  void setCallback(Callback cb) { callback_ = std::move(cb); }
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void activate();
  // Rectangle in the parent's space that takes touches.
  Rect rect() const { return getBoundingBox(); }

 protected:
  MenuItem() { setAnchorPoint({0.5f, 0.5f}); }
  Callback callback_;
  bool enabled_ = true, selected_ = false;
};

// A tappable picture: the normal face, and the pressed face while the finger is on it.
class MenuItemImage : public MenuItem {
 public:
  static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback cb = {});
  MenuItemImage() = default;
  void setNormalImage(Sprite* s);
  void setSelectedImage(Sprite* s);
  void setDisabledImage(Sprite* s);
  Sprite* getNormalImage() const { return normal_; }
  Sprite* getSelectedImage() const { return selected_img_; }
  void selected() override;
  void unselected() override;
  void setEnabled(bool e) override;

 private:
  void replace(Sprite*& slot, Sprite* s, int z);
  void updateFaces();
  Sprite* normal_ = nullptr;
  Sprite* selected_img_ = nullptr;
  Sprite* disabled_ = nullptr;
};

// Holds menu items and turns a tap on one into its call-back.
class Menu : public Layer {
 public:
  static Menu* create() { return pv::create<Menu>(); }
  static Menu* create(std::initializer_list<MenuItem*> items);
  Menu();
  void addItem(MenuItem* item) { addChild(item); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  void onEnter() override;
  void onExit() override;

 private:
  MenuItem* itemAt(Vec2 world) const;
  bool enabled_ = true;
  MenuItem* selectedItem_ = nullptr;
  EventListenerTouchOneByOne* listener_ = nullptr;
};

// A picture button that reports each touch phase to its listener.
class Button : public Sprite {
 public:
  enum class TouchEventType { Began, Moved, Ended, Canceled };
  static Button* create(const std::string& normal, const std::string& pressed = "");
  Button() = default;
  void addTouchEventListener(std::function<void(Ref*, TouchEventType)> fn) { listenerFn_ = std::move(fn); }
  void setTouchEnabled(bool e) { touchEnabled_ = e; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setEnabled(bool e) { touchEnabled_ = e; }
  bool isHighlighted() const { return highlighted_; }
  void onEnter() override;
  void onExit() override;

 private:
  bool hit(Vec2 world) const;
  std::string normal_, pressed_;
  std::function<void(Ref*, TouchEventType)> listenerFn_;
  bool touchEnabled_ = true, highlighted_ = false;
  EventListenerTouchOneByOne* listener_ = nullptr;
};

// Shows a part of a sprite: a bar that grows from `midpoint` along `barChangeRate`.
class ProgressTimer : public Node {
 public:
  enum class Type { Radial, Bar };
  static ProgressTimer* create(Sprite* sprite) { return pv::create<ProgressTimer>(sprite); }
  explicit ProgressTimer(Sprite* sprite);
  ~ProgressTimer() override;
  void setType(Type t) { type_ = t; }
  Type getType() const { return type_; }
  void setMidpoint(Vec2 m) { midpoint_ = m; }
  Vec2 getMidpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 r) { rate_ = r; }
  Vec2 getBarChangeRate() const { return rate_; }
  // 0 to 100.
  void setPercentage(float p);
  float getPercentage() const { return percent_; }
  Sprite* getSprite() const { return sprite_; }
  // The part of the content rectangle that shows, in node space.
  Rect visibleRect() const;
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

 private:
  Sprite* sprite_;  // retained
  Type type_ = Type::Radial;
  Vec2 midpoint_{0.5f, 0.5f}, rate_{1, 1};
  float percent_ = 0;
};

}  // namespace pv
