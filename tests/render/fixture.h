// Shared set-up for the drawing tests: a scratch asset/writable folder with
// generated pictures, an offscreen renderer and pixel probes.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/core/trace.h"
#include "engine/render/sdl_renderer.h"

namespace pvtest {

struct Rgb {
  int r, g, b;
};

inline std::string makeScratchDir(const char* tag) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (std::string("pv-") + tag + "-XXXXXX")).string();
  char* d = mkdtemp(tmpl.data());
  EXPECT_NE(d, nullptr);
  return tmpl;
}

// A w x h picture filled per pixel by `fn(x, y)` (x, y from the top-left).
template <class F>
void writePng(const std::string& path, int w, int h, F fn) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      SDL_Color c = fn(x, y);
      uint8_t* p = px + y * s->pitch + x * 4;
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

inline Rgb pixelAt(SDL_Surface* s, int x, int y) {
  Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

inline bool within(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Equal up to rounding.
inline bool same(Rgb a, Rgb b) { return within(a, b, 3); }

inline std::ostream& operator<<(std::ostream& o, Rgb c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// Collects trace events as (ev, compact JSON with sorted keys, no t and f).
struct TraceLog {
  std::vector<std::pair<std::string, std::string>> events;
  TraceLog() {
    pv::Trace::instance().setObserver(
        [](const char* ev, json_t* obj, void* user) {
          // Time and frame stamps vary; the rest is compared.
          json_t* c = json_copy(obj);
          json_object_del(c, "t");
          json_object_del(c, "f");
          char* t = json_dumps(c, JSON_COMPACT | JSON_SORT_KEYS);
          static_cast<TraceLog*>(user)->events.emplace_back(ev ? ev : "", t ? t : "");
          free(t);
          json_decref(c);
        },
        this);
  }
  ~TraceLog() { pv::Trace::instance().setObserver(nullptr, nullptr); }
  std::vector<std::string> of(const std::string& ev) const {
    std::vector<std::string> out;
    for (auto& [e, j] : events)
      if (e == ev) out.push_back(j);
    return out;
  }
};

enum class Target { Offscreen, Window, WindowFrame };

// Tests of drawing run on every target: the offscreen rasteriser, a window through
// SDL's renderer, and a window that draws its own frame as offscreen and hands it over
// (both windows on SDL's dummy video driver, so no display is needed).
class DrawTest : public ::testing::TestWithParam<Target> {
 protected:
  // Plain fixtures (TEST_F) draw offscreen.
  virtual Target target() const { return GetParam(); }
  void SetUp() override {
    pv::setLogToStderr(false);
    dir_ = makeScratchDir("render");
    pv::FileUtils::instance().reset();
    pv::FileUtils::instance().setAssetRoot(dir_);
    pv::FileUtils::instance().setWritablePath(dir_ + "/data");
    // quad.png: 8x8, red top-left, green top-right, blue bottom-left, white bottom-right.
    writePng(dir_ + "/quad.png", 8, 8, [](int x, int y) {
      if (y < 4) return x < 4 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 255, 0, 255};
      return x < 4 ? SDL_Color{0, 0, 255, 255} : SDL_Color{255, 255, 255, 255};
    });
    writePng(dir_ + "/white.png", 10, 10, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
    std::ofstream(dir_ + "/pictures.json") << R"({"box.png": [200, 100, "#3366cc"], "pale.png": [200, 100, "#e0e0a0"]})";
    pv::TextureCache::instance().removeAllTextures();
    pv::TextureCache::instance().reloadPlaceholders();
  }
  void TearDown() override {
    pv::Director::instance().end();
    renderer_.reset();
    pv::TextureCache::instance().removeAllTextures();
    pv::FileUtils::instance().reset();
    std::filesystem::remove_all(dir_);
  }
  pv::SdlRenderer& offscreen(int w = 960, int h = 640) {
    renderer_.reset();
    if (target() != Target::Offscreen) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      renderer_ = pv::SdlRenderer::createWindow(
          w, h, false, target() == Target::Window ? pv::WindowDraw::Sdl : pv::WindowDraw::Frame);
    } else {
      renderer_ = pv::SdlRenderer::createOffscreen(w, h);
    }
    EXPECT_NE(renderer_, nullptr);
    pv::Director::instance().setFrameSize(pv::Size(w, h));
    return *renderer_;
  }
  // Runs `scene` as the director's scene and draws one frame.
  pv::SurfacePtr draw(pv::Scene* scene) {
    if (scene) pv::Director::instance().runWithScene(scene);
    renderer_->drawFrame();
    return renderer_->readPixels();
  }
  // A probe at design point (x, y) on a frame of the renderer's size.
  Rgb at(SDL_Surface* s, float x, float y) {
    int px = static_cast<int>(x * s->w / pv::kDesignWidth);
    int py = static_cast<int>((pv::kDesignHeight - y) * s->h / pv::kDesignHeight);
    return pixelAt(s, std::min(px, s->w - 1), std::min(py, s->h - 1));
  }
  std::string dir_;
  std::unique_ptr<pv::SdlRenderer> renderer_;
};

}  // namespace pvtest
