// The window: SDL's renderer, or a frame of its own drawn by the rasteriser and
// uploaded as one picture where SDL would draw on the CPU.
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

}  // namespace pv
