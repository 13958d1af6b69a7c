// The game's window on a display server without a window manager and without a GPU
// (Xvfb): F11 fills the screen with the whole picture and gives the window back, a
// frame size larger than the screen opens a window that fits on it, and the window
// draws its own frames, showing what the offscreen renderer draws.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/window.h"
#include "tests/render/fixture.h"
// X11's headers last: their macros (None, Bool) clash with names above.
#include <SDL_syswm.h>

#include "tests/desktop/xvfb.h"

// SDL unloads the desktop bus library and OpenGL (with Mesa's driver) before the leak
// check, which then finds their own few blocks without knowing whose they are. Kept
// loaded, what OpenGL keeps is still reachable, and the bus library's blocks (gone
// for good) are named and left to it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
static const bool kept = [] {
  for (const char* lib : {"libdbus-1.so.3", "libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  return true;
}();

namespace {

constexpr int kScreenW = 1600, kScreenH = 900;

class Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    pv::setLogToStderr(false);
    ASSERT_TRUE(server.ready()) << "cannot start Xvfb";
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    dir = pvtest::makeScratchDir("screen");
    pv::FileUtils::instance().reset();
    pv::FileUtils::instance().setAssetRoot(dir);
    pv::FileUtils::instance().setWritablePath(dir + "/data");
    pvtest::writePng(dir + "/red.png", 96, 64, [](int, int) { return SDL_Color{255, 0, 0, 255}; });
    // A soft round shape with a gradient: what cut-out art is like.
    pvtest::writePng(dir + "/prop.png", 40, 30, [](int x, int y) {
      float dx = (x - 20) / 20.0f, dy = (y - 15) / 15.0f;
      return SDL_Color{static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 8), 160,
                       static_cast<Uint8>(dx * dx + dy * dy < 1 ? 255 : dx * dx + dy * dy < 1.3f ? 128 : 0)};
    });
    std::ofstream(dir + "/pictures.json") << R"({"box.png": [200, 90, "#3366cc"]})";
    pv::TextureCache::instance().reloadPlaceholders();
    pv::TextureCache::instance().removeAllTextures();
  }
  void TearDown() override {
    pv::Director::instance().end();
    renderer.reset();
    pv::TextureCache::instance().removeAllTextures();
    pv::FileUtils::instance().reset();
    std::filesystem::remove_all(dir);
  }
  unsigned long xid() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    EXPECT_TRUE(SDL_GetWindowWMInfo(renderer->window(), &info));
    return info.info.x11.window;
  }
  // A red picture over the whole design area.
  void redScene() {
    pv::Scene* scene = pv::Scene::create();
    pv::Sprite* s = pv::Sprite::create("red.png");
    s->setPosition(pv::kDesignWidth / 2, pv::kDesignHeight / 2);
    s->setScale(10);
    scene->addChild(s);
    pv::Director::instance().runWithScene(scene);
  }
  // Draws frames until the screen shows `colour` at every point (the display server
  // may take a moment over a window that grew), or a second has gone.
  bool shows(std::initializer_list<std::pair<int, int>> points, unsigned long colour) {
    for (int i = 0; i < 100; ++i) {
      mapper.pollEvents();
      renderer->invalidate();
      renderer->renderFrame();
      bool all = true;
      for (auto [x, y] : points) all = all && server.pixel(x, y) == colour;
      if (all) return true;
      SDL_Delay(10);
    }
    return false;
  }
  void pressF11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(renderer->window());
    e.key.keysym.sym = SDLK_F11;
    mapper.handle(e);
    mapper.pollEvents();
  }
  // The window's place and size on the screen, SDL's drawable size and the director's frame all agree.
  void expectWindow(int x, int y, int w, int h) {
    int gx = -1, gy = -1, gw = -1, gh = -1;
    ASSERT_TRUE(server.geometry(xid(), gx, gy, gw, gh));
    EXPECT_EQ(gw, w);
    EXPECT_EQ(gh, h);
    if (x >= 0) {
      EXPECT_EQ(gx, x);
      EXPECT_EQ(gy, y);
    }
    EXPECT_EQ(renderer->frameWidth(), w);
    EXPECT_EQ(renderer->frameHeight(), h);
    EXPECT_EQ(pv::Director::instance().getFrameSize(), pv::Size(w, h));
  }

  pvtest::Xvfb server{kScreenW, kScreenH};
  std::string dir;
  std::unique_ptr<pv::SdlRenderer> renderer;
  pv::InputMapper mapper;
};

TEST_F(Screen, F11FillsTheScreenWithThePictureAndGivesTheWindowBack) {
  renderer = pv::SdlRenderer::createWindow(1280, 720, false);
  ASSERT_NE(renderer, nullptr);
  pv::setupGameWindow(renderer->window(), "", false);
  mapper.pollEvents();
  int x0 = -1, y0 = -1, w0 = 0, h0 = 0;
  ASSERT_TRUE(server.geometry(xid(), x0, y0, w0, h0));
  expectWindow(x0, y0, 1280, 720);
  redScene();

  pressF11();
  EXPECT_TRUE(pv::isFullscreen(renderer->window()));
  expectWindow(0, 0, kScreenW, kScreenH);
  // The whole picture: the far corners too, not just the part the old window covered.
  EXPECT_TRUE(shows({{0, 0}, {kScreenW - 1, 0}, {0, kScreenH - 1}, {kScreenW - 1, kScreenH - 1}}, 0xff0000));

  pressF11();
  EXPECT_FALSE(pv::isFullscreen(renderer->window()));
  expectWindow(x0, y0, 1280, 720);
  EXPECT_TRUE(shows({{x0, y0}, {x0 + 1279, y0 + 719}}, 0xff0000));
  EXPECT_NE(server.pixel(kScreenW - 1, kScreenH - 1), 0xff0000u) << "the window is its old size again";

  // And in once more, straight from --fullscreen's path.
  pv::setFullscreen(renderer->window(), true);
  mapper.pollEvents();
  expectWindow(0, 0, kScreenW, kScreenH);
}

