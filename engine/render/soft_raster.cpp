/*
 * Draws solid quads and nearest-texel pictures into an ARGB8888 frame in memory on the CPU, under
 * any invertible affine transform. softImageFromSurface first turns a surface into premultiplied
 * texels plus the visible range of each row. fillQuad and drawImage then map pixel centres back
 * through the inverse transform: rows() bounds the scanlines, span() finds the run of pixels
 * inside one, and blendSpan mixes that run into the frame. Blending relies on premultiplied
 * sources and on a frame that is already opaque, which clear() establishes and each blend
 * preserves.
 */
#include "engine/render/soft_raster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pv {

namespace {

// a * b / 255, rounded; the same formula as the vector code below.
inline uint32_t mul255(uint32_t a, uint32_t b) {
  // Exact at the ends: a factor of 255 returns the other operand and 0 gives 0. For 200 * 128, t
  // is 25728 and the result (25728 + 100) >> 8 = 100.
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Premultiplied source over an opaque destination.
inline uint32_t over(uint32_t s, uint32_t d) {
  uint32_t ia = 255 - (s >> 24);
  // Red and blue share one multiply, each in its own 16-bit half. The largest half is 255 * 255 +
  // 128 = 65153, so nothing carries into its neighbour.
  uint32_t rb = (d & 0x00ff00ffu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t g = (d & 0x0000ff00u) * ia + 0x00008000u;
  g = ((g + ((g >> 8) & 0x0000ff00u)) >> 8) & 0x0000ff00u;
  return 0xff000000u | ((s & 0x00ffffffu) + rb + g);
}

// Channel factors 0..255 for a tint and an opacity.
struct Mod {
  uint32_t r, g, b, a;
  // The colour factors include the opacity because the pixels are premultiplied: fading must
  // shrink colour along with alpha. Tint 128 at opacity 128 gives a colour factor of 64 and an
  // alpha factor of 128, so no channel can exceed its alpha afterwards.
  Mod(Color3B t, uint8_t alpha) : r(mul255(t.r, alpha)), g(mul255(t.g, alpha)), b(mul255(t.b, alpha)), a(alpha) {}
  uint32_t apply(uint32_t s) const {
    return (mul255(s >> 24, a) << 24) | (mul255((s >> 16) & 0xff, r) << 16) | (mul255((s >> 8) & 0xff, g) << 8) |
           mul255(s & 0xff, b);
  }
};

#if defined(__SSE2__)
// x * y / 255 rounded, in 16-bit lanes holding values up to 255.
inline __m128i mul255x8(__m128i x, __m128i y) {
  // Products reach 65153, beyond the signed 16-bit range, so the shifts must be the logical ones.
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

// Sources of premultiplied pixels for blendSpan, read in increasing order.
struct Solid {
  uint32_t v;
  uint32_t one(int) { return v; }
#if defined(__SSE2__)
  __m128i four(int) { return _mm_set1_epi32(static_cast<int>(v)); }
#endif
};

// One texel row through a column table (axis-aligned quads).
struct Columns {
  const uint32_t* line;
  const int* cols;
  uint32_t one(int i) { return line[cols[i]]; }
#if defined(__SSE2__)
  // Reads cols[i] to cols[i + 3], so the caller must have four entries left.
  __m128i four(int i) {
    return _mm_setr_epi32(static_cast<int>(line[cols[i]]), static_cast<int>(line[cols[i + 1]]),
                          static_cast<int>(line[cols[i + 2]]), static_cast<int>(line[cols[i + 3]]));
  }
#endif
};

// Stepping through texel space in 16.16 fixed point (turned or skewed quads).
struct Stepper {
  const uint32_t* tex;
  size_t stride;
  int64_t u, v, du, dv;
  int uMin, uMax, vMin, vMax;
  // Ignores the index and advances its own position, so it must be called exactly once per pixel,
  // in order. The clamp catches rounding in the fixed-point steps that would land just outside the
  // source rectangle.
  uint32_t one(int) {
    int ui = std::clamp(static_cast<int>(u >> 16), uMin, uMax);
    int vi = std::clamp(static_cast<int>(v >> 16), vMin, vMax);
    u += du;
    v += dv;
    return tex[static_cast<size_t>(vi) * stride + ui];
  }
#if defined(__SSE2__)
  __m128i four(int i) {
    // Separate declarators fix the order of the four calls; as function arguments their order
    // would be unspecified and pixels could swap.
    uint32_t a = one(i), b = one(i), c = one(i), d = one(i);
    return _mm_setr_epi32(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
  }
#endif
};

// n source pixels, modulated by `mod` when Modulate, over d[0..n).
template <bool Modulate, class Src>
void blendSpan(uint32_t* d, int n, Src src, const Mod& mod) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  // Lanes in the memory order of an ARGB8888 pixel: b, g, r, a.
  const __m128i modv = _mm_setr_epi16(static_cast<short>(mod.b), static_cast<short>(mod.g), static_cast<short>(mod.r),
                                      static_cast<short>(mod.a), static_cast<short>(mod.b), static_cast<short>(mod.g),
                                      static_cast<short>(mod.r), static_cast<short>(mod.a));
  for (; i + 4 <= n; i += 4) {
    // Fetched before the opaque and transparent shortcuts, so a Stepper still advances over pixels
    // that are not written.
    __m128i sv = src.four(i);
    if constexpr (Modulate) {
      __m128i lo = mul255x8(_mm_unpacklo_epi8(sv, zero), modv);
      __m128i hi = mul255x8(_mm_unpackhi_epi8(sv, zero), modv);
      sv = _mm_packus_epi16(lo, hi);
    }
    __m128i a = _mm_srli_epi32(sv, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, full)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;
    __m128i ia = _mm_sub_epi32(full, a);
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));  // each pixel's 255 - a in both halves
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    // Each pixel's 255 - a is spread over its four channel lanes. An opaque destination alpha
    // becomes 255 - a and adding a restores 255, so the frame stays opaque.
    __m128i lo = mul255x8(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi32(ia, ia));
    __m128i hi = mul255x8(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi32(ia, ia));
    // Channels cannot carry: a premultiplied channel is at most a, the rest at most 255 - a.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), sv));
  }
#endif
  // The last n % 4 pixels, or all of them without SSE2, with the same rounding as above.
  for (; i < n; ++i) {
    uint32_t p = src.one(i);
    if constexpr (Modulate) p = mod.apply(p);
    uint32_t a = p >> 24;
    if (a == 255)
      d[i] = p;
    else if (a != 0)
      d[i] = over(p, d[i]);
  }
}

// Chooses the variant once per span, so unmodulated pictures skip the multiplications.
template <class Src>
void blendSpan(uint32_t* d, int n, Src src, const Mod& mod, bool modulate) {
  if (modulate)
    blendSpan<true>(d, n, src, mod);
  else
    blendSpan<false>(d, n, src, mod);
}


// The x range [x0, x1) of a scanline where lo <= s0 + ds * x < hi.
inline void span(double s0, double ds, double lo, double hi, int& x0, int& x1) {
  // Narrows the range passed in, so two calls intersect two conditions. An empty result may have
  // x0 > x1; callers must compare rather than subtract.
  if (ds == 0) {
    if (!(s0 >= lo && s0 < hi)) x1 = x0;  // empty
    return;
  }
  // Clamped so that far-off quads cannot overflow the int conversion.
  double a = std::clamp((lo - s0) / ds, -1e9, 1e9), b = std::clamp((hi - s0) / ds, -1e9, 1e9);
  // Rising: s0 = 0.5, ds = 1, [2, 5) gives a = 1.5, b = 4.5 and pixels 2 to 4. Falling: s0 = 9.5,
  // ds = -1 gives a = 7.5, b = 4.5 and pixels 5 to 7. The floor + 1 form keeps lo inclusive and hi
  // exclusive when the direction flips.
  if (ds > 0) {
    x0 = std::max(x0, static_cast<int>(std::ceil(a)));
    x1 = std::min(x1, static_cast<int>(std::ceil(b)));
  } else {
    x0 = std::max(x0, static_cast<int>(std::floor(b)) + 1);
    x1 = std::min(x1, static_cast<int>(std::floor(a)) + 1);
  }
}

// Pixel rows [y0, y1) that the quad with these corners can touch, clipped to the frame.
inline bool rows(const Vec2 (&c)[4], int h, int& y0, int& y1) {
  float lo = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), hi = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  if (!(hi > 0 && lo < h)) return false;  // also rejects NaN
  y0 = std::max(0, static_cast<int>(std::floor(lo)));
  // May include a row too many: hi = 10 gives y1 = 11, though row 10 has its centre at 10.5.
  // Callers therefore still test the centres of each row.
  y1 = std::min(h, static_cast<int>(std::ceil(hi)) + 1);
  return y0 < y1;
}

}  // namespace

