// Pictures for the rasteriser: premultiplied copies of 32-bit pixels, with the box of
// their texels that are not transparent.
#include <algorithm>

#include "engine/render/rasteriser.h"

namespace pv {
namespace {

// Premultiplies `s` (32-bit, alpha in the top byte as A B G R or A R G B) into
// `dst` (ARGB8888) in one pass, finding the box of texels that are not transparent
// and whether every texel is opaque.
template <bool kSwapRB>
void premultiply(const void* pixels, int w, int h, int pitch, uint32_t* dst, int dstStride, int& x0, int& y0, int& x1,
                 int& y1, bool& opaque) {
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch);
    uint32_t* out = dst + static_cast<ptrdiff_t>(y) * dstStride;
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x) {
      const uint32_t px = row[x];
      const uint32_t a = px >> 24;
      if (a == 0) {
        out[x] = 0;
        opaque = false;
        continue;
      }
      if (first < 0) first = x;
      last = x;
      uint32_t c0 = px & 0xff, c1 = (px >> 8) & 0xff, c2 = (px >> 16) & 0xff;
      if (a != 255) {
        opaque = false;
        c0 = (c0 * a + 127) / 255;
        c1 = (c1 * a + 127) / 255;
        c2 = (c2 * a + 127) / 255;
      }
      out[x] = kSwapRB ? (a << 24 | c0 << 16 | c1 << 8 | c2) : (a << 24 | c2 << 16 | c1 << 8 | c0);
    }
    if (first < 0) continue;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last + 1);
    y0 = std::min(y0, y);
    y1 = y + 1;
  }
}

}  // namespace

bool makeRasterPicture(const void* pixels, int w, int h, int pitch, bool abgr, RasterPicture& out) {
  if (!pixels || w <= 0 || h <= 0) return false;
  PixPtr img(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0));
  if (!img) return false;
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  bool opaque = true;
  uint32_t* dst = pixman_image_get_data(img.get());
  const int stride = pixman_image_get_stride(img.get()) / 4;
  if (abgr)
    premultiply<true>(pixels, w, h, pitch, dst, stride, x0, y0, x1, y1, opaque);
  else
    premultiply<false>(pixels, w, h, pitch, dst, stride, x0, y0, x1, y1, opaque);
  // Pictures known to be opaque let pixman copy instead of blend.
  if (opaque) {
    PixPtr x(pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, dst, pixman_image_get_stride(img.get())));
    if (!x) return false;
    // The opaque view keeps the bits alive through its own reference to them.
    pixman_image_set_destroy_function(x.get(), [](pixman_image_t*, void* keep) { pixman_image_unref(static_cast<pixman_image_t*>(keep)); },
                                      img.release());
    img = std::move(x);
  }
  out.pix = img.release();
  out.visible = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(std::max(0, x1 - x0)),
                     static_cast<float>(std::max(0, y1 - y0)));
  return true;
}

}  // namespace pv
