#include "frame/animations.h"

#include "keys/keys.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/trace.h"
#include "engine/store/kv_store.h"

namespace {
pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }

pv::Sequence* thereAndBack(float x, float y, float d) {
  return pv::Sequence::create({pv::MoveBy::create(d, {x, y}), pv::MoveBy::create(d, {-x, -y})});
}
}  // namespace

Animations::Animations() { kv().setBoolForKey(keys::touchState, true); }

void Animations::enableSceneTouch() { kv().setBoolForKey(keys::touchState, true); }
void Animations::disableSceneTouch() { kv().setBoolForKey(keys::touchState, false); }
bool Animations::isSceneTouchEnable() { return kv().getBoolForKey(keys::touchState, true); }

// A node a scene file lacks was reported when it was looked up; the loops skip it.
pv::Action* Animations::shakeNode(pv::Node* node, float x, float y, float duration) {
  if (!node) return nullptr;
  return node->runAction(pv::RepeatForever::create(thereAndBack(x, y, duration)));
}

void Animations::shakeNodeEase(pv::Node* node, float x, float y, float duration) {
  if (!node) return;
  node->runAction(pv::RepeatForever::create(pv::EaseExponentialInOut::create(thereAndBack(x, y, duration))));
}

void Animations::shakeNodeRandom(pv::Node* node, float x, float y, float duration) {
  // The name is historical: the pause is fixed, nothing random happens.
  if (!node) return;
  node->runAction(pv::RepeatForever::create(pv::Sequence::create(
      {pv::MoveBy::create(duration, {x, y}), pv::MoveBy::create(duration, {-x, -y}), pv::DelayTime::create(3.0)})));
}

void Animations::scaleUpDown(pv::Node* node, float time, float scaleA, float scaleB) {
  if (!node) return;
  auto* pulse = pv::Sequence::create({pv::DelayTime::create(time), pv::ScaleTo::create(time, scaleA),
                                      pv::DelayTime::create(time), pv::ScaleTo::create(time, scaleB)});
  node->runAction(pv::RepeatForever::create(pv::EaseBounceInOut::create(pulse)));
}

void Animations::changeTexture(pv::Sprite* sprite, const std::string& fileName) {
  if (!sprite) return;
  pv::TraceEvent("texture").str("node", sprite->getName()).str("file", fileName).emit();
  sprite->setTexture(fileName);
}

pv::Rect Animations::getChildRect(pv::Node* parent, pv::Node* child) {
  pv::Rect box = child->getBoundingBox();
  return {parent->getNodeToParentTransform().apply(box.origin), box.size};
}

int Animations::getQuardent(pv::Vec2 a, pv::Vec2 b) {
  if (a.x < b.x && a.y < b.y) return 1;
  if (a.x > b.x && a.y < b.y) return 2;
  if (a.x > b.x && a.y > b.y) return 3;
  if (a.x < b.x && a.y > b.y) return 4;
  return 0;
}

void Animations::iMover(float range, pv::Node* node, pv::Vec2 base, pv::Vec2 target) {
  node->stopAllActions();
  pv::Vec2 w = node->convertToWorldSpace(node->getPosition());
  pv::log("eye position  = %f,%f", static_cast<double>(w.x), static_cast<double>(w.y));
  int q = getQuardent(w, target);
  // One offset per axis, towards the target and scaled by how far the target
  // is across the rest of the design area. On the lines through w (q = 0) the
  // same formula holds: the offset on the shared axis is zero, so the pupil
  // slides along the other axis only and sits at `base` when the target is w
  // itself. It never jumps to w, which is a world point, not a position.
  auto axis = [range](float to, float from, float extent) {
    float room = extent - from;
    return room == 0 ? 0.0f : range * (to - from) / room;
  };
  pv::Vec2 moved = base + pv::Vec2{axis(target.x, w.x, pv::kDesignWidth), axis(target.y, w.y, pv::kDesignHeight)};
  node->setPosition(moved);
  pv::log("%d", q);
}

void Animations::runScene(pv::Scene* scene) { pv::Director::instance().replaceScene(scene, 0.5); }

void Animations::runWithInterScene(pv::Scene* scene) { pv::Director::instance().replaceScene(scene, 0.5); }
