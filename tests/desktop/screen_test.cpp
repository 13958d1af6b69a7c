// The game's window on a display server without a window manager (Xvfb): F11
// fills the screen with the whole picture and gives the window back, and a frame
// size larger than the screen opens a window that fits on it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
    pvtest::writePng(dir + "/red.png", 8, 8, [](int, int) { return SDL_Color{255, 0, 0, 255}; });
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
    s->setScale(pv::kDesignWidth / 8, pv::kDesignHeight / 8);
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

}  // namespace
