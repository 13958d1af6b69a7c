// The level frame's look-ups: nodes, timelines, spots and homes, and the hit and drop tests.
#include <algorithm>
#include <cmath>

#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_reader.h"
#include "frame/level_frame.h"

// ------------------------------------------------------------------ looking up and testing

pv::Node* LevelFrame::node(const std::string& path) {
  if (!artDeclares(art_.nodes, path)) checkDeclared("node", settings_.sceneFile, path);
  pv::Node* n = pv::findChild(sceneRoot, path);
  if (n) homes_.homes.try_emplace(n, n->getPosition());
  return n;
}

pv::Timeline* LevelFrame::runTimeline(const std::string& file, pv::Node* target, bool paused) {
  // The level keeps it as long as the level lives: its field and its steps outlive
  // the node's actions (a missing node, a node whose actions are stopped).
  auto* tl = static_cast<pv::Timeline*>(keep(pv::SceneReader::createTimeline(file)));
  if (!target) return tl;  // nothing to run it on; its steps still find it
  target->runAction(tl);
  if (paused) tl->gotoFrameAndPause(0);
  return tl;
}

void LevelFrame::checkDeclared(const char* kind, const std::string& file, const std::string& name) const {
  if (std::string(kind) != "node" && std::string(kind) != "spot") {
    auto it = std::find_if(art_.timelines.begin(), art_.timelines.end(),
                           [&](const TimelineArt& t) { return t.file == file; });
    const bool known = it != art_.timelines.end() &&
                       artDeclares(std::string(kind) == "frame" ? it->marks : it->animations, name);
    if (known) return;
  }
  // The art list is the contract the pack is checked against: a name outside it is a fault of the level.
  pv::traceMissing(kind, file + ": " + name + " (not in level " + std::to_string(levelNumber()) + "'s art list)");
}

pv::Rect hitBox(pv::Node* node) {
  const pv::Size size = node->getContentSize();
  if (size.width <= 0 || size.height <= 0) return {0, 0, size.width, size.height};
  // Design px per unit of the node's own space, along each of its axes.
  const pv::AffineTransform t = node->getNodeToWorldTransform();
  const float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
  const float w = sx > 0 ? std::max(size.width, kFinger / sx) : size.width;
  const float h = sy > 0 ? std::max(size.height, kFinger / sy) : size.height;
  return {(size.width - w) / 2, (size.height - h) / 2, w, h};
}

pv::Rect worldHitBox(pv::Node* node) { return node->getNodeToWorldTransform().apply(hitBox(node)); }

bool hits(pv::Node* node, pv::Vec2 world) {
  return node && hitBox(node).containsPoint(node->convertToNodeSpace(world));
}

pv::Rect worldBox(pv::Node* node) {
  pv::Size size = node->getContentSize();
  return node->getNodeToWorldTransform().apply(pv::Rect(0, 0, size.width, size.height));
}

bool meets(pv::Node* a, pv::Node* b) { return a && b && worldBox(a).intersectsRect(worldHitBox(b)); }

pv::Vec2 LevelFrame::spot(const std::string& path, const std::string& name) {
  const std::string named = path + ":" + name;
  if (!artDeclares(art_.spots, named)) checkDeclared("spot", settings_.sceneFile, named);
  pv::Node* n = path.empty() ? sceneRoot : pv::findChild(sceneRoot, path);
  if (!n) return {};
  if (const pv::Vec2* at = n->getSpot(name)) return *at;
  pv::traceMissing("spot", std::string(settings_.sceneFile) + ": " + named);
  return {};
}


pv::Vec2 LevelFrame::home(pv::Node* node) const {
  return homes_.home(node);
}

void follow(pv::Node* item, pv::Vec2 world) {
  if (!item) return;
  pv::Node* parent = item->getParent();
  item->setPosition(parent ? parent->convertToNodeSpace(world) : world);
}