// Leaves `s` to the caller and works on a converted copy. A null surface or a failed conversion
// yields an empty image, which drawImage ignores.
SoftImage softImageFromSurface(SDL_Surface* s) {
  SoftImage img;
  if (!s) return img;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!c) return img;
  img.w = c->w;
  img.h = c->h;
  img.px.resize(static_cast<size_t>(c->w) * c->h);
  SDL_LockSurface(c);
  for (int y = 0; y < c->h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
    uint32_t* dst = img.px.data() + static_cast<size_t>(y) * c->w;
    for (int x = 0; x < c->w; ++x) {
      uint32_t p = src[x], a = p >> 24;
      if (a == 255) {
        dst[x] = p;
      } else if (a == 0) {
        // Drops any colour hidden under zero alpha, so that a texel is invisible exactly when its
        // whole value is 0, as the row scan below expects.
        dst[x] = 0;
      } else {
        dst[x] = (a << 24) | (mul255((p >> 16) & 0xff, a) << 16) | (mul255((p >> 8) & 0xff, a) << 8) |
                 mul255(p & 0xff, a);
      }
    }
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  img.rows.resize(img.h);
  for (int y = 0; y < img.h; ++y) {
    const uint32_t* p = img.px.data() + static_cast<size_t>(y) * img.w;
    int first = 0, last = img.w;
    while (first < last && p[first] == 0) ++first;
    while (last > first && p[last - 1] == 0) --last;
    // Half-open; a fully transparent row becomes {w, w}, which is empty.
    img.rows[y] = {first, last};
  }
  return img;
}

