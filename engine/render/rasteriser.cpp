#include "engine/render/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>

namespace pv {

namespace {


// Premultiplied, 16 bits a channel, as pixman takes colours.
pixman_color_t pixColor(Color3B c, uint8_t a) {
  auto ch = [a](unsigned v) { return static_cast<uint16_t>((v * a * 257u + 127u) / 255u); };
  return {ch(c.r), ch(c.g), ch(c.b), static_cast<uint16_t>(a * 257u)};
}

pixman_f_transform toPixman(const AffineTransform& m) {
  pixman_f_transform f;
  pixman_f_transform_init_identity(&f);
  f.m[0][0] = m.a;
  f.m[0][1] = m.c;
  f.m[0][2] = m.tx;
  f.m[1][0] = m.b;
  f.m[1][1] = m.d;
  f.m[1][2] = m.ty;
  return f;
}


bool finite(std::initializer_list<float> v) {
  return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
}

bool finite(const Vec2 (&c)[4]) {
  return finite({c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y});
}

// Keeps the part of a convex polygon where keep(p) >= 0; at most 8 corners out.
template <class F>
int clipPolygon(const Vec2* in, int n, Vec2* out, F keep) {
  int k = 0;
  for (int i = 0; i < n && k < 7; ++i) {
    Vec2 p = in[i], q = in[(i + 1) % n];
    double fp = keep(p), fq = keep(q);
    if (fp >= 0) out[k++] = p;
    if ((fp >= 0) != (fq >= 0)) {
      double s = fp / (fp - fq);
      out[k++] = Vec2{static_cast<float>(p.x + (q.x - p.x) * s), static_cast<float>(p.y + (q.y - p.y) * s)};
    }
  }
  return k;
}

// The pixel columns [x0, x1) a convex polygon reaches; false when none.
bool columns(const Vec2* p, int n, int limit0, int limit1, int& x0, int& x1) {
  if (n == 0) return false;
  float lo = p[0].x, hi = p[0].x;
  for (int i = 1; i < n; ++i) {
    lo = std::min(lo, p[i].x);
    hi = std::max(hi, p[i].x);
  }
  if (!(hi > limit0 && lo < limit1)) return false;  // also rejects NaN
  // Clamped before the int conversion so that far-off corners cannot overflow it.
  x0 = static_cast<int>(std::floor(std::max(lo, static_cast<float>(limit0))));
  x1 = static_cast<int>(std::ceil(std::min(hi, static_cast<float>(limit1))));
  return x0 < x1;
}

// The frame's pixels that the quad with these corners can reach; false when none.
bool pixelBox(const Vec2 (&c)[4], int w, int h, pixman_box32_t& box) {
  Vec2 t[4] = {{c[0].y, 0}, {c[1].y, 0}, {c[2].y, 0}, {c[3].y, 0}};
  return columns(c, 4, 0, w, box.x1, box.x2) && columns(t, 4, 0, h, box.y1, box.y2);
}

// Pictures and turned fills drawn again where they were, kept ready for a plain copy:
// stretched, turned or edged draws take pixman's slow paths, plain copies its fast
// ones. A key holds the exact numbers the draw is made from, so a hit gives the same
// pixels; it starts with the picture it was made from (null for fills).
class KeyBytes {
 public:
  template <class T>
  KeyBytes& add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
  }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};



}  // namespace


