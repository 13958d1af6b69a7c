// Scene files: the node tree and the timeline read from one file (which may
// include itself or the pack's files), then every animation played a little.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/file_utils.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/texture.h"
#include "engine/scene/asset_check.h"
#include "engine/scene/scene_reader.h"
#include "fuzz/fuzz_support.h"

namespace {

// A scratch asset root holding the input as "fuzz.csb"; the pack's folders come
// after it, so the input may include the pack's scene files and name its pictures.
const std::string& inputPath() {
  static const std::string path = [] {
    static std::string dir = std::filesystem::temp_directory_path() / ("pv_scene_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    });
    auto& fu = pv::FileUtils::instance();
    fu.reset();
    fu.setAssetRoot(dir);
    for (const auto& p : pv::gameSearchPaths()) fu.addSearchPath(p);
    fu.addSearchPath(PV_ASSET_DIR);
    for (const auto& p : pv::gameSearchPaths()) fu.addSearchPath(std::string(PV_ASSET_DIR) + "/" + p);
    pv::TextureCache::instance().reloadPlaceholders();
    return dir + "/fuzz.csb";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pvfuzz::quiet();
  {
    std::ofstream out(inputPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<pv::SceneIssue> issues;
  pv::SceneReader::check("fuzz.csb", issues);

  {
    pv::RefPtr<pv::Node> root(pv::SceneReader::createNode("fuzz.csb"));
    pv::RefPtr<pv::Timeline> tl(pv::SceneReader::createTimeline("fuzz.csb"));
    if (root && tl) {
      tl->startWithTarget(root.get());
      for (const pv::AnimationInfo& a : tl->data().animations) {
        tl->play(a.name, true);
        for (int i = 0; i < 8; ++i) tl->step(0.25);
      }
    }
  }
  pv::drainAutoreleasePool();
  pv::TextureCache::instance().removeAllTextures();
  pv::TextureCache::instance().reloadPlaceholders();
  return 0;
}
