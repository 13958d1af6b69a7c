// The offscreen frame: its surface and pixman's view of it, and the frame read back
// (shots, screenshots, the photo).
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
