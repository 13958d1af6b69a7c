// A small software rasteriser for the offscreen frame: affine quads, textured
// (nearest texel) or solid, alpha-blended into an opaque ARGB8888 buffer.
// SDL's software renderer takes 5 to 20 ns a pixel once pictures are scaled or
// faded; this one stays near 1 ns, which keeps headless shots cheap.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"

struct SDL_Surface;

namespace pv {

// Premultiplied ARGB8888 texels, rows of `w`.
struct SoftImage {
  std::vector<uint32_t> px;
  // Per row, the columns [first, last) outside which every texel is transparent.
  std::vector<std::pair<int, int>> rows;
  int w = 0, h = 0;
  bool empty() const { return px.empty(); }
};

// Null or unreadable surfaces give an empty image.
SoftImage softImageFromSurface(SDL_Surface* s);

class SoftTarget {
 public:
  SoftTarget() = default;
  // `pitch` in bytes; the buffer is not owned.
  SoftTarget(void* pixels, int w, int h, int pitch)
      : px_(static_cast<uint8_t*>(pixels)), w_(w), h_(h), pitch_(pitch) {}
  void clear(Color3B c);
  // The node-space rectangle `r`, carried to pixels by `m`.
  void fillQuad(const AffineTransform& m, const Rect& r, Color3B c, uint8_t alpha);
  // The texels `src` (top-left origin) on the node-space quad (0,0)-(size), carried
  // to pixels by `m`, tinted and faded.
  void drawImage(const SoftImage& img, const Rect& src, Size size, const AffineTransform& m, Color3B tint,
                 uint8_t alpha);

 private:
  uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(px_ + static_cast<size_t>(y) * pitch_); }
  uint8_t* px_ = nullptr;
  int w_ = 0, h_ = 0, pitch_ = 0;
};

}  // namespace pv
