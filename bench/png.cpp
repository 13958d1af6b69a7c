// Encoding one 1280x720 frame of the placeholder pack (the level 1 scene) as PNG:
// the game's photo (small) against the tour's screenshots (fast). Counters give
// the file size; the screenshots must stay within a few milliseconds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/scene/asset_check.h"
#include "engine/scene/scene_reader.h"
#include "engine/core/texture.h"

namespace {

// Renders the scene once and hands back its pixels, or null when no offscreen renderer can be
// made. The asset root and search paths are set before the placeholders are reloaded and the scene
// is read, as both depend on them.
pv::SurfacePtr levelFrame() {
  pv::setLogToStderr(false);
  auto& files = pv::FileUtils::instance();
  files.setAssetRoot(std::string(PV_SOURCE_DIR) + "/assets");
  for (const auto& p : pv::gameSearchPaths()) files.addSearchPath(p);
  pv::TextureCache::instance().reloadPlaceholders();
  auto renderer = pv::SdlRenderer::createOffscreen(1280, 720);
  if (!renderer) return nullptr;
  pv::Director::instance().setFrameSize({1280, 720});
  pv::Scene* scene = pv::Scene::create();
  pv::Node* root = pv::SceneReader::createNode("gamePlayScene1.csb");
  root->setAnchorPoint({0.5f, 0.5f});
  root->setPosition(480, 320);
  scene->addChild(root);
  pv::Director::instance().runWithScene(scene);
  renderer->drawFrame();
  // Read while the scene and the renderer still exist; the renderer is destroyed on return, and
  // only the surface goes to the caller.
  pv::SurfacePtr px = renderer->readPixels();
  pv::Director::instance().end();
  return px;
}

// The frame is drawn before the timed loop, so the time covers only encoding and writing the file.
// Each pass overwrites the same path.
void encode(benchmark::State& state, pv::PngEncoding encoding) {
  pv::SurfacePtr px = levelFrame();
  if (!px) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  std::string path = (std::filesystem::temp_directory_path() / "pv-bench-png.png").string();
  for (auto _ : state) {
    if (!pv::writePng(path, px.get(), encoding)) state.SkipWithError("cannot write");
  }
  // Taken after the loop, from the last file written, and before that file is removed.
  state.counters["KiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
  std::filesystem::remove(path);
}

void BM_PhotoSmall(benchmark::State& state) { encode(state, pv::PngEncoding::Small); }
void BM_ScreenshotFast(benchmark::State& state) { encode(state, pv::PngEncoding::Fast); }
BENCHMARK(BM_PhotoSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotFast)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
