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

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFontPixels = 24;
// Nominal height of a label line in the box's own units.
constexpr float kLabelHeight = 20;
// A label longer than this many distinct texts in play is a leak, not a scene.
constexpr size_t kMaxLabels = 4096;

SDL_Color sdlColor(Color3B c, uint8_t a) { return SDL_Color{c.r, c.g, c.b, a}; }

Color3B darker(Color3B c) {
  return {static_cast<unsigned char>(c.r * 3 / 5), static_cast<unsigned char>(c.g * 3 / 5),
          static_cast<unsigned char>(c.b * 3 / 5)};
}


// A picture for the rasteriser from a surface; false when it cannot be read.
bool pictureFromSurface(SDL_Surface* s, SdlRenderer::Image& out) {
  // Pictures come as A B G R (32-bit files) or A R G B; anything else is converted first.
  SurfacePtr converted;
  const uint32_t format = s->format->format;
  if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    s = converted.get();
  }
  if (!s || s->w <= 0 || s->h <= 0) return false;
  SDL_LockSurface(s);
  const bool made = makeRasterPicture(s->pixels, s->w, s->h, s->pitch, s->format->format == SDL_PIXELFORMAT_ABGR8888, out);
  SDL_UnlockSurface(s);
  return made;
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
    r->scaled_ = std::make_unique<RasterCache>();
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
  if (keepCopies) r->scaled_ = std::make_unique<RasterCache>();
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
