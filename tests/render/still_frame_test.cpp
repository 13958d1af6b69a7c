// A window draws and presents a frame only when it differs from what it shows.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/render/capture.h"
#include "engine/render/sdl_renderer.h"
#include "tests/render/fixture.h"

namespace {

// Both kinds of window: SDL drawing each picture, and the game drawing its own frame.
class StillFrameTest : public pvtest::DrawTest {};

TEST_P(StillFrameTest, AStillScreenIsPresentedOnceAndRedrawnOnlyForAChange) {
  pv::SdlRenderer& r = offscreen(480, 320);
  pv::Scene* scene = pv::Scene::create();
  pv::Sprite* s = pv::Sprite::create("quad.png");
  s->setPosition(300, 300);
  scene->addChild(s);
  pv::Director::instance().runWithScene(scene);

  r.renderFrame();
  r.renderFrame();
  r.renderFrame();
  EXPECT_EQ(r.presentCount(), 1u) << "nothing moved";

  // Each of these changes what the screen must show.
  s->setPosition(301, 300);
  r.renderFrame();
  EXPECT_EQ(r.presentCount(), 2u) << "moved";
  s->setOpacity(200);
  r.renderFrame();
  EXPECT_EQ(r.presentCount(), 3u) << "faded";
  s->setTexture("white.png");
  r.renderFrame();
  EXPECT_EQ(r.presentCount(), 4u) << "another picture";
  SDL_SetWindowSize(r.window(), 640, 320);
  ASSERT_EQ(r.frameWidth(), 640);
  r.renderFrame();
  EXPECT_EQ(r.presentCount(), 5u) << "another frame size";
  r.renderFrame();
  EXPECT_EQ(r.presentCount(), 5u);

  // Lost contents and captures always get a drawn frame.
  r.invalidate();
  r.renderFrame();
  EXPECT_EQ(r.presentCount(), 6u) << "uncovered";
  bool captured = false;
  pv::ScreenCapture::request("still.png", [&](bool ok, const std::string&) { captured = ok; });
  r.renderFrame();
  EXPECT_TRUE(captured);
  EXPECT_EQ(r.presentCount(), 7u) << "a capture draws the frame it saves";
}

INSTANTIATE_TEST_SUITE_P(Windows, StillFrameTest, testing::Values(pvtest::Target::Window, pvtest::Target::WindowFrame),
                         [](const testing::TestParamInfo<pvtest::Target>& i) {
                           return i.param == pvtest::Target::Window ? "Sdl" : "Frame";
                         });

}  // namespace
