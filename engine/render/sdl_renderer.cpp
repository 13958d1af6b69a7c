#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <pixman.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <list>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/texture.h"
#include "engine/render/capture.h"
#include "engine/render/frame_signature.h"
#include "engine/render/png_writer.h"
#include "engine/render/window.h"

namespace pv {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFontPixels = 24;
// Nominal height of a label line in the box's own units.
constexpr float kLabelHeight = 20;
// A label longer than this many distinct texts in play is a leak, not a scene.
constexpr size_t kMaxLabels = 4096;

bool nearZero(float v) { return std::fabs(v) < 1e-4f; }

SDL_Color sdlColor(Color3B c, uint8_t a) { return SDL_Color{c.r, c.g, c.b, a}; }

Color3B darker(Color3B c) {
  return {static_cast<unsigned char>(c.r * 3 / 5), static_cast<unsigned char>(c.g * 3 / 5),
          static_cast<unsigned char>(c.b * 3 / 5)};
}

// ---- Offscreen drawing (pixman) ----

struct PixUnref {
  void operator()(pixman_image_t* p) const { pixman_image_unref(p); }
};
using PixPtr = std::unique_ptr<pixman_image_t, PixUnref>;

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

// A premultiplied copy of a surface, with the bounds of its visible texels; false
// when it cannot be read.
// Premultiplies `s` (32-bit, alpha in the top byte as A B G R or A R G B) into
// `dst` (ARGB8888) in one pass, finding the box of texels that are not transparent
// and whether every texel is opaque.
template <bool kSwapRB>
void premultiply(const SDL_Surface* s, uint32_t* dst, int dstStride, int& x0, int& y0, int& x1, int& y1,
                 bool& opaque) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    uint32_t* out = dst + static_cast<ptrdiff_t>(y) * dstStride;
    int first = -1, last = -1;
    for (int x = 0; x < s->w; ++x) {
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

bool pictureFromSurface(SDL_Surface* s, SdlRenderer::Image& out) {
  // Pictures come as A B G R (32-bit files) or A R G B; anything else is converted first.
  SurfacePtr converted;
  const uint32_t format = s->format->format;
  if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    s = converted.get();
  }
  if (!s || s->w <= 0 || s->h <= 0) return false;
  PixPtr img(pixman_image_create_bits(PIXMAN_a8r8g8b8, s->w, s->h, nullptr, 0));
  if (!img) return false;
  int x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
  bool opaque = true;
  SDL_LockSurface(s);
  uint32_t* dst = pixman_image_get_data(img.get());
  const int stride = pixman_image_get_stride(img.get()) / 4;
  if (s->format->format == SDL_PIXELFORMAT_ABGR8888)
    premultiply<true>(s, dst, stride, x0, y0, x1, y1, opaque);
  else
    premultiply<false>(s, dst, stride, x0, y0, x1, y1, opaque);
  SDL_UnlockSurface(s);
  // Pictures known to be opaque let pixman copy instead of blend.
  if (opaque) {
    PixPtr x(pixman_image_create_bits(PIXMAN_x8r8g8b8, s->w, s->h, dst, pixman_image_get_stride(img.get())));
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

pixman_image_t* sourceOf(const std::string& key) {
  pixman_image_t* p = nullptr;
  std::memcpy(&p, key.data(), sizeof p);
  return p;
}

}  // namespace

class SdlRenderer::ScaledCache {
 public:
  // Least recently drawn go first.
  static constexpr size_t kMaxBytes = kMaxScaledBytes;

  // A new frame: what was not drawn in the last two frames goes, so a layer that
  // drifts (a sliding popup) leaves no copies behind it.
  void beginFrame() {
    ++frame_;
    while (!lru_.empty() && lru_.back().used + 1 < frame_) erase(std::prev(lru_.end()));
    lastSeen_ = std::move(seen_);
    seen_.clear();
  }
  pixman_image_t* find(const std::string& k) {
    auto it = index_.find(k);
    if (it == index_.end()) return nullptr;
    it->second->used = frame_;
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->img.get();
  }
  // A copy pays off only for what stays put, so one is made when a key comes again
  // in the next frame (or twice in one): a moving picture keeps the direct draw.
  bool admit(const std::string& k) {
    if (seen_.size() > 8192) seen_.clear();
    bool again = !seen_.insert(k).second;
    return again || lastSeen_.count(k) != 0;
  }
  pixman_image_t* insert(const std::string& k, PixPtr img, size_t bytes) {
    if (bytes > kMaxBytes) return nullptr;
    while (bytes_ + bytes > kMaxBytes && !lru_.empty()) erase(std::prev(lru_.end()));
    seen_.erase(k);
    lastSeen_.erase(k);
    lru_.push_front(Entry{k, std::move(img), bytes, frame_});
    index_[k] = lru_.begin();
    bytes_ += bytes;
    return lru_.front().img.get();
  }
  // Before `pic` goes, so that a later picture at the same address gets no stale copy.
  void dropSource(pixman_image_t* pic) {
    for (auto it = lru_.begin(); it != lru_.end();) {
      auto next = std::next(it);
      if (sourceOf(it->key) == pic) erase(it);
      it = next;
    }
    for (auto* set : {&seen_, &lastSeen_})
      for (auto it = set->begin(); it != set->end();) it = sourceOf(*it) == pic ? set->erase(it) : std::next(it);
  }
  size_t size() const { return lru_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::string key;
    PixPtr img;
    size_t bytes;
    uint64_t used;  // the frame it was last drawn in
  };
  void erase(std::list<Entry>::iterator it) {
    bytes_ -= it->bytes;
    index_.erase(it->key);
    lru_.erase(it);
  }
  std::list<Entry> lru_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::unordered_set<std::string> seen_, lastSeen_;  // keys drawn without a copy, this frame and the last
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
};

namespace {

// The texels `src` of `img` on the node quad (0,0)-(size), carried to pixels by `m`:
// a pixel takes the texel under its centre, nothing outside the quad.
void drawPicture(pixman_image_t* frame, const SdlRenderer::Image& img, const Rect& src, Size size,
                 const AffineTransform& m, Color3B tint, uint8_t alpha, std::vector<uint32_t>& scratch,
                 SdlRenderer::ScaledCache* cache) {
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
               uint8_t alpha, SdlRenderer::ScaledCache* cache) {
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

}  // namespace

// The SDL copy of a picture, kept in Texture::rendererData. A renderer owns the SDL
// textures it made: when it goes, the entries stay behind empty and are rebuilt by
// the next renderer that draws them.
struct SdlRenderer::TextureEntry {
  SdlRenderer* owner = nullptr;
  Image img;
};

void freeTextureEntry(void* p) {
  auto* e = static_cast<SdlRenderer::TextureEntry*>(p);
  if (!e) return;
  if (e->owner) {
    e->owner->entries_.erase(e);
    e->owner->dropImage(e->img);
  }
  delete e;
}

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

AffineTransform designToFrame(float width, float height) {
  AffineTransform v;
  v.a = width / kDesignWidth;
  v.d = -height / kDesignHeight;
  v.ty = height;
  return v;
}

namespace {

// What the current OpenGL context draws with ("llvmpipe (LLVM 15.0.6, 256 bits)"),
// for SDL's OpenGL renderers; empty for the others.
std::string glRendererName(const std::string& renderer) {
  if (renderer.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

// SDL's software renderer by its index: asked for by flags, SDL_RENDER_DRIVER would still win.
int softwareRenderDriver() {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) return i;
  }
  return -1;
}

WindowDraw windowDrawSetting() {
  const char* v = getenv("PV_WINDOW_DRAW");
  if (!v || !*v) return WindowDraw::Auto;
  if (std::strcmp(v, "sdl") == 0) return WindowDraw::Sdl;
  if (std::strcmp(v, "frame") == 0) return WindowDraw::Frame;
  warn("PV_WINDOW_DRAW=%s is neither sdl nor frame; choosing by the renderer", printable(v).c_str());
  return WindowDraw::Auto;
}

}  // namespace

bool SdlRenderer::drawsOwnFrame(uint32_t rendererFlags, const std::string& renderer, const std::string& glRenderer) {
  if (!(rendererFlags & SDL_RENDERER_ACCELERATED)) return true;
  if (renderer.rfind("opengl", 0) != 0) return false;
  // OpenGL that Mesa rasterises on the CPU calls itself accelerated.
  std::string gl = glRenderer;
  std::transform(gl.begin(), gl.end(), gl.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (gl.find(cpu) != std::string::npos) return true;
  return false;
}

bool SdlRenderer::resizeOwnFrame() {
  const int w = frameWidth(), h = frameHeight();
  if (w <= 0 || h <= 0) return false;
  frameBytes_.assign(static_cast<size_t>(w) * h * 4, 0);
  if (stream_) SDL_DestroyTexture(stream_);
  stream_ = nullptr;
  return bindFrame(w, h);
}

// The frame goes to the window as one picture: a single copy where SDL would have
// drawn every picture of the scene on the CPU.
void SdlRenderer::uploadOwnFrame() {
  if (!target_) return;
  const int w = target_->w, h = target_->h;
  if (!stream_) {
    stream_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!stream_) {
      log("render: cannot make the window's frame texture: %s", SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(stream_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(stream_, nullptr, frameBytes_.data(), w * 4);
  SDL_RenderCopy(renderer_, stream_, nullptr, nullptr);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(int width, int height, bool vsync, WindowDraw draw) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log("render: no video: %s", SDL_GetError());
    return nullptr;
  }
  r->videoInit_ = true;
  // Pictures are stretched to the frame; smooth them.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A window larger than the screen would open partly off it. The drivers without a
  // screen (dummy, offscreen) only make up a size for it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool screen = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
  SDL_Rect usable;
  if (screen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    Size fit = fitToScreen(Size(width, height), Size(usable.w, usable.h));
    if (fit != Size(width, height)) {
      log("window: %dx%d does not fit the screen (%dx%d free); opening %dx%d", width, height, usable.w, usable.h,
          static_cast<int>(fit.width), static_cast<int>(fit.height));
      width = static_cast<int>(fit.width);
      height = static_cast<int>(fit.height);
    }
  }
  // A dense screen (a browser at pixel ratio 2) gets a frame of its own pixels, not a
  // stretched one; window units still map touches (InputMapper).
  r->window_ = SDL_CreateWindow("Pennyvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r->window_) {
    log("render: cannot open a window: %s", SDL_GetError());
    return nullptr;
  }
  // SDL's software renderer shows its frames through the window's shared memory, not
  // through an OpenGL texture that a machine without a GPU rasterises on the CPU too.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  uint32_t flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  r->renderer_ = SDL_CreateRenderer(r->window_, -1, flags);
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) {
    log("render: no renderer for the window: %s", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r->renderer_, &info);
  const std::string name = info.name ? info.name : "", gl = glRendererName(name);
  if (draw == WindowDraw::Auto) draw = windowDrawSetting();
  r->ownFrame_ = draw == WindowDraw::Frame || (draw == WindowDraw::Auto && drawsOwnFrame(info.flags, name, gl));
  log("render: SDL's %s renderer%s%s%s: %s", name.c_str(), gl.empty() ? "" : " on ", gl.c_str(),
      (info.flags & SDL_RENDERER_ACCELERATED) ? "" : " (not accelerated)",
      r->ownFrame_ ? "the game draws each frame and hands it over as one picture" : "SDL draws each picture");
  if (r->ownFrame_) {
    // One picture a frame is a plain copy: SDL's software renderer does it, straight
    // into the window's shared memory, where OpenGL on a CPU rasteriser costs more.
    if (!(info.flags & SDL_RENDERER_SOFTWARE) && !gl.empty()) {
      SDL_DestroyRenderer(r->renderer_);
      r->renderer_ = SDL_CreateRenderer(r->window_, softwareRenderDriver(), SDL_RENDERER_SOFTWARE);
      if (!r->renderer_) {
        log("render: no software renderer for the window: %s", SDL_GetError());
        return nullptr;
      }
    }
    r->scaled_ = std::make_unique<ScaledCache>();
    if (!r->resizeOwnFrame()) {
      log("render: cannot make a frame for the window: %s", SDL_GetError());
      return nullptr;
    }
  }
  if (!r->init()) return nullptr;
  Director::instance().setFrameSize(Size(r->frameWidth(), r->frameHeight()));
  return r;
}

// Points the offscreen surface and pixman's view of it at frameBytes_.
bool SdlRenderer::bindFrame(int w, int h) {
  if (frame_) pixman_image_unref(frame_);
  if (target_) SDL_FreeSurface(target_);
  frame_ = nullptr;
  target_ = SDL_CreateRGBSurfaceWithFormatFrom(frameBytes_.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!target_) return false;
  frame_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, reinterpret_cast<uint32_t*>(frameBytes_.data()), w * 4);
  return frame_ != nullptr;
}

bool SdlRenderer::takeFrame(std::vector<uint8_t>& pixels) {
  if (!target_ || window_) return false;  // a window's own frame is still to be shown
  const int w = target_->w, h = target_->h;
  pixels.resize(frameBytes_.size());
  std::swap(pixels, frameBytes_);
  if (bindFrame(w, h)) return true;
  std::swap(pixels, frameBytes_);  // keep drawing where it drew
  bindFrame(w, h);
  return false;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, bool keepCopies) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer);
  if (width <= 0 || height <= 0) {
    log("render: bad frame size %dx%d", width, height);
    return nullptr;
  }
  r->frameBytes_.resize(static_cast<size_t>(width) * height * 4);
  if (!r->bindFrame(width, height)) {
    log("render: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
    return nullptr;
  }
  if (keepCopies) r->scaled_ = std::make_unique<ScaledCache>();
  if (!r->init()) return nullptr;
  return r;
}

bool SdlRenderer::init() {
  Texture::freeRendererData = &freeTextureEntry;
  SDL_RendererInfo info;
  textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0) {
    // Prefer a 32-bit format with alpha that the renderer takes natively.
    for (uint32_t i = 0; i < info.num_texture_formats; ++i) {
      if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && SDL_BITSPERPIXEL(info.texture_formats[i]) == 32) {
        textureFormat_ = info.texture_formats[i];
        break;
      }
    }
  }
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (TTF_Init() == 0) {
    ttfInit_ = true;
    font_ = TTF_OpenFont(kFontPath, kFontPixels);
    if (!font_) log("render: no label font (%s): boxes are drawn without text", TTF_GetError());
  } else {
    log("render: no font engine (%s): boxes are drawn without text", TTF_GetError());
  }
  view_ = designToFrame(frameWidth(), frameHeight());
  return true;
}

SdlRenderer::~SdlRenderer() {
  scaled_.reset();  // all of it goes; no need to sort out each picture's copies
  for (auto* e : entries_) {
    dropImage(e->img);
    e->owner = nullptr;
  }
  entries_.clear();
  for (auto& [text, l] : labels_) dropImage(l);
  labels_.clear();
  if (font_) TTF_CloseFont(font_);
  if (ttfInit_) TTF_Quit();
  if (stream_) SDL_DestroyTexture(stream_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (frame_) pixman_image_unref(frame_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

size_t SdlRenderer::scaledCacheSize() const { return scaled_ ? scaled_->size() : 0; }

size_t SdlRenderer::scaledCacheBytes() const { return scaled_ ? scaled_->bytes() : 0; }

int SdlRenderer::frameWidth() const {
  if (target_ && !window_) return target_->w;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::frameHeight() const {
  if (target_ && !window_) return target_->h;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

bool SdlRenderer::makeImage(SDL_Surface* s, Image& out) {
  out = Image{};
  if (!s) return false;
  out.w = s->w;
  out.h = s->h;
  if (pixmanDraws()) {
    return pictureFromSurface(s, out);
  }
  if (s->format->format == textureFormat_) {
    out.tex = SDL_CreateTextureFromSurface(renderer_, s);
  } else if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, textureFormat_, 0)) {
    out.tex = SDL_CreateTextureFromSurface(renderer_, c);
    SDL_FreeSurface(c);
  }
  if (out.tex) SDL_SetTextureBlendMode(out.tex, SDL_BLENDMODE_BLEND);
  return out.tex != nullptr;
}

void SdlRenderer::dropImage(Image& img) {
  if (img.tex) SDL_DestroyTexture(img.tex);
  if (img.pix) {
    if (scaled_) scaled_->dropSource(img.pix);
    pixman_image_unref(img.pix);
  }
  img = Image{};
}

const SdlRenderer::Image* SdlRenderer::imageFor(const Texture& texRef) {
  auto& tex = const_cast<Texture&>(texRef);
  auto* e = static_cast<TextureEntry*>(tex.rendererData);
  if (e && e->owner == this) return e->img.ready() ? &e->img : nullptr;
  SDL_Surface* s = tex.getSurface();
  if (!s) return nullptr;
  if (e && e->owner) {
    // Drawn by another renderer before; move it here.
    e->owner->entries_.erase(e);
    e->owner->dropImage(e->img);
    e->owner = nullptr;
  }
  if (!e) {
    e = new TextureEntry;
    tex.rendererData = e;
  }
  // A failed upload is remembered (empty image) so it is not retried every frame.
  e->owner = this;
  entries_.insert(e);
  if (!makeImage(s, e->img)) {
    log("render: cannot upload %s: %s", tex.getName().c_str(), SDL_GetError());
    return nullptr;
  }
  return &e->img;
}

bool SdlRenderer::beginFrame() {
  presented_ = false;
  view_ = designToFrame(frameWidth(), frameHeight());
  if (scaled_) scaled_->beginFrame();
  if (pixmanDraws()) {
    // A window's frame follows the window's size.
    if (ownFrame_ && (!target_ || target_->w != frameWidth() || target_->h != frameHeight()) && !resizeOwnFrame()) {
      log("render: cannot make a %dx%d frame: %s", frameWidth(), frameHeight(), SDL_GetError());
      return false;
    }
    pixman_color_t black{0, 0, 0, 0xffff};
    pixman_box32_t all{0, 0, target_->w, target_->h};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, frame_, &black, 1, &all);
    return true;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  return true;
}

void SdlRenderer::drawFrame() {
  if (!beginFrame()) return;
  Director::instance().drawScene(*this);
}

void SdlRenderer::present() {
  if (!window_) return;
  if (ownFrame_) uploadOwnFrame();
  SDL_RenderPresent(renderer_);
  presented_ = true;
  ++presents_;
}

void SdlRenderer::renderFrame() {
  if (window_ && !ScreenCapture::hasPending()) {
    // Hashing the draw calls costs a small part of drawing them; a still screen
    // is then neither drawn nor presented.
    uint64_t signature = frameSignature(frameWidth(), frameHeight());
    if (signature == shownSignature_ && presented_) return;
    shownSignature_ = signature;
  } else {
    shownSignature_ = 0;
  }
  drawFrame();
  ScreenCapture::processPending(*this);
  present();
}

// Solid rectangles that do not overlap, in node space, carried to pixels by `m`.
void SdlRenderer::quads(const AffineTransform& m, const Rect* r, int n, Color3B color, uint8_t alpha) {
  if (alpha == 0) return;
  if (pixmanDraws()) {
    // In one go: a turned box's outline is then one pixman call, not four.
    Rect kept[4];
    int k = 0;
    for (int i = 0; i < n; ++i) {
      if (r[i].size.width > 0 && r[i].size.height > 0) kept[k++] = r[i];
      if (k == 4 || (i == n - 1 && k > 0)) {
        fillQuads(frame_, m, kept, k, color, alpha, scaled_.get());
        k = 0;
      }
    }
    return;
  }
  for (int i = 0; i < n; ++i) quad(m, r[i], color, alpha);
}

// A solid rectangle `r` in node space, carried to pixels by `m`.
void SdlRenderer::quad(const AffineTransform& m, const Rect& r, Color3B color, uint8_t alpha) {
  if (alpha == 0 || r.size.width <= 0 || r.size.height <= 0) return;
  if (pixmanDraws()) {
    fillQuads(frame_, m, &r, 1, color, alpha, scaled_.get());
    return;
  }
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, alpha);
  if (nearZero(m.b) && nearZero(m.c)) {
    Vec2 p0 = m.apply(r.origin), p1 = m.apply(Vec2{r.getMaxX(), r.getMaxY()});
    SDL_FRect d{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    SDL_RenderFillRectF(renderer_, &d);
    return;
  }
  Vec2 c[4] = {m.apply(r.origin), m.apply(Vec2{r.getMaxX(), r.getMinY()}), m.apply(Vec2{r.getMaxX(), r.getMaxY()}),
               m.apply(Vec2{r.getMinX(), r.getMaxY()})};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{c[i].x, c[i].y}, sdlColor(color, alpha), {0, 0}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

// The part `src` (pixels, top-left origin) of a texture on the node-space quad
// (0,0)-(size), carried to pixels by `m`.
void SdlRenderer::texturedQuad(const Image& img, const Rect& src, Size size, const AffineTransform& m,
                               Color3B tint, uint8_t alpha) {
  if (alpha == 0 || size.width <= 0 || size.height <= 0 || src.size.width <= 0 || src.size.height <= 0) return;
  if (pixmanDraws()) {
    drawPicture(frame_, img, src, size, m, tint, alpha, tinted_, scaled_.get());
    return;
  }
  SDL_Texture* t = img.tex;
  const float texW = img.w, texH = img.h;
  // The texels of a plain or quarter-turned copy.
  const SDL_Rect s{static_cast<int>(std::lround(src.origin.x)), static_cast<int>(std::lround(src.origin.y)),
                   static_cast<int>(std::lround(src.size.width)), static_cast<int>(std::lround(src.size.height))};
  if (nearZero(m.b) && nearZero(m.c)) {
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, alpha);
    // Axis-aligned (the usual case): a plain copy, much cheaper than triangles.
    Vec2 p0 = m.apply(Vec2{0, 0}), p1 = m.apply(Vec2{size.width, size.height});
    SDL_FRect d{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    int flip = SDL_FLIP_NONE;
    if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
    if (p1.y > p0.y) flip |= SDL_FLIP_VERTICAL;  // node space is y-up, pixels y-down
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer_, t, &s, &d);
    else
      SDL_RenderCopyExF(renderer_, t, &s, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  if (nearZero(m.a) && nearZero(m.d)) {
    // A quarter turn. SDL's software renderer turns such quads into copies itself and
    // gets the picture transposed, so do the copy here: picture x runs along m.b
    // (screen y) and picture y (downwards) along -m.c (screen x).
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, alpha);
    float w = std::fabs(m.b) * size.width, h = std::fabs(m.c) * size.height;
    Vec2 centre = m.apply(Vec2{size.width / 2, size.height / 2});
    SDL_FRect d{centre.x - w / 2, centre.y - h / 2, w, h};
    int flip = SDL_FLIP_NONE;
    if (m.b < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (m.c < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(renderer_, t, &s, &d, 90, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  float u0 = src.getMinX() / texW, u1 = src.getMaxX() / texW;
  float vTop = src.getMinY() / texH, vBottom = src.getMaxY() / texH;
  Vec2 c[4] = {m.apply(Vec2{0, 0}), m.apply(Vec2{size.width, 0}), m.apply(Vec2{size.width, size.height}),
               m.apply(Vec2{0, size.height})};
  // Vertex colours carry the tint and the opacity here.
  SDL_Color col = sdlColor(tint, alpha);
  SDL_Vertex v[4] = {{{c[0].x, c[0].y}, col, {u0, vBottom}},
                     {{c[1].x, c[1].y}, col, {u1, vBottom}},
                     {{c[2].x, c[2].y}, col, {u1, vTop}},
                     {{c[3].x, c[3].y}, col, {u0, vTop}}};
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
}

void SdlRenderer::drawTexture(const Texture& tex, const Rect& src, Size size, const AffineTransform& world,
                              uint8_t opacity, Color3B tint) {
  if (tex.isPlaceholder()) {
    drawBox(tex.getName(), size, world, opacity, tex.getPlaceholderColor());
    return;
  }
  // The caller's part is in design units; a 2x file has more texels to them.
  const float k = tex.getScale();
  const Rect texels(src.origin.x * k, src.origin.y * k, src.size.width * k, src.size.height * k);
  if (const Image* img = imageFor(tex)) texturedQuad(*img, texels, size, view_ * world, tint, opacity);
}

const SdlRenderer::Image* SdlRenderer::label(const std::string& text) {
  auto it = labels_.find(text);
  if (it != labels_.end()) return it->second.ready() ? &it->second : nullptr;
  if (labels_.size() >= kMaxLabels) {
    for (auto& [k, l] : labels_) dropImage(l);
    labels_.clear();
  }
  Image& slot = labels_[text];
  // Rendered white once; the box picks its text colour through the tint.
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255})) {
    makeImage(s, slot);
    SDL_FreeSurface(s);
  }
  return slot.ready() ? &slot : nullptr;
}

void SdlRenderer::drawBox(const std::string& text, Size size, const AffineTransform& world, uint8_t opacity,
                          Color3B color) {
  if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
  AffineTransform m = view_ * world;
  float w = size.width, h = size.height;
  float border = std::min(2.0f, std::min(w, h) / 4);
  // Fill and outline do not overlap, so a half-transparent box blends evenly.
  quad(m, Rect(border, border, w - 2 * border, h - 2 * border), color, opacity);
  Color3B edge = darker(color);
  const Rect outline[4] = {Rect(0, 0, w, border), Rect(0, h - border, w, border),
                           Rect(0, border, border, h - 2 * border), Rect(w - border, border, border, h - 2 * border)};
  quads(m, outline, 4, edge, opacity);
  if (text.empty() || !font_) return;
  const Image* l = label(text);
  if (!l) return;
  float k = kLabelHeight / l->h;
  k = std::min(k, (w - 2 * border - 4) / l->w);
  k = std::min(k, (h - 2 * border) / l->h);
  float tw = l->w * k, th = l->h * k;
  if (th < 4) return;  // too small to read
  int lum = (color.r * 299 + color.g * 587 + color.b * 114) / 1000;
  Color3B ink = lum > 140 ? Color3B{0, 0, 0} : Color3B{255, 255, 255};
  AffineTransform place;
  place.tx = (w - tw) / 2;
  place.ty = (h - th) / 2;
  texturedQuad(*l, Rect(0, 0, l->w, l->h), Size(tw, th), m * place, ink, opacity);
}

void SdlRenderer::fillRect(const Rect& r, const AffineTransform& world, Color3B color, uint8_t opacity) {
  quad(view_ * world, r, color, opacity);
}

SurfacePtr SdlRenderer::readPixels() {
  if (target_) {
    SurfacePtr copy(SDL_ConvertSurfaceFormat(target_, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!copy) log("render: cannot read the frame: %s", SDL_GetError());
    return copy;
  }
  // A presented window buffer holds nothing reliable; draw the same frame again.
  if (presented_) drawFrame();
  int w = frameWidth(), h = frameHeight();
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    log("render: cannot read the frame: %s", SDL_GetError());
    return nullptr;
  }
  return s;
}

bool SdlRenderer::savePng(const std::string& path, std::string* why) {
  std::string reason;
  SurfacePtr px = readPixels();
  // A photo of the screen has no transparency: written as RGB, beside the target and
  // renamed, so a reader never sees half a picture.
  if (!px)
    reason = "cannot read the frame";
  else if (writePng(path, px.get(), PngEncoding::Small, &reason))
    return true;
  log("render: cannot write %s: %s", printable(path).c_str(), printable(reason).c_str());
  if (why) *why = reason;
  return false;
}

}  // namespace pv