// The texels `src` of `img` on the node quad (0,0)-(size), carried to pixels by `m`:
// a pixel takes the texel under its centre, nothing outside the quad.
void drawPicture(pixman_image_t* frame, const RasterPicture& img, const Rect& src, Size size,
                 const AffineTransform& m, Color3B tint, uint8_t alpha, std::vector<uint32_t>& scratch,
                 RasterCache* cache) {
  if (!finite({m.a, m.b, m.c, m.d, m.tx, m.ty, src.origin.x, src.origin.y, src.size.width, src.size.height,
               size.width, size.height}))
    return;
  pixman_image_t* pic = img.pix;
  // Whole texels: the part of the picture the rect touches, less its transparent margin.
  const Rect& vis = img.visible;
  auto lo = [](float v, float l, float h) { return static_cast<int>(std::clamp(std::floor(v), l, h)); };
  auto hi = [](float v, float l, float h) { return static_cast<int>(std::clamp(std::ceil(v), l, h)); };
  const int u0 = lo(src.getMinX(), vis.getMinX(), vis.getMaxX()), u1 = hi(src.getMaxX(), vis.getMinX(), vis.getMaxX());
  const int v0 = lo(src.getMinY(), vis.getMinY(), vis.getMaxY()), v1 = hi(src.getMaxY(), vis.getMinY(), vis.getMaxY());
  if (u0 >= u1 || v0 >= v1) return;
  // That part as a node rectangle inside the quad.
  const float kx = size.width / src.size.width, ky = size.height / src.size.height;
  const float nx0 = std::max(0.0f, (u0 - src.origin.x) * kx), nx1 = std::min(size.width, (u1 - src.origin.x) * kx);
  const float ny0 = std::max(0.0f, (src.getMaxY() - v1) * ky), ny1 = std::min(size.height, (src.getMaxY() - v0) * ky);
  Vec2 c[4] = {m.apply(Vec2{nx0, ny0}), m.apply(Vec2{nx1, ny0}), m.apply(Vec2{nx1, ny1}), m.apply(Vec2{nx0, ny1})};
  if (!finite(c)) return;
  const int frameW = pixman_image_get_width(frame), frameH = pixman_image_get_height(frame);
  pixman_box32_t box;
  if (!pixelBox(c, frameW, frameH, box)) return;

  // pixman maps frame pixels back to texels. Node y runs up, picture rows down.
  pixman_f_transform toPart;
  pixman_f_transform_init_identity(&toPart);
  toPart.m[0][0] = src.size.width / size.width;
  toPart.m[0][2] = src.origin.x - u0;
  toPart.m[1][1] = -src.size.height / size.height;
  toPart.m[1][2] = src.origin.y + src.size.height - v0;
  pixman_f_transform toPixel = toPixman(m), fromPixel, t, shift;
  if (!pixman_f_transform_invert(&fromPixel, &toPixel)) return;  // flat: covers nothing
  pixman_f_transform_multiply(&t, &toPart, &fromPixel);
  // Counted from the box corner, so the fixed-point offset stays near the picture.
  pixman_f_transform_init_translate(&shift, box.x1, box.y1);
  pixman_f_transform_multiply(&t, &t, &shift);
  pixman_transform fixed;
  // Out of 16.16 range only when shrunk far below a pixel.
  if (!pixman_transform_from_pixman_f_transform(&fixed, &t)) return;

  const int pw = u1 - u0, ph = v1 - v0;
  const bool tintedDraw = tint.r != 255 || tint.g != 255 || tint.b != 255;
  const bool straight = nearZero(m.b) && nearZero(m.c);
  const int bw = box.x2 - box.x1, bh = box.y2 - box.y1;
  std::string key;
  bool makeCopy = false;
  if (cache) {
    const uint32_t tintKey =
        tintedDraw ? (uint32_t{alpha} << 24 | uint32_t{tint.r} << 16 | uint32_t{tint.g} << 8 | tint.b) : 0;
    key = KeyBytes().add(pic).add(u0).add(v0).add(pw).add(ph).add(bw).add(bh).add(tintKey).add(fixed.matrix).take();
    pixman_image_t* hit = cache->find(key);
    if (hit || cache->admit(key)) {
      PixPtr mask;
      if (!tintedDraw && alpha != 255) {
        pixman_color_t k{0, 0, 0, static_cast<uint16_t>(alpha * 257u)};
        mask.reset(pixman_image_create_solid_fill(&k));
        if (!mask) return;
      }
      if (hit) {
        pixman_image_composite32(PIXMAN_OP_OVER, hit, mask.get(), frame, 0, 0, 0, 0, box.x1, box.y1, bw, bh);
        return;
      }
      makeCopy = true;
    }
  }
  const int stride = pixman_image_get_stride(pic);
  PixPtr part, tinted, mask;
  pixman_image_t* from = pic;
  if (pw != pixman_image_get_width(pic) || ph != pixman_image_get_height(pic)) {
    // A view of the part, so that texels beside it stay out.
    part.reset(pixman_image_create_bits(pixman_image_get_format(pic), pw, ph,
                                        pixman_image_get_data(pic) + static_cast<ptrdiff_t>(v0) * (stride / 4) + u0,
                                        stride));
    if (!part) return;
    from = part.get();
  }
  if (tintedDraw) {
    // The tint scales each channel and OVER cannot do that through a mask, so the
    // part is copied once through a per-channel mask of tint and opacity.
    scratch.resize(static_cast<size_t>(pw) * ph);
    tinted.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, pw, ph, scratch.data(), pw * 4));
    pixman_color_t k = pixColor(tint, alpha);
    PixPtr ca(pixman_image_create_solid_fill(&k));
    if (!tinted || !ca) return;
    pixman_image_set_component_alpha(ca.get(), 1);
    pixman_image_set_transform(from, nullptr);  // the cached picture may keep an earlier one
    pixman_image_composite32(PIXMAN_OP_SRC, from, ca.get(), tinted.get(), 0, 0, 0, 0, 0, 0, pw, ph);
    from = tinted.get();
  } else if (alpha != 255) {
    pixman_color_t k{0, 0, 0, static_cast<uint16_t>(alpha * 257u)};
    mask.reset(pixman_image_create_solid_fill(&k));
    if (!mask) return;
  }
  pixman_image_set_transform(from, &fixed);
  pixman_image_set_filter(from, PIXMAN_FILTER_NEAREST, nullptr, 0);
  if (makeCopy) {
    // Stretched (and turned) once through the same transform, texel for texel as the
    // direct draw; beyond the quad it holds nothing, as texels outside the part are
    // transparent.
    PixPtr copy(pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, nullptr, 0));
    if (copy) {
      pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, copy.get(), 0, 0, 0, 0, 0, 0, bw, bh);
      if (pixman_image_t* c = cache->insert(key, std::move(copy), static_cast<size_t>(bw) * bh * 4)) {
        pixman_image_composite32(PIXMAN_OP_OVER, c, mask.get(), frame, 0, 0, 0, 0, box.x1, box.y1, bw, bh);
        return;
      }
    }
  }
  auto composite = [&](int x0, int y0, int x1, int y1) {
    pixman_image_composite32(PIXMAN_OP_OVER, from, mask.get(), frame, x0 - box.x1, y0 - box.y1, 0, 0, x0, y0, x1 - x0,
                             y1 - y0);
  };
  if (straight) {
    composite(box.x1, box.y1, box.x2, box.y2);
    return;
  }
  // A turned quad leaves much of its bounding box empty; bands of rows, each as
  // wide as the quad is there, keep most of that out.
  constexpr int kBand = 16;
  for (int y0 = box.y1; y0 < box.y2; y0 += kBand) {
    const int y1 = std::min(y0 + kBand, box.y2);
    Vec2 a[8], b[8];
    int n = clipPolygon(c, 4, a, [y0](Vec2 p) { return p.y - y0; });
    n = clipPolygon(a, n, b, [y1](Vec2 p) { return y1 - p.y; });
    int x0, x1;
    if (columns(b, n, box.x1, box.x2, x0, x1)) composite(x0, y0, x1, y1);
  }
}

