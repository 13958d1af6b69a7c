// Small behaviours every scene layer shares: endless shake and pulse loops,
// swapping a sprite's picture, the hit rectangle of a nested node, the eye
// movement of the menu, the scene switch and the global touch gate.
#pragma once
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/sprite.h"

namespace pv {
class Node;
class Scene;
class Sprite;
}  // namespace pv

class Animations : public pv::Layer {
 public:
  // Re-opens the touch gate: every new scene layer starts touchable.
  Animations();

  // The touch gate, kept in the store so it survives a scene switch.
  void enableSceneTouch();
  void disableSceneTouch();
  bool isSceneTouchEnable();

  // Endless loops; the node's position at the call is the rest point.
  // The bob it runs, or null without a node.
  static pv::Action* shakeNode(pv::Node* node, float x, float y, float duration);
  static void shakeNodeEase(pv::Node* node, float x, float y, float duration);
  static void shakeNodeRandom(pv::Node* node, float x, float y, float duration);
  static void scaleUpDown(pv::Node* node, float time, float scaleA, float scaleB);

  // The sprite takes the picture `fileName` and its full size.
  static void changeTexture(pv::Sprite* sprite, const std::string& fileName);
  // The child's bounding box with its origin carried into the parent's parent
  // space; the size stays unscaled.
  pv::Rect getChildRect(pv::Node* parent, pv::Node* child);
  // 1-4: the quarter around `a` that `b` lies in; 0 on a shared x or y.
  int getQuardent(pv::Vec2 a, pv::Vec2 b);
  // Moves a pupil from `base` towards `target` by at most about `range`.
  void iMover(float range, pv::Node* node, pv::Vec2 base, pv::Vec2 target);

  // The scene switch: a 0.5 s fade through black.
  void runScene(pv::Scene* scene);
  void runWithInterScene(pv::Scene* scene);
};
