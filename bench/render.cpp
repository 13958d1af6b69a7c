// One frame of a busy 960x640 scene (300 sprites: pictures and labelled
// placeholder boxes, some turned and faded) drawn at 1280x720 on the software
// surface, as headless shots and captures do. Target: under 4 ms a frame. And a
// window's animated frame without a GPU, drawn by SDL or by the game itself.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/render/sdl_renderer.h"

namespace {

std::string makeAssets() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "pv-bench-render-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  // Three pictures with alpha, of typical prop sizes.
  const int sizes[3][2] = {{64, 64}, {120, 90}, {48, 160}};
  for (int i = 0; i < 3; ++i) {
    int w = sizes[i][0], h = sizes[i][1];
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = px + y * s->pitch + x * 4;
        p[0] = static_cast<uint8_t>(x * 4);
        p[1] = static_cast<uint8_t>(y * 2);
        p[2] = static_cast<uint8_t>(80 * i);
        // A soft round shape: transparent corners, as cut-out art has.
        float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
        p[3] = dx * dx + dy * dy < 1 ? 255 : 0;
      }
    IMG_SavePNG(s, (tmpl + "/pic" + std::to_string(i) + ".png").c_str());
    SDL_FreeSurface(s);
  }
  std::ofstream(tmpl + "/pictures.json")
      << R"({"box0.png": [140, 60], "box1.png": [90, 90], "box2.png": [200, 50], "box3.png": [60, 120]})";
  return tmpl;
}

void BM_Frame300Sprites(benchmark::State& state) {
  pv::setLogToStderr(false);
  std::string dir = makeAssets();
  pv::FileUtils::instance().setAssetRoot(dir);
  pv::TextureCache::instance().reloadPlaceholders();
  auto renderer = pv::SdlRenderer::createOffscreen(1280, 720);
  if (!renderer) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  pv::Director::instance().setFrameSize({1280, 720});
  auto* scene = pv::Scene::create();
  auto* bg = pv::Sprite::create("pic1.png");  // a full-screen background picture
  bg->setPosition(480, 320);
  bg->setScale(960 / 120.0f, 640 / 90.0f);
  scene->addChild(bg, -1);
  pv::seedRandom(7);
  for (int i = 0; i < 299; ++i) {
    bool box = i % 3 == 0;
    std::string name = box ? "box" + std::to_string(i % 4) + ".png" : "pic" + std::to_string(i % 3) + ".png";
    auto* s = pv::Sprite::create(name);
    s->setPosition(static_cast<float>(pv::randomInt() % 960), static_cast<float>(pv::randomInt() % 640));
    if (i % 7 == 0) s->setRotation(static_cast<float>(pv::randomInt() % 360));
    if (i % 5 == 0) s->setOpacity(160);
    if (i % 11 == 0) s->setScale(1.5f);
    scene->addChild(s, i % 4);
  }
  pv::Director::instance().runWithScene(scene);
  renderer->drawFrame();  // uploads pictures and labels once
  if (const char* out = std::getenv("PV_BENCH_SHOT")) renderer->savePng(out);
  for (auto _ : state) {
    renderer->drawFrame();
    benchmark::ClobberMemory();
  }
  state.counters["nproc"] = static_cast<double>(SDL_GetCPUCount());
  pv::Director::instance().end();
  renderer.reset();
  pv::TextureCache::instance().removeAllTextures();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMillisecond);