// The node rectangles `r`, carried to pixels by `m`: pixels whose centre lies inside.
void fillQuads(pixman_image_t* frame, const AffineTransform& m, const Rect* r, int count, Color3B color,
               uint8_t alpha, RasterCache* cache) {
  const float w = static_cast<float>(pixman_image_get_width(frame)),
              h = static_cast<float>(pixman_image_get_height(frame));
  pixman_color_t k = pixColor(color, alpha);
  if (nearZero(m.b) && nearZero(m.c)) {
    // Axis-aligned (boxes, their outlines, the fade).
    pixman_box32_t boxes[4];
    int n = 0;
    for (int i = 0; i < count; ++i) {
      Vec2 p0 = m.apply(r[i].origin), p1 = m.apply(Vec2{r[i].getMaxX(), r[i].getMaxY()});
      auto edge = [](float v, float lim) { return std::clamp(std::ceil(v - 0.5f), 0.0f, lim); };
      float x0 = edge(std::min(p0.x, p1.x), w), x1 = edge(std::max(p0.x, p1.x), w);
      float y0 = edge(std::min(p0.y, p1.y), h), y1 = edge(std::max(p0.y, p1.y), h);
      if (!(x0 < x1 && y0 < y1)) continue;  // also rejects NaN
      boxes[n++] = {static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1),
                    static_cast<int32_t>(y1)};
      if (n == 4) {
        pixman_image_fill_boxes(alpha == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, frame, &k, n, boxes);
        n = 0;
      }
    }
    if (n) pixman_image_fill_boxes(alpha == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, frame, &k, n, boxes);
    return;
  }
  // Turned or skewed: each cut to (just beyond) the frame, which keeps the corners
  // inside pixman's fixed-point range, then fans of triangles drawn in one go.
  auto fx = [](Vec2 p) { return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)}; };
  pixman_triangle_t tris[4 * 6];
  int nt = 0;
  float lox = w, loy = h, hix = 0, hiy = 0;
  for (int i = 0; i < count && i < 4; ++i) {
    Vec2 c[4] = {m.apply(r[i].origin), m.apply(Vec2{r[i].getMaxX(), r[i].getMinY()}),
                 m.apply(Vec2{r[i].getMaxX(), r[i].getMaxY()}), m.apply(Vec2{r[i].getMinX(), r[i].getMaxY()})};
    if (!finite(c)) continue;
    Vec2 a[8], b[8];
    int n = clipPolygon(c, 4, b, [](Vec2 p) { return p.x + 1.0; });
    n = clipPolygon(b, n, a, [w](Vec2 p) { return w + 1.0 - p.x; });
    n = clipPolygon(a, n, b, [](Vec2 p) { return p.y + 1.0; });
    n = clipPolygon(b, n, a, [h](Vec2 p) { return h + 1.0 - p.y; });
    if (n < 3) continue;
    for (int j = 1; j + 1 < n; ++j) tris[nt++] = {fx(a[0]), fx(a[j]), fx(a[j + 1])};
    for (int j = 0; j < n; ++j) {
      lox = std::min(lox, a[j].x);
      hix = std::max(hix, a[j].x);
      loy = std::min(loy, a[j].y);
      hiy = std::max(hiy, a[j].y);
    }
  }
  if (nt == 0) return;
  PixPtr solid(pixman_image_create_solid_fill(&k));
  if (!solid) return;
  if (cache) {
    // The edges are what costs; kept as a mask that the colour goes through.
    const int bx = static_cast<int>(std::clamp(std::floor(lox) - 1, 0.0f, w));
    const int by = static_cast<int>(std::clamp(std::floor(loy) - 1, 0.0f, h));
    const int bw = static_cast<int>(std::clamp(std::ceil(hix) + 1, 0.0f, w)) - bx;
    const int bh = static_cast<int>(std::clamp(std::ceil(hiy) + 1, 0.0f, h)) - by;
    if (bw <= 0 || bh <= 0) return;
    KeyBytes kb;
    kb.add(static_cast<pixman_image_t*>(nullptr)).add(w).add(h).add(nt);
    for (int i = 0; i < nt; ++i) kb.add(tris[i]);
    std::string key = kb.take();
    pixman_image_t* edges = cache->find(key);
    if (!edges && cache->admit(key)) {
      // Rasterised as pixman does it for the direct draw, then widened to a8 so that
      // the copy takes the fast solid-through-mask path.
      PixPtr bits(pixman_image_create_bits(PIXMAN_a1, bw, bh, nullptr, 0));
      PixPtr wide(pixman_image_create_bits(PIXMAN_a8, bw, bh, nullptr, 0));
      if (bits && wide) {
        pixman_add_triangles(bits.get(), -bx, -by, nt, tris);
        pixman_image_composite32(PIXMAN_OP_SRC, bits.get(), nullptr, wide.get(), 0, 0, 0, 0, 0, 0, bw, bh);
        const size_t bytes = static_cast<size_t>(pixman_image_get_stride(wide.get())) * bh;
        edges = cache->insert(key, std::move(wide), bytes);
      }
    }
    if (edges) {
      pixman_image_composite32(PIXMAN_OP_OVER, solid.get(), edges, frame, 0, 0, 0, 0, bx, by, bw, bh);
      return;
    }
  }
  // One-bit coverage: hard edges like the pictures' and no seam where quads meet.
  pixman_composite_triangles(PIXMAN_OP_OVER, solid.get(), frame, PIXMAN_a1, 0, 0, 0, 0, nt, tris);
}
}  // namespace pv
