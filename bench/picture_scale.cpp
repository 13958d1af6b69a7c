// Frame time and memory of the pack's own scenes at a laptop's 1280 x 720 and a
// tablet's 2048 x 1536, with the 1x and with the 2x pictures, drawn by the offscreen
// renderer as shots and a window without a GPU draw them: the main menu and level 1's
// bedroom (38 pictures). Still: the scene as it waits
// for a finger (pictures kept as ready copies); moving: the whole scene sliding a
// fraction of a pixel each frame (every picture stretched anew, the worst case).
// Counters: the decoded pictures', the kept copies' and the frame's megabytes, and
// the process's peak resident size (it only grows: compare it one case a process,
// --benchmark_filter='.../x:2/moving:1/level:1$').
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/asset_check.h"
#include "engine/scene/scene_reader.h"

namespace {

namespace fs = std::filesystem;

// The pack with one set of pictures: `scale` 1 without the NAME@2x.png files, 2
// without the 1x files that have one (the game then reads the 2x at any frame size).
const std::string& packWith(int scale) {
  static std::string dirs[3];
  std::string& dir = dirs[scale];
  if (!dir.empty()) return dir;
  const fs::path src = fs::path(PV_SOURCE_DIR) / "assets";
  dir = (fs::temp_directory_path() / ("pv-bench-pictures-" + std::to_string(scale) + "x")).string();
  std::error_code ec;
  fs::remove_all(dir, ec);
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string();
    const bool twin = name.size() > 7 && name.compare(name.size() - 7, 7, "@2x.png") == 0;
    if (scale == 1 && twin) continue;
    if (scale == 2 && !twin && e.path().extension() == ".png" &&
        fs::exists(e.path().parent_path() / (e.path().stem().string() + "@2x.png")))
      continue;
    const fs::path to = fs::path(dir) / fs::relative(e.path(), src);
    fs::create_directories(to.parent_path());
    fs::create_hard_link(e.path(), to, ec);
    if (ec) fs::copy_file(e.path(), to, ec);
  }
  return dir;
}

struct Removed {
  ~Removed() {
    std::error_code ec;
    for (int s : {1, 2}) fs::remove_all(fs::temp_directory_path() / ("pv-bench-pictures-" + std::to_string(s) + "x"), ec);
  }
} removed;

// args: frame width, height, picture scale, moving (0/1), scene (0: menu, 1: level 1).
void BM_SceneFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int scale = static_cast<int>(state.range(2));
  const bool moving = state.range(3) != 0;
  pv::setLogToStderr(false);
  auto& files = pv::FileUtils::instance();
  files.reset();
  files.setAssetRoot(packWith(scale));
  for (const auto& p : pv::gameSearchPaths()) files.addSearchPath(p);
  pv::TextureCache::instance().removeAllTextures();
  pv::TextureCache::instance().reloadPlaceholders();
  auto renderer = pv::SdlRenderer::createOffscreen(w, h);
  if (!renderer) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  pv::Director::instance().setFrameSize(pv::Size(w, h));
  auto* scene = pv::Scene::create();
  const char* file = state.range(4) ? "gamePlayScene1.csb" : "main.csb";
  pv::Node* menu = pv::SceneReader::createNode(file);
  if (!menu) {
    state.SkipWithError("a scene file is not in the pack");
    return;
  }
  scene->addChild(menu);
  pv::Director::instance().runWithScene(scene);
  renderer->drawFrame();
  float x = 0;
  for (auto _ : state) {
    if (moving) menu->setPositionX(x += 0.37f);
    renderer->drawFrame();
    benchmark::ClobberMemory();
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["picturesMB"] = static_cast<double>(pv::TextureCache::instance().decodedBytes()) / (1 << 20);
  state.counters["copiesMB"] = static_cast<double>(renderer->scaledCacheBytes()) / (1 << 20);
  state.counters["frameMB"] = static_cast<double>(w) * h * 4 / (1 << 20);
  state.counters["peakRssMB"] = static_cast<double>(u.ru_maxrss) / 1024;
  pv::Director::instance().end();
  renderer.reset();
  pv::TextureCache::instance().removeAllTextures();
}
BENCHMARK(BM_SceneFrame)
    ->ArgNames({"w", "h", "x", "moving", "level"})
    ->ArgsProduct({{1280}, {720}, {1, 2}, {0, 1}, {0, 1}})
    ->ArgsProduct({{2048}, {1536}, {1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