// A popup layer sliding in over a still scene, a fraction of a pixel a frame, drawn
// with and without kept copies (arg 1 / 0): the copies must never cost time or hold
// memory for places the layer has left. Counters: the copies' megabytes at the end.
void BM_SlidingPopup(benchmark::State& state) {
  pv::setLogToStderr(false);
  std::string dir = makeAssets();
  pv::FileUtils::instance().setAssetRoot(dir);
  pv::TextureCache::instance().reloadPlaceholders();
  auto renderer = pv::SdlRenderer::createOffscreen(1280, 720, state.range(0) != 0);
  pv::Director::instance().setFrameSize({1280, 720});
  auto* scene = pv::Scene::create();
  auto* bg = pv::Sprite::create("pic1.png");
  bg->setPosition(480, 320);
  bg->setScale(960 / 120.0f, 640 / 90.0f);
  scene->addChild(bg, -1);
  auto* popup = pv::Node::create();
  scene->addChild(popup, 1);
  for (int i = 0; i < 40; ++i) {
    auto* s = pv::Sprite::create(i % 2 ? "pic" + std::to_string(i % 3) + ".png" : "box" + std::to_string(i % 4) + ".png");
    s->setPosition(static_cast<float>(100 + (i % 8) * 100), static_cast<float>(100 + (i / 8) * 100));
    popup->addChild(s);
  }
  auto* card = pv::Sprite::create("pic0.png");
  card->setPosition(480, 320);
  card->setScale(8);
  popup->addChild(card, -1);
  pv::Director::instance().runWithScene(scene);
  float y = 0;
  for (auto _ : state) {
    y += 0.37f;
    if (y > 640) y = 0;
    popup->setPosition(0, y);
    renderer->drawFrame();
    benchmark::ClobberMemory();
  }
  state.counters["copiesMB"] = static_cast<double>(renderer->scaledCacheBytes()) / (1 << 20);
  pv::Director::instance().end();
  renderer.reset();
  pv::TextureCache::instance().removeAllTextures();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SlidingPopup)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);  // every thread: OpenGL on a CPU rasteriser draws on several
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// An animated scene in a 1280x720 window on a machine without a GPU (run it with a
// display such as Xvfb; scripts/bench does): a background, 60 props and labelled
// boxes, 12 of them moving every frame. Args: SDL's renderer (0 software, 1 OpenGL)
// and who draws (0 SDL each picture, 1 the game its own frame, handed over as one
// picture). Counters: CPU of every thread a frame, and that as a share of a core at
// 30 frames a second.
void BM_WindowFrame(benchmark::State& state) {
  pv::setLogToStderr(false);
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (scripts/bench runs this under xvfb-run)");
    return;
  }
  setenv("SDL_RENDER_DRIVER", state.range(0) ? "opengl" : "software", 1);
  std::string dir = makeAssets();
  pv::FileUtils::instance().setAssetRoot(dir);
  pv::TextureCache::instance().reloadPlaceholders();
  auto renderer = pv::SdlRenderer::createWindow(1280, 720, false,
                                                state.range(1) ? pv::WindowDraw::Frame : pv::WindowDraw::Sdl);
  if (!renderer) {
    state.SkipWithError("no window");
    return;
  }
  auto* scene = pv::Scene::create();
  auto* bg = pv::Sprite::create("pic1.png");
  bg->setPosition(480, 320);
  bg->setScale(960 / 120.0f, 640 / 90.0f);
  scene->addChild(bg, -1);
  pv::seedRandom(11);
  std::vector<pv::Sprite*> moving;
  for (int i = 0; i < 60; ++i) {
    auto* s = pv::Sprite::create(i % 3 == 0 ? "box" + std::to_string(i % 4) + ".png" : "pic" + std::to_string(i % 3) + ".png");
    s->setPosition(static_cast<float>(pv::randomInt() % 960), static_cast<float>(pv::randomInt() % 640));
    if (i % 9 == 0) s->setRotation(static_cast<float>(pv::randomInt() % 360));
    scene->addChild(s, i % 4);
    if (i % 5 == 0) moving.push_back(s);
  }
  pv::Director::instance().runWithScene(scene);
  renderer->renderFrame();
  int frame = 0;
  const double cpu0 = cpuSeconds();
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < moving.size(); ++i) {
      pv::Sprite* s = moving[i];
      s->setPosition(s->getPosition().x, s->getPosition().y + ((frame / 15 + i) % 2 ? 2.0f : -2.0f));
    }
    renderer->renderFrame();
  }
  const double perFrame = (cpuSeconds() - cpu0) / std::max<int64_t>(1, state.iterations());
  state.counters["cpuPerFrame_ms"] = perFrame * 1e3;
  state.counters["coreAt30fps_pct"] = perFrame * 30 * 100;
  pv::Director::instance().end();
  renderer.reset();
  pv::TextureCache::instance().removeAllTextures();
  std::filesystem::remove_all(dir);
  unsetenv("SDL_RENDER_DRIVER");
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"opengl", "ownFrame"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
