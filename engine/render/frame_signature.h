// A fingerprint of what a frame would draw: every draw call with its picture,
// part, size, place, opacity and colour, hashed in order. Two frames with the same
// fingerprint put the same pixels on the screen, so a window need not draw the
// second one again.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/renderer.h"

namespace pv {

class FrameSignature : public Renderer {
 public:
  void drawTexture(const Texture& tex, const Rect& src, Size size, const AffineTransform& world, uint8_t opacity,
                   Color3B tint) override;
  void drawBox(const std::string& label, Size size, const AffineTransform& world, uint8_t opacity,
               Color3B color) override;
  void fillRect(const Rect& r, const AffineTransform& world, Color3B color, uint8_t opacity) override;

  void add(const void* data, size_t n);
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;  // FNV-1a
};

// The fingerprint of the director's frame at `width` x `height` pixels.
uint64_t frameSignature(int width, int height);

}  // namespace pv
