// The game's window on SDL's dummy video driver: minimum size and fullscreen (F11).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/window.h"

namespace {

// Each test gets a fresh 1280 x 720 window and calls the set-up function on it directly. F11 comes
// as a hand-built key event given straight to the input mapper, not through SDL's queue. The
// driver variable is set before the video subsystem starts, because SDL chooses its driver at that
// moment.
class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    pv::setLogToStderr(false);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    window = SDL_CreateWindow("t", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when there may be no window.
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  void pressF11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // The mapper is never handed the window here; this id is the event's only link to it.
    e.key.windowID = SDL_GetWindowID(window);
    e.key.keysym.sym = SDLK_F11;
    mapper.handle(e);
  }
  SDL_Window* window = nullptr;
  pv::InputMapper mapper;
};

TEST_F(GameWindow, MinimumSizeAndFullscreenFromTheStart) {
  // An icon that cannot be read leaves the default icon, nothing worse.
  pv::setupGameWindow(window, "/no/such/icon.png", true);
  int w = 0, h = 0;
  SDL_GetWindowMinimumSize(window, &w, &h);
  EXPECT_EQ(w, pv::kMinWindowWidth);
  EXPECT_EQ(h, pv::kMinWindowHeight);
  EXPECT_TRUE(pv::isFullscreen(window));
}

TEST_F(GameWindow, F11SwitchesInAndOutAndIsNoBackKey) {
  bool back = false;
  pv::InputHandlers h;
  h.backKey = [&] { back = true; };
  mapper.setHandlers(h);
  pv::setupGameWindow(window, "", false);
  EXPECT_FALSE(pv::isFullscreen(window));
  pressF11();
  EXPECT_TRUE(pv::isFullscreen(window));
  pressF11();
  EXPECT_FALSE(pv::isFullscreen(window));
  EXPECT_FALSE(back);
}

}  // namespace
