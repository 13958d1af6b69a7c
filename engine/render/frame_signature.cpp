/*
 * Hashes a scene by letting the director draw it into a renderer that paints nothing. Each draw
 * call folds a tag letter and its arguments into one running 64-bit value, so the order of the
 * calls counts as well as their contents.
 */
#include "engine/render/frame_signature.h"

#include "engine/core/director.h"
#include "engine/core/texture.h"

namespace pv {

void FrameSignature::add(const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h_ ^= p[i];
    // Multiplying after each XOR makes the result depend on byte order.
    h_ *= 1099511628211ull;
  }
}

namespace {

void addTransform(FrameSignature& s, const AffineTransform& m) {
  const float v[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
  s.add(v, sizeof v);
}

void addColor(FrameSignature& s, Color3B c, uint8_t opacity) {
  const uint8_t v[4] = {c.r, c.g, c.b, opacity};
  s.add(v, sizeof v);
}

}  // namespace

void FrameSignature::drawTexture(const Texture& tex, const Rect& src, Size size, const AffineTransform& world,
                                 uint8_t opacity, Color3B tint) {
  add('T');
  // The texture and its pixels: a reloaded picture gets a new surface.
  add(&tex);
  // Pointer values go in, not the texels behind them, so the cost does not grow with the picture.
  add(tex.getSurface());
  const float v[6] = {src.origin.x, src.origin.y, src.size.width, src.size.height, size.width, size.height};
  add(v, sizeof v);
  addTransform(*this, world);
  addColor(*this, tint, opacity);
}

void FrameSignature::drawBox(const std::string& label, Size size, const AffineTransform& world, uint8_t opacity,
                             Color3B color) {
  add('B');
  add(label.data(), label.size());
  const float v[2] = {size.width, size.height};
  add(v, sizeof v);
  addTransform(*this, world);
  addColor(*this, color, opacity);
}

void FrameSignature::fillRect(const Rect& r, const AffineTransform& world, Color3B color, uint8_t opacity) {
  add('R');
  const float v[4] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
  add(v, sizeof v);
  addTransform(*this, world);
  addColor(*this, color, opacity);
}

uint64_t frameSignature(int width, int height) {
  FrameSignature s;
  // World transforms arrive before the view's scaling, so without the size a resized window would
  // hash as unchanged.
  s.add(width);
  s.add(height);
  Director::instance().drawScene(s);
  return s.value();
}

}  // namespace pv
