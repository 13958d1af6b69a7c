// What nodes need from a renderer; engine/render implements it with SDL.
#pragma once
#include <string>

#include "engine/core/geometry.h"

namespace pv {

class Texture;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // The part `src` of the texture (in its content units, origin top-left as in the
  // picture file; a 2x file has getScale() texels to the unit)
  // drawn as a quad of `size` design pixels whose bottom-left corner is at the node
  // origin, carried by `world` into design space.
  virtual void drawTexture(const Texture& tex, const Rect& src, Size size, const AffineTransform& world,
                           uint8_t opacity, Color3B tint) = 0;
  // A placeholder: a coloured box of `size` with its label.
  virtual void drawBox(const std::string& label, Size size, const AffineTransform& world, uint8_t opacity,
                       Color3B color) = 0;
  // A filled rectangle in design space (the fade, particles).
  virtual void fillRect(const Rect& r, const AffineTransform& world, Color3B color, uint8_t opacity) = 0;
};

}  // namespace pv
