// The rasteriser on its own, no SDL: a 1280 x 720 frame filled with a picture drawn
// as the game draws them (stretched, turned, tinted and faded) and with rectangles,
// with and without the cache of copies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/render/rasteriser.h"

namespace {

constexpr int kW = 1280, kH = 720;

pv::AffineTransform at(float x, float y, float scale, float turn) {
  const float c = std::cos(turn) * scale, s = std::sin(turn) * scale;
  return {c, s, -s, c, x, y};
}

struct Frame {
  std::vector<uint32_t> bytes = std::vector<uint32_t>(static_cast<size_t>(kW) * kH);
  pv::PixPtr image{pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, bytes.data(), kW * 4)};
};

// A 256 x 256 picture: a soft disc on a transparent ground, as most of the pack's are.
pv::RasterPicture disc() {
  std::vector<uint32_t> px(256 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const double d = std::hypot(x - 127.5, y - 127.5);
      const uint32_t a = d < 100 ? 255 : d < 128 ? static_cast<uint32_t>(255 * (128 - d) / 28) : 0;
      px[y * 256 + x] = a << 24 | 0x3080c0;
    }
  pv::RasterPicture p;
  pv::makeRasterPicture(px.data(), 256, 256, 256 * 4, false, p);
  return p;
}

// Pictures over the frame: arg 0 the kind of draw (0 plain, 1 stretched, 2 turned,
// 3 tinted and faded), arg 1 whether the cache keeps copies.
void BM_Pictures(benchmark::State& state) {
  Frame frame;
  pv::RasterPicture pic = disc();
  std::vector<uint32_t> scratch;
  pv::RasterCache cache;
  const int kind = static_cast<int>(state.range(0));
  pv::RasterCache* kept = state.range(1) ? &cache : nullptr;
  for (auto _ : state) {
    cache.beginFrame();
    for (int i = 0; i < 40; ++i) {
      const pv::AffineTransform m = at(static_cast<float>(i % 8) * 150, static_cast<float>(i / 8) * 130,
                                       kind == 1 ? 1.37f : 1, kind == 2 ? 0.3f : 0);
      const pv::Color3B tint = kind == 3 ? pv::Color3B{255, 200, 160} : pv::Color3B{255, 255, 255};
      pv::drawPicture(frame.image.get(), pic, pv::Rect(0, 0, 256, 256), pv::Size(256, 256), m, tint,
                      kind == 3 ? 180 : 255, scratch, kept);
    }
    benchmark::DoNotOptimize(frame.bytes.data());
  }
  pixman_image_unref(pic.pix);
}
BENCHMARK(BM_Pictures)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Rectangles (placeholder boxes, the fade): arg 0 whether they are turned.
void BM_Fills(benchmark::State& state) {
  Frame frame;
  std::vector<pv::Rect> boxes;
  for (int i = 0; i < 60; ++i)
    boxes.emplace_back(static_cast<float>(i % 10) * 120, static_cast<float>(i / 10) * 110, 100, 90);
  const pv::AffineTransform m = at(0, 0, 1, state.range(0) ? 0.2f : 0);
  for (auto _ : state) {
    pv::fillQuads(frame.image.get(), m, boxes.data(), static_cast<int>(boxes.size()), pv::Color3B{200, 90, 40}, 220,
                  nullptr);
    benchmark::DoNotOptimize(frame.bytes.data());
  }
}
BENCHMARK(BM_Fills)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
