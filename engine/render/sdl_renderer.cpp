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

}  // namespace pv