void SoftTarget::clear(Color3B c) {
  uint32_t v = 0xff000000u | (c.r << 16) | (c.g << 8) | c.b;
  for (int y = 0; y < h_; ++y) std::fill_n(row(y), w_, v);
}

void SoftTarget::fillQuad(const AffineTransform& m, const Rect& r, Color3B c, uint8_t alpha) {
  // Written as !(x > 0) so that NaN sizes are rejected along with zero and negative ones.
  if (alpha == 0 || !(r.size.width > 0) || !(r.size.height > 0)) return;
  if (m.a * m.d - m.b * m.c == 0) return;  // degenerate: nothing to cover
  AffineTransform inv = m.inverse();
  Vec2 corner[4] = {m.apply(r.origin), m.apply(Vec2{r.getMaxX(), r.getMinY()}),
                    m.apply(Vec2{r.getMaxX(), r.getMaxY()}), m.apply(Vec2{r.getMinX(), r.getMaxY()})};
  int y0, y1;
  if (!rows(corner, h_, y0, y1)) return;
  uint32_t s = (uint32_t{alpha} << 24) | (mul255(c.r, alpha) << 16) | (mul255(c.g, alpha) << 8) | mul255(c.b, alpha);
  auto fill = [&](uint32_t* d, int n) {
    if (alpha == 255)
      std::fill_n(d, n, s);
    else
      blendSpan<false>(d, n, Solid{s}, Mod({255, 255, 255}, 255));
  };
  if (inv.b == 0 && inv.c == 0) {
    // Axis-aligned (boxes, their outlines, the fade): one x range for every row.
    int x0 = 0, x1 = w_;
    span(inv.a * 0.5 + inv.tx, inv.a, r.getMinX(), r.getMaxX(), x0, x1);
    if (x0 >= x1) return;
    for (int y = y0; y < y1; ++y) {
      double v = inv.d * (y + 0.5) + inv.ty;
      if (v >= r.getMinY() && v < r.getMaxY()) fill(row(y) + x0, x1 - x0);
    }
    return;
  }
  // A turned quad is convex, so each row crosses it in one run: the overlap of the x ranges
  // allowed by the two node axes.
  for (int y = y0; y < y1; ++y) {
    // Node coordinates of pixel centres along this row.
    double yc = y + 0.5;
    double u0 = inv.a * 0.5 + inv.c * yc + inv.tx, v0 = inv.b * 0.5 + inv.d * yc + inv.ty;
    int x0 = 0, x1 = w_;
    span(u0, inv.a, r.getMinX(), r.getMaxX(), x0, x1);
    span(v0, inv.b, r.getMinY(), r.getMaxY(), x0, x1);
    if (x0 < x1) fill(row(y) + x0, x1 - x0);
  }
}