TEST_F(Screen, AFrameSizeLargerThanTheScreenFitsOnIt) {
  struct Case {
    int w, h, fitW, fitH;
  } cases[] = {
      {2400, 1200, 1600, 800},  // the same shape, as large as fits
      {1000, 1800, 500, 900},
      {1600, 900, 1600, 900},   // exactly the screen
      {1280, 720, 1280, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    renderer = pv::SdlRenderer::createWindow(c.w, c.h, false);
    ASSERT_NE(renderer, nullptr);
    mapper.pollEvents();
    int x = -1, y = -1, w = 0, h = 0;
    ASSERT_TRUE(server.geometry(xid(), x, y, w, h));
    EXPECT_EQ(w, c.fitW);
    EXPECT_EQ(h, c.fitH);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, kScreenW);
    EXPECT_LE(y + h, kScreenH);
    EXPECT_EQ(renderer->frameWidth(), c.fitW);
    renderer.reset();
  }
}

TEST(WindowDraw, TheGameDrawsTheFrameWhereSdlWouldDrawOnTheCpu) {
  struct Case {
    uint32_t flags;
    const char* renderer;
    const char* gl;
    bool own;
  } cases[] = {
      {SDL_RENDERER_SOFTWARE, "software", "", true},
      {SDL_RENDERER_ACCELERATED, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {SDL_RENDERER_ACCELERATED, "opengles2", "softpipe", true},
      {SDL_RENDERER_ACCELERATED, "opengl", "Software Rasterizer", true},
      {SDL_RENDERER_ACCELERATED, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {SDL_RENDERER_ACCELERATED, "opengl", "", false},  // nothing said: taken as the GPU it claims
      {SDL_RENDERER_ACCELERATED, "direct3d11", "", false},
      {SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE, "metal", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pv::SdlRenderer::drawsOwnFrame(c.flags, c.renderer, c.gl), c.own) << c.renderer << " " << c.gl;
}

class ScreenDrivers : public Screen, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    Screen::SetUp();
    setenv("SDL_RENDER_DRIVER", GetParam(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("PV_WINDOW_DRAW");
    Screen::TearDown();
  }
  // Pictures plain, stretched, turned, faded and tinted, and a labelled box.
  void busyScene() {
    pv::Scene* scene = pv::Scene::create();
    auto add = [&](const char* file, float x, float y, float scale, float turn, uint8_t opacity, pv::Color3B tint) {
      pv::Sprite* s = pv::Sprite::create(file);
      s->setPosition(x, y);
      s->setScale(scale);
      s->setRotation(turn);
      s->setOpacity(opacity);
      s->setColor(tint);
      scene->addChild(s);
    };
    const pv::Color3B white{255, 255, 255};
    add("prop.png", 120, 500, 1, 0, 255, white);
    add("prop.png", 300, 480, 2.5f, 0, 255, white);
    add("prop.png", 520, 450, 2, 30, 255, white);
    add("prop.png", 700, 480, 3, 0, 140, white);
    add("prop.png", 860, 500, 2, 0, 255, pv::Color3B{255, 120, 40});
    add("box.png", 480, 200, 1, 10, 255, white);
    add("box.png", 200, 150, 1, 0, 200, white);
    pv::Director::instance().runWithScene(scene);
  }
};

TEST_P(ScreenDrivers, TheWindowDrawsItsOwnFrameAndShowsWhatOffscreenDraws) {
  // Xvfb has no GPU: SDL's software renderer, or OpenGL on Mesa's CPU rasteriser.
  renderer = pv::SdlRenderer::createWindow(640, 400, false);
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->ownFrame());
  busyScene();
  auto offscreen = pv::SdlRenderer::createOffscreen(640, 400);
  ASSERT_NE(offscreen, nullptr);
  offscreen->drawFrame();
  pv::SurfacePtr want = offscreen->readPixels();
  ASSERT_NE(want, nullptr);

  int x = 0, y = 0, w = 0, h = 0;
  size_t differ = 0;
  for (int i = 0; i < 100; ++i) {
    mapper.pollEvents();
    renderer->invalidate();
    renderer->renderFrame();
    ASSERT_TRUE(server.geometry(xid(), x, y, w, h));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 400);
    std::vector<uint32_t> shown = server.pixels(x, y, w, h);
    ASSERT_EQ(shown.size(), size_t{640} * 400);
    differ = 0;
    for (int j = 0; j < h; ++j)
      for (int k = 0; k < w; ++k) {
        pvtest::Rgb a = pvtest::pixelAt(want.get(), k, j);
        uint32_t b = shown[static_cast<size_t>(j) * w + k];
        if (!pvtest::within(a, {int(b >> 16 & 255), int(b >> 8 & 255), int(b & 255)}, 2)) ++differ;
      }
    if (differ == 0) break;
    SDL_Delay(10);
  }
  EXPECT_EQ(differ, 0u) << "pixels on the screen that are not what offscreen draws";
  offscreen.reset();
}

TEST_P(ScreenDrivers, SdlDrawsWhenAsked) {
  renderer = pv::SdlRenderer::createWindow(640, 400, false, pv::WindowDraw::Sdl);
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->ownFrame());
  renderer.reset();
  setenv("PV_WINDOW_DRAW", "sdl", 1);
  renderer = pv::SdlRenderer::createWindow(640, 400, false);
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->ownFrame());
}

INSTANTIATE_TEST_SUITE_P(Renderers, ScreenDrivers, testing::Values("software", "opengl"));

}  // namespace
