/*
 * Gives sprites their picture and size, and sets up layers and scenes to cover the visible area. A
 * sprite looks its file up in the texture cache and then draws either the decoded picture or a
 * labelled box. A scene owns one reference to its physics world.
 */
#include "engine/core/sprite.h"

#include "engine/core/director.h"
#include "engine/core/physics.h"
#include "engine/core/renderer.h"

namespace pv {

Sprite* Sprite::create(const std::string& file) {
  auto* s = pv::create<Sprite>();
  s->setAnchorPoint({0.5f, 0.5f});
  s->setTexture(file);
  return s;
}

void Sprite::setTexture(const std::string& file) {
  // Stored before the lookup, so the name survives a failed load and can label the box.
  file_ = file;
  Texture* tex = TextureCache::instance().addImage(file);
  if (tex) {
    setTexture(tex);
  } else {
    // The earlier rectangle and content size stay, so a sprite that had a picture now draws a box
    // of that size.
    texture_ = RefPtr<Texture>();
  }
}

void Sprite::setTexture(Texture* tex) {
  texture_ = RefPtr<Texture>(tex);
  if (!tex) return;
  if (file_.empty()) file_ = tex->getName();
  Size s = tex->getContentSize();
  rect_ = Rect{0, 0, s.width, s.height};
  setContentSize(s);
}

void Sprite::setTextureRect(const Rect& r) {
  rect_ = r;
  setContentSize(r.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
  // A texture made from a placeholder entry has no surface, so it falls through to the box.
  if (texture_ && !placeholder_ && texture_->getSurface()) {
    renderer.drawTexture(*texture_, rect_, getContentSize(), world, opacity, getColor());
    return;
  }
  if (getContentSize().width <= 0 || getContentSize().height <= 0) return;
  const std::string& fallback = !getName().empty() ? getName() : file_;
  // A labelled placeholder names what it shows, so a picture swapped at run time shows its new name.
  bool ownLabel = texture_ && !texture_->getPlaceholderLabel().empty();
  const std::string& label = ownLabel ? texture_->getPlaceholderLabel() : fallback;
  Color3B color = texture_ ? texture_->getPlaceholderColor() : colorFromName(fallback);
  renderer.drawBox(label, getContentSize(), world, opacity, color);
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  // The anchor does not affect placement here, but it still makes the layer scale and turn about
  // its centre.
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().getVisibleSize());
}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().getVisibleSize());
}

Scene::~Scene() {
  if (physics_) physics_->release();
}

Scene* Scene::createWithPhysics() {
  auto* s = create();
  auto* w = new PhysicsWorld();
  s->setPhysicsWorld(w);
  // Drops the reference from new, leaving the scene's as the only one.
  w->release();
  return s;
}

void Scene::setPhysicsWorld(PhysicsWorld* w) {
  // Retaining first keeps the world alive when the same one is set again.
  if (w) w->retain();
  if (physics_) physics_->release();
  physics_ = w;
}

}  // namespace pv