void SoftTarget::drawImage(const SoftImage& img, const Rect& src, Size size, const AffineTransform& m, Color3B tint,
                           uint8_t alpha) {
  if (alpha == 0 || img.empty() || !(size.width > 0) || !(size.height > 0) || !(src.size.width > 0) ||
      !(src.size.height > 0))
    return;
  // Texel space of the node quad: u = src.x + x / W * src.w, v = src.y + (1 - y / H) * src.h.
  AffineTransform toTexel;
  // Node y points up while texel rows run down, hence the negative d. With height 10 and a source
  // of 20 rows from 0, node y = 10 maps to v = 0 and y = 0 to v = 20.
  toTexel.a = src.size.width / size.width;
  toTexel.d = -src.size.height / size.height;
  toTexel.tx = src.origin.x;
  toTexel.ty = src.origin.y + src.size.height;
  if (m.a * m.d - m.b * m.c == 0) return;
  AffineTransform t = toTexel * m.inverse();  // pixel -> texel
  Vec2 corner[4] = {m.apply(Vec2{0, 0}), m.apply(Vec2{size.width, 0}), m.apply(Vec2{size.width, size.height}),
                    m.apply(Vec2{0, size.height})};
  int y0, y1;
  if (!rows(corner, h_, y0, y1)) return;
  double lu = src.getMinX(), hu = src.getMaxX(), lv = src.getMinY(), hv = src.getMaxY();
  // Sampling stays within the texels the source rectangle touches, so neighbours in a shared
  // picture do not bleed in: u from 2.5 to 6 allows columns 2 to 5. Using uMin as the lower bound
  // for uMax keeps the clamp valid even for a rectangle beyond the image.
  int uMin = std::clamp(static_cast<int>(std::floor(lu)), 0, img.w - 1);
  int uMax = std::clamp(static_cast<int>(std::ceil(hu)) - 1, uMin, img.w - 1);
  int vMin = std::clamp(static_cast<int>(std::floor(lv)), 0, img.h - 1);
  int vMax = std::clamp(static_cast<int>(std::ceil(hv)) - 1, vMin, img.h - 1);
  bool modulate = alpha != 255 || tint.r != 255 || tint.g != 255 || tint.b != 255;
  Mod mod(tint, alpha);
  const uint32_t* tex = img.px.data();
  const size_t stride = static_cast<size_t>(img.w);
  // 65536 is one texel; a picture drawn at double width steps by 32768.
  const int64_t du = std::llround(t.a * 65536.0), dv = std::llround(t.b * 65536.0);
  if (t.b == 0 && t.c == 0) {
    // Axis-aligned (most sprites): the same texel columns on every row.
    int x0 = 0, x1 = w_;
    double u0 = t.a * 0.5 + t.tx;
    span(u0, t.a, lu, hu, x0, x1);
    if (x0 >= x1) return;
    // Kept between calls to reuse its memory, one per thread. Old contents do not matter, as the
    // loop below overwrites each entry.
    static thread_local std::vector<int> cols;
    cols.resize(x1 - x0);
    int64_t u = std::llround((u0 + t.a * x0) * 65536.0);
    for (int& c : cols) {
      c = std::clamp(static_cast<int>(u >> 16), uMin, uMax);
      u += du;
    }
    const int* c0 = cols.data();
    const int* c1 = c0 + cols.size();
    for (int y = y0; y < y1; ++y) {
      double v = t.d * (y + 0.5) + t.ty;
      if (!(v >= lv && v < hv)) continue;
      int vi = std::clamp(static_cast<int>(std::floor(v)), vMin, vMax);
      // Only the columns between the row's first and last visible texel.
      auto [first, last] = img.rows[vi];
      if (first >= last) continue;
      const int *lo, *hi;
      // The table is sorted, since u moves by a constant step and clamping keeps order, so binary
      // search works; a mirrored picture has it descending. With columns {0,0,1,1,2,2} and visible
      // texels [1, 2), lo is entry 2 and hi entry 4.
      if (du >= 0) {
        lo = std::partition_point(c0, c1, [f = first](int c) { return c < f; });
        hi = std::partition_point(lo, c1, [l = last](int c) { return c < l; });
      } else {
        lo = std::partition_point(c0, c1, [l = last](int c) { return c >= l; });
        hi = std::partition_point(lo, c1, [f = first](int c) { return c >= f; });
      }
      if (lo >= hi) continue;
      const uint32_t* line = tex + static_cast<size_t>(vi) * stride;
      // The table starts at lo, so the destination must shift by the same lo - c0 pixels.
      blendSpan(row(y) + x0 + (lo - c0), static_cast<int>(hi - lo), Columns{line, lo}, mod, modulate);
    }
    return;
  }
  for (int y = y0; y < y1; ++y) {
    double yc = y + 0.5;
    double u0 = t.a * 0.5 + t.c * yc + t.tx, v0 = t.b * 0.5 + t.d * yc + t.ty;
    int x0 = 0, x1 = w_;
    span(u0, t.a, lu, hu, x0, x1);
    span(v0, t.b, lv, hv, x0, x1);
    if (x0 >= x1) continue;
    // The start is recomputed in double for each row, so fixed-point error builds up only along
    // one span, not down the picture.
    int64_t u = std::llround((u0 + t.a * x0) * 65536.0), v = std::llround((v0 + t.b * x0) * 65536.0);
    blendSpan(row(y) + x0, x1 - x0, Stepper{tex, stride, u, v, du, dv, uMin, uMax, vMin, vMax}, mod, modulate);
  }
}

}  // namespace pv
