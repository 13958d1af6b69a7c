// The in-level photo of the frame, on a bare level whose photo button is hidden
// (yet takes the photo), drawn by an offscreen renderer so that the captures really
// are written and read back.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "keys/keys.h"
#include "engine/core/widgets.h"
#include "engine/render/capture.h"
#include "engine/render/sdl_renderer.h"
#include "frame/level_frame.h"
#include "frame/photo.h"
#include "tests/levelframe/frame_fixture.h"

namespace {

using frametest::FrameTest;

class PhotoProbe : public LevelFrame {
 public:
  static constexpr LevelSettings settings = {.level = 8, .sceneFile = "none.csb", .home = {57, 555},
                                             .next = {57, 385}, .sound = {57, 475},
                                             .capture = CaptureButton::Hidden, .capturePos = {920, 220}};
  static inline const LevelArt art = {};
  static pv::Scene* createScene() { return levelScene<PhotoProbe>(); }
  PhotoProbe() : LevelFrame(settings, art) {}
  int taskTouches = 0;  // touches that reached the rows: a row over the whole layer counts them

 protected:
  void enterLevel() override {
    auto* area = pv::Node::create();
    area->setContentSize({960, 640});
    addChild(area);
    Turn count{choice("touches", area, {call([this] { ++taskTouches; })}), {}};
    Step first = offer(count);
    tasks(series({count}));
    run(first);
  }
};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb pixel(SDL_Surface* s, int x, int y) {
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  Uint32 v = static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x];
  Uint8 r, g, b;
  SDL_GetRGB(v, c->format, &r, &g, &b);
  SDL_FreeSurface(c);
  return {r, g, b};
}

class LevelPhotoTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    pv::Director::instance().setFrameSize({960, 640});
    renderer_ = pv::SdlRenderer::createOffscreen(960, 640);
    ASSERT_TRUE(renderer_);
    pv::Scene* scene = PhotoProbe::createScene();
    pv::Director::instance().runWithScene(scene);
    level_ = static_cast<PhotoProbe*>(scene->getChildren().front());
    stepSeconds(7);  // past the interstitial card, which covers the scene
  }
  void TearDown() override {
    renderer_.reset();
    pv::Director::instance().setFrameSize({1280, 720});
    FrameTest::TearDown();
  }

  // A frame drawn: captures asked for are written and completed.
  void draw() { renderer_->renderFrame(); }
  bool tapCamera() { return tap(level_->captureButton->getPosition()); }
  std::vector<pv::Node*> buttons() const {
    return {level_->homeButton, level_->nextButton, level_->captureButton, level_->music.soundMenu};
  }
  pv::Sprite* print(size_t i) const {
    std::vector<pv::Sprite*> found;
    for (pv::Node* c : level_->getChildren())
      if (auto* s = dynamic_cast<pv::Sprite*>(c); s && s->getFileName() == photo::filePath()) found.push_back(s);
    return i < found.size() ? found[i] : nullptr;
  }

  std::unique_ptr<pv::SdlRenderer> renderer_;
  PhotoProbe* level_ = nullptr;
};

TEST_F(LevelPhotoTest, CameraHidesTheButtonsUntilTheCaptureCompletes) {
  // A banner is up: the layer is squeezed, and must not be in the picture.
  kv().setBoolForKey(keys::scaleY, true);
  kv().setIntegerForKey(keys::adData, 64);
  level_->setSceneScale(level_);
  const float squeezed = level_->getScaleY();
  ASSERT_LT(squeezed, 1.0f);
  clearEvents();

  EXPECT_TRUE(tapCamera());
  EXPECT_EQ(level_->taskTouches, 0);
  EXPECT_FALSE(level_->isSceneTouchEnable());
  for (pv::Node* b : buttons()) EXPECT_FALSE(b->isVisible());
  EXPECT_FLOAT_EQ(level_->getScaleY(), 1.0f);
  ASSERT_FALSE(of("effects_stop_all").empty());
  EXPECT_EQ(where("effect", "file", "sounds/camera.mp3").size(), 1u);
  // Gated while the capture is pending.
  EXPECT_FALSE(tap({600, 300}));

  draw();
  auto captures = of("capture");
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_EQ(captures[0]["file"], "GalleryImageName.png");
  EXPECT_EQ(captures[0]["ok"], "true");
  EXPECT_TRUE(std::filesystem::exists(photo::filePath()));
  EXPECT_TRUE(level_->isSceneTouchEnable());
  for (pv::Node* b : buttons()) EXPECT_TRUE(b->isVisible());
  EXPECT_FLOAT_EQ(level_->getScaleY(), squeezed);
}

