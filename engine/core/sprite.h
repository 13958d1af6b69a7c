// Sprite, layer and scene.
#pragma once
#include "engine/core/node.h"
#include "engine/core/texture.h"

namespace pv {

class Sprite : public Node {
 public:
  // A sprite of the picture `file`; with an unknown picture it keeps an empty
  // size and draws nothing, and a `missing` event is traced.
  static Sprite* create(const std::string& file);
  static Sprite* create() { return pv::create<Sprite>(); }
  Sprite() = default;

  // Takes the new picture and its full size.
  void setTexture(const std::string& file);
  void setTexture(Texture* tex);
  Texture* getTexture() const { return texture_.get(); }
  // The file name asked for, even when it could not be found.
  const std::string& getFileName() const { return file_; }
  void setTextureRect(const Rect& r);
  const Rect& getTextureRect() const { return rect_; }
  // A box drawn when there is no picture at all (asset-pack placeholders).
  void setPlaceholder(bool v) { placeholder_ = v; }
  bool isPlaceholder() const { return placeholder_ || !texture_ || texture_->isPlaceholder(); }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

 private:
  RefPtr<Texture> texture_;
  std::string file_;
  Rect rect_;
  bool placeholder_ = false;
};

// A full-screen node that places its bottom-left corner at its position.
class Layer : public Node {
 public:
  static Layer* create() { return pv::create<Layer>(); }
  Layer();
};

class PhysicsWorld;

class Scene : public Node {
 public:
  static Scene* create() { return pv::create<Scene>(); }
  Scene();
  ~Scene() override;
  // Scenes with a physics world; engine/scene provides the world.
  static Scene* createWithPhysics();
  PhysicsWorld* getPhysicsWorld() const { return physics_; }
  void setPhysicsWorld(PhysicsWorld* w);

 private:
  PhysicsWorld* physics_ = nullptr;  // retained
};

}  // namespace pv
