// The rasteriser: pictures and rectangles drawn with pixman into a frame of ARGB8888
// pixels, the way every headless frame and a window without a GPU are drawn. No SDL:
// it takes pixels, transforms and colours (the SDL window and offscreen surface are
// engine/render/sdl_renderer.h's); bench/raster.cpp times it on its own.
#pragma once
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/raster_cache.h"

namespace pv {

inline bool nearZero(float v) { return v < 1e-4f && v > -1e-4f; }

// A picture as the rasteriser takes it: premultiplied, with the box of its texels
// outside which all are transparent.
struct RasterPicture {
  pixman_image_t* pix = nullptr;
  Rect visible;
};

// A premultiplied picture of w x h texels from 32-bit rows `pitch` bytes apart,
// alpha in the top byte, A B G R when `abgr`, else A R G B; false when it cannot be made.
bool makeRasterPicture(const void* pixels, int w, int h, int pitch, bool abgr, RasterPicture& out);

// The texels `src` of `img` on the node quad (0,0)-(size), carried to pixels by `m`:
// a pixel takes the texel under its centre, nothing outside the quad. `scratch` holds
// a tinted copy; `cache`, when given, keeps copies of what is drawn in the same place again.
void drawPicture(pixman_image_t* frame, const RasterPicture& img, const Rect& src, Size size,
                 const AffineTransform& m, Color3B tint, uint8_t alpha, std::vector<uint32_t>& scratch,
                 RasterCache* cache);
// The node rectangles `r`, carried to pixels by `m`: pixels whose centre lies inside.
void fillQuads(pixman_image_t* frame, const AffineTransform& m, const Rect* r, int count, Color3B color,
               uint8_t alpha, RasterCache* cache);

}  // namespace pv
