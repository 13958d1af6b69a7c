// Drawing a frame's quads, pictures and labels: with SDL's renderer in a window, with
// the rasteriser offscreen and in a window that draws its own frame.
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
#include "engine/render/rasteriser.h"
#include "engine/render/window.h"

namespace pv {

namespace {

// Nominal height of a label line in the box's own units.
constexpr float kLabelHeight = 20;
// A label longer than this many distinct texts in play is a leak, not a scene.
constexpr size_t kMaxLabels = 4096;

SDL_Color sdlColor(Color3B c, uint8_t a) { return SDL_Color{c.r, c.g, c.b, a}; }

Color3B darker(Color3B c) {
  return {static_cast<unsigned char>(c.r * 3 / 5), static_cast<unsigned char>(c.g * 3 / 5),
          static_cast<unsigned char>(c.b * 3 / 5)};
}

}  // namespace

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

}  // namespace pv
