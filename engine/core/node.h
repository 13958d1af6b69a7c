// The scene graph node: transform, children, actions, lifecycle.
#pragma once
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace pv {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
 public:
  static Node* create() { return pv::create<Node>(); }
  Node();
  ~Node() override;

  // Identity.
  const std::string& getName() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  // Named points in this node's own space (the scene file's "spots"): where the art
  // puts something the game moves there. Setting a name again moves it.
  void setSpot(const std::string& name, Vec2 at);
  // Null when the node has no spot of that name.
  const Vec2* getSpot(const std::string& name) const;

  // Hierarchy. Children are kept ordered by local z-order, then by arrival.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup);
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  Scene* getScene() const;

  int getLocalZOrder() const { return localZ_; }
  void setLocalZOrder(int z);
  float getGlobalZOrder() const { return globalZ_; }
  void setGlobalZOrder(float z) { globalZ_ = z; }
  // Order of arrival among siblings; ties in z keep it.
  unsigned getOrderOfArrival() const { return arrival_; }

  // Geometry.
  const Vec2& getPosition() const { return position_; }
  void setPosition(Vec2 p) { position_ = p; dirty_ = true; }
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(x, position_.y); }
  void setPositionY(float y) { setPosition(position_.x, y); }
  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setAnchorPoint(Vec2 a) { anchor_ = a; dirty_ = true; }
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  const Size& getContentSize() const { return size_; }
  virtual void setContentSize(Size s) { size_ = s; dirty_ = true; }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; dirty_ = true; }
  void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; dirty_ = true; }
  void setScaleX(float s) { scaleX_ = s; dirty_ = true; }
  void setScaleY(float s) { scaleY_ = s; dirty_ = true; }
  // Degrees, clockwise on screen.
  float getRotation() const { return rotation_; }
  void setRotation(float deg) { rotation_ = deg; dirty_ = true; }
  // Layers and scenes place their bottom-left corner at the position.
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  void setIgnoreAnchorPointForPosition(bool v) { ignoreAnchor_ = v; dirty_ = true; }

  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }
  uint8_t getOpacity() const { return opacity_; }
  void setOpacity(uint8_t o) { opacity_ = o; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool v) { cascadeOpacity_ = v; }
  // Own opacity times the cascading parents'.
  uint8_t getDisplayedOpacity() const;
  const Color3B& getColor() const { return color_; }
  void setColor(Color3B c) { color_ = c; }

  // Transforms.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
  // Relative to the anchor point instead of the bottom-left corner.
  Vec2 convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
  Vec2 convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
  // Content rectangle carried into the parent's space.
  Rect getBoundingBox() const;

  // Actions. They run only while the node is in the running scene.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Lifecycle, in the order the director calls them.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops actions and listeners of this node and its subtree; called on removal with clean-up.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // Drawing: the node itself, in world space; children are drawn by the draw list.
  virtual void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity);

  // Children in local-z then arrival order (sorted lazily).
  void sortAllChildren();

 private:
  friend class ActionManager;
  void insertChild(Node* child, int z);

  std::string name_;
  int tag_ = -1;
  std::vector<std::pair<std::string, Vec2>> spots_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;  // retained
  bool childrenDirty_ = false;
  int localZ_ = 0;
  float globalZ_ = 0;
  unsigned arrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  bool cascadeOpacity_ = true;
  Color3B color_;
  bool running_ = false;
  bool transitionFinished_ = false;
  mutable bool dirty_ = true;
  mutable AffineTransform toParent_;

  // Actions attached to this node, owned by the action manager's bookkeeping.
  std::vector<Action*> actions_;
  bool inActionList_ = false;
};

}  // namespace pv