TEST_F(LevelPhotoTest, PrintShowsAtHalfTheWindowThenDropsOutOfView) {
  tapCamera();
  draw();
  pv::Sprite* p = print(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getPosition(), pv::Vec2(480, 320));
  EXPECT_EQ(p->getLocalZOrder(), 5);
  pv::Rect box = p->getBoundingBox();
  EXPECT_NEAR(box.size.width, 480, 0.5);
  EXPECT_NEAR(box.size.height, 320, 0.5);

  stepSeconds(0.9);
  EXPECT_EQ(p->getPosition(), pv::Vec2(480, 320)) << "held for 1 s";
  stepSeconds(0.7);
  EXPECT_NEAR(p->getPosition().y, -130, 0.01);
  EXPECT_EQ(p->getLocalZOrder(), 5) << "still shrinking";
  stepSeconds(0.6);
  EXPECT_NEAR(p->getScaleX(), 0.15f, 1e-4);  // 0.15 / the view's vertical scale, 1 here
  EXPECT_EQ(p->getLocalZOrder(), 0);
  EXPECT_LT(p->getBoundingBox().getMaxY(), 0) << "out of view";
}

TEST_F(LevelPhotoTest, PictureLeavesTheButtonsOut) {
  level_->captureButton->setVisible(true);  // hidden in this level; shown, it must still be left out
  draw();
  pv::SurfacePtr before = renderer_->readPixels();
  ASSERT_TRUE(before);
  std::vector<pv::Vec2> spots;
  std::vector<Rgb> shown;
  for (pv::Node* b : buttons()) {
    pv::Node* box = b == level_->music.soundMenu ? static_cast<pv::Node*>(level_->music.soundItem) : b;
    // Off the centre, where the placeholder's label is written.
    pv::Rect r = box->getBoundingBox();
    pv::Vec2 c = box->getParent()->convertToWorldSpace(r.origin + pv::Vec2{r.size.width * 0.15f, r.size.height * 0.15f});
    spots.push_back(c);
    shown.push_back(pixel(before.get(), static_cast<int>(c.x), 639 - static_cast<int>(c.y)));
  }

  tapCamera();
  draw();
  SDL_Surface* picture = IMG_Load(photo::filePath().c_str());
  ASSERT_NE(picture, nullptr);
  for (size_t i = 0; i < spots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(pixel(picture, static_cast<int>(spots[i].x), 639 - static_cast<int>(spots[i].y)), shown[i]);
  }
  SDL_FreeSurface(picture);
}

TEST_F(LevelPhotoTest, SecondPhotoOverwritesTheFirst) {
  tapCamera();
  draw();
  // Something new in the middle of the scene for the second picture.
  auto* patch = pv::Sprite::create("home.png");
  patch->setPosition(480, 320);
  patch->setScale(4);
  level_->addChild(patch, 3);
  stepSeconds(2.5);  // the first print is out of the way
  tapCamera();
  draw();

  pv::Sprite* first = print(0);
  pv::Sprite* second = print(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getLocalZOrder(), 5) << "the new print on top";
  SDL_Surface* a = first->getTexture()->getSurface();
  SDL_Surface* b = second->getTexture()->getSurface();
  ASSERT_TRUE(a && b);
  EXPECT_NE(pixel(a, a->w / 2, a->h / 2), pixel(b, b->w / 2, b->h / 2)) << "the second print shows the new picture";
  SDL_Surface* file = IMG_Load(photo::filePath().c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(pixel(file, file->w / 2, file->h / 2), pixel(b, b->w / 2, b->h / 2));
  SDL_FreeSurface(file);
}

TEST_F(LevelPhotoTest, FailedCaptureGivesEverythingBackAndShowsNoPrint) {
  // The writable folder cannot take the file: a folder sits in its place.
  std::filesystem::create_directory(photo::filePath());
  tapCamera();
  draw();
  auto captures = of("capture");
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_EQ(captures[0]["ok"], "false");
  EXPECT_EQ(print(0), nullptr);
  EXPECT_TRUE(level_->isSceneTouchEnable());
  for (pv::Node* b : buttons()) EXPECT_TRUE(b->isVisible());

  // The level goes on, and a later photo works once the file can be written.
  EXPECT_TRUE(tap({600, 300}));
  EXPECT_EQ(level_->taskTouches, 1);
  std::filesystem::remove(photo::filePath());
  tapCamera();
  draw();
  EXPECT_NE(print(0), nullptr);
}

TEST_F(LevelPhotoTest, CompletionAfterTheLevelIsGoneDoesNothing) {
  tapCamera();
  pv::Director::instance().end();  // the level is torn down before the frame is drawn
  pv::ScreenCapture::cancelAll();
  EXPECT_EQ(of("capture").size(), 1u);
}

}  // namespace
