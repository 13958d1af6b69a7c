/*
 * Tests that a screen capture is a queued request: asking for one writes nothing, and the next
 * rendered frame saves the PNG and runs the callback once with a success flag and the path. The
 * pending queue is static state shared by the tests, so the fixture empties it after each one. The
 * cases follow a request through a finished file, a request made inside a callback, refused or
 * unwritable targets, and cancellation.
 */
#include "engine/render/capture.h"

#include <sys/stat.h>

#include "tests/render/fixture.h"

using namespace pvtest;

namespace {

// Records what a completion reported. The callback keeps a pointer to this object, so a Done has
// to stay in place until its request has completed or been cancelled.
struct Done {
  int calls = 0;
  bool ok = false;
  std::string path;
  pv::ScreenCapture::Callback cb() {
    return [this](bool o, const std::string& p) {
      ++calls;
      ok = o;
      path = p;
    };
  }
};

class CaptureTest : public DrawTest {
 protected:
  // The base version calls GetParam(), which has no value in a plain TEST_F, so this override is
  // needed before offscreen() can be used.
  Target target() const override { return Target::Offscreen; }
  void TearDown() override {
    pv::ScreenCapture::cancelAll();
    DrawTest::TearDown();
  }
};

}  // namespace

TEST_F(CaptureTest, WrittenAfterTheFrameAndReadBack) {
  TraceLog trace;
  offscreen(1280, 720);
  auto* scene = pv::Scene::create();
  auto* s = pv::Sprite::create("quad.png");
  s->setPosition(480, 320);
  // 8x8 at scale 20 gives 160 design units, covering 400..560 by 240..400.
  s->setScale(20);
  scene->addChild(s);
  pv::Director::instance().runWithScene(scene);

  Done done;
  pv::ScreenCapture::request("GalleryImageName.png", done.cb());
  EXPECT_TRUE(pv::ScreenCapture::hasPending());
  EXPECT_EQ(done.calls, 0);  // nothing until a frame is drawn
  renderer_->renderFrame();
  EXPECT_FALSE(pv::ScreenCapture::hasPending());
  ASSERT_EQ(done.calls, 1);
  EXPECT_TRUE(done.ok);
  EXPECT_EQ(done.path, pv::FileUtils::instance().getWritablePath() + "GalleryImageName.png");
  EXPECT_FALSE(std::filesystem::exists(done.path + ".part"));

  SDL_Surface* img = IMG_Load(done.path.c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  EXPECT_EQ(img->w, 1280);
  EXPECT_EQ(img->h, 720);
  // pixelAt reads whole 32-bit pixels, while a loaded PNG may have another layout, so it is
  // converted first.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(img);
  // 160x160 design centred: the red quarter is left of and above the centre.
  EXPECT_PRED2(same, at(argb, 440, 360), kRed);
  EXPECT_PRED2(same, at(argb, 520, 280), kWhite);
  EXPECT_PRED2(same, at(argb, 100, 100), kBlack);
  SDL_FreeSurface(argb);

  auto ev = trace.of("capture");
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0], R"({"ev":"capture","file":"GalleryImageName.png","ok":true})");
}

TEST_F(CaptureTest, EachCaptureOverwritesTheFileAndLaterRequestsWaitAFrame) {
  offscreen(96, 64);
  Done first, second;
  // Both requests use one file name, and the inner one is queued while the first is still being
  // completed.
  pv::ScreenCapture::request("shot.png", [&](bool ok, const std::string& p) {
    first.cb()(ok, p);
    // Asked for inside a completion: taken from the next frame, not this one.
    pv::ScreenCapture::request("shot.png", second.cb());
  });
  renderer_->renderFrame();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
  EXPECT_TRUE(pv::ScreenCapture::hasPending());

  auto* scene = pv::Scene::create();
  auto* s = pv::Sprite::create("white.png");
  s->setPosition(480, 320);
  // 10x10 at scale 200 is 2000 units wide, more than the 960x640 design area. The first shot was
  // taken before any scene ran, so white at the centre shows that the second replaced it.
  s->setScale(200);
  scene->addChild(s);
  pv::Director::instance().runWithScene(scene);
  renderer_->renderFrame();
  ASSERT_EQ(second.calls, 1);
  EXPECT_TRUE(second.ok);
  SDL_Surface* img = IMG_Load(second.path.c_str());
  ASSERT_NE(img, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_PRED2(same, pixelAt(argb, 48, 32), kWhite);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(img);
}

TEST_F(CaptureTest, FailuresReportNotOk) {
  TraceLog trace;
  offscreen(96, 64);
  struct Case {
    const char* what;
    std::string writable;
    std::string file;
  };
  // A regular file where the writable folder should be: nothing can be created under it.
  std::string blocker = dir_ + "/blocker";
  std::ofstream(blocker) << "x";
  // Only the first case has a bad folder; the other three have a usable one and a file name that
  // must be refused.
  const Case cases[] = {
      {"unwritable folder", blocker + "/sub", "photo.png"},
      {"climbs out", dir_ + "/data", "../photo.png"},
      {"a path", dir_ + "/data", "sub/photo.png"},
      {"empty name", dir_ + "/data", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pv::FileUtils::instance().setWritablePath(c.writable);
    Done done;
    pv::ScreenCapture::request(c.file, done.cb());
    renderer_->renderFrame();
    ASSERT_EQ(done.calls, 1);
    EXPECT_FALSE(done.ok);
    EXPECT_FALSE(std::filesystem::is_regular_file(done.path));
  }
  // This is where "../photo.png" would have landed from the data folder.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/photo.png"));
  auto ev = trace.of("capture");
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0], R"({"ev":"capture","file":"photo.png","ok":false})");
}

TEST_F(CaptureTest, CancelFailsWhatIsPending) {
  Done done;
  // No renderer exists here, so the completion can only come from cancelAll.
  pv::ScreenCapture::request("late.png", done.cb());
  pv::ScreenCapture::cancelAll();
  EXPECT_EQ(done.calls, 1);
  EXPECT_FALSE(done.ok);
  EXPECT_FALSE(pv::ScreenCapture::hasPending());
}

TEST_F(CaptureTest, SavePngReportsAnUnwritablePath) {
  offscreen(32, 32);
  renderer_->drawFrame();
  EXPECT_FALSE(renderer_->savePng(dir_ + "/no/such/dir/x.png"));
  EXPECT_TRUE(renderer_->savePng(dir_ + "/x.png"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/x.png"));
}
