// Frames written as PNG: both encodings read back as the same pixels, the
// background queue writes every picture before finish() returns, and a picture
// that cannot be written is named instead of half written.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "engine/render/png_writer.h"
#include "tests/render/fixture.h"

namespace {

namespace fs = std::filesystem;

// A frame as the renderer reads it back: ARGB8888 with colour in every corner.
pv::SurfacePtr frame(int w, int h) {
  pv::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Red tells left from right and green tells top from bottom, so a flipped picture or swapped
      // channels show up. In a 64x48 frame the pixel (40, 10) gets r 10, g 200 and b 50.
      Uint8 r = x < w / 2 ? 250 : 10, g = y < h / 2 ? 200 : 30, b = static_cast<Uint8>((x + y) % 256);
      // The pitch counts bytes, so a quarter of it is the step from row to row in 32-bit pixels,
      // padding included.
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, 255);
    }
  return s;
}

// The same frame as the queue takes it.
pv::FramePixels framePixels(int w, int h) {
  pv::SurfacePtr s = frame(w, h);
  pv::FramePixels f;
  f.w = w;
  f.h = h;
  f.pitch = s->pitch;
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  // Whole rows are copied, padding included, to agree with f.pitch. The cast comes before the
  // product so that it is computed as size_t and not as int.
  f.bytes.assign(p, p + static_cast<size_t>(s->pitch) * h);
  return f;
}

void expectSamePixels(const std::string& path, SDL_Surface* want) {
  pv::SurfacePtr got(IMG_Load(path.c_str()));
  ASSERT_NE(got, nullptr) << path;
  pv::SurfacePtr argb(SDL_ConvertSurfaceFormat(got.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_EQ(argb->w, want->w);
  ASSERT_EQ(argb->h, want->h);
  for (int y = 0; y < want->h; ++y)
    for (int x = 0; x < want->w; ++x) {
      ASSERT_TRUE(pvtest::same(pvtest::pixelAt(argb.get(), x, y), pvtest::pixelAt(want, x, y))) << x << "," << y;
    }
}

// Both encodings, from both pixel formats; an odd width gives the RGB24 rows padding.
TEST(PngWriter, BothEncodingsKeepThePixels) {
  std::string dir = pvtest::makeScratchDir("png");
  pv::SurfacePtr f = frame(63, 47);
  pv::SurfacePtr rgb(SDL_ConvertSurfaceFormat(f.get(), SDL_PIXELFORMAT_RGB24, 0));
  ASSERT_GT(rgb->pitch, rgb->w * 3);
  for (SDL_Surface* from : {f.get(), rgb.get()})
    for (pv::PngEncoding e : {pv::PngEncoding::Small, pv::PngEncoding::Fast}) {
      std::string path = dir + (e == pv::PngEncoding::Small ? "/small" : "/fast") + (from == f.get() ? ".png" : "-rgb.png");
      ASSERT_TRUE(pv::writePng(path, from, e));
      expectSamePixels(path, f.get());
    }
  fs::remove_all(dir);
}

TEST(PngWriter, TheQueueWritesEveryPictureAndNamesTheOnesItCannot) {
  std::string dir = pvtest::makeScratchDir("pngq");
  // The widths run from 32 to 51, so a picture stored under another one's name is caught below.
  for (int i = 0; i < 20; ++i)
    pv::PngQueue::instance().submit(dir + "/" + std::to_string(i) + ".png", framePixels(32 + i, 16));
  pv::PngQueue::instance().submit(dir + "/no/such/folder/x.png", framePixels(8, 8));
  std::vector<std::string> failed = pv::PngQueue::instance().finish();
  EXPECT_EQ(failed, (std::vector<std::string>{dir + "/no/such/folder/x.png"}));
  for (int i = 0; i < 20; ++i) {
    pv::SurfacePtr back(IMG_Load((dir + "/" + std::to_string(i) + ".png").c_str()));
    ASSERT_NE(back, nullptr) << i;
    EXPECT_EQ(back->w, 32 + i);
  }
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".part") << "no half-written file";
  // The queue is shared by the whole process, so the first finish() must have emptied its list of
  // failures.
  EXPECT_TRUE(pv::PngQueue::instance().finish().empty()) << "failures are told once";
  fs::remove_all(dir);
}

// A file that cannot grow (a full disk): the reason names libpng's message, and
// libpng prints nothing of its own.
TEST(PngWriter, AWriteThatFailsSaysLibpngsReasonInsteadOfPrintingIt) {
  std::string dir = pvtest::makeScratchDir("pngfull");
  pv::SurfacePtr noise(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888));
  uint32_t x = 1;
  for (int i = 0; i < 256 * 256; ++i) {
    x = x * 1664525u + 1013904223u;
    static_cast<Uint32*>(noise->pixels)[i] = x;
  }
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 4096;
  testing::internal::CaptureStderr();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string why;
  bool ok = pv::writePng(dir + "/big.png", noise.get(), pv::PngEncoding::Small, &why);
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldSignal);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(ok);
  EXPECT_EQ(why, "cannot write it (libpng: Write Error)");
  EXPECT_EQ(printed, "");
  EXPECT_FALSE(fs::exists(dir + "/big.png"));
  fs::remove_all(dir);
}

}  // namespace
