// pennyvale-assets: checks the scene, particle and picture files of an asset pack, and
// that the pack holds every node, animation and named frame each level's code uses;
// `levels` lists the level table, for the scripts that go through every level.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "app/level_table.h"
#include "engine/scene/asset_check.h"
#include "frame/level_art.h"
#include "frame/level_settings.h"

#ifndef PV_ASSET_DIR
#define PV_ASSET_DIR "assets"
#endif

static int usage() {
  std::fprintf(stderr,
               "usage: pennyvale-assets check [DIR]\n  reads every .csb, .plist and .png under DIR (default %s)\n"
               "       pennyvale-assets levels\n  prints the level table: number, scene class, scene file\n",
               PV_ASSET_DIR);
  return 2;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "levels") == 0) {
    for (unsigned i = 0; i < levelCount(); ++i)
      std::printf("%u %s %s\n", i + 1, levelAt(i).className, levelAt(i).settings->sceneFile);
    return 0;
  }
  if (argc < 2 || std::strcmp(argv[1], "check") != 0 || argc > 3) return usage();
  std::string dir = argc == 3 ? argv[2] : PV_ASSET_DIR;
  pv::setLogToStderr(false);  // every problem is printed below, once
  pv::PackReport r = pv::checkAssetPack(dir);
  for (const auto& i : r.issues) std::printf("%s\n", pv::printable(i.text()).c_str());
  // checkAssetPack left `dir` as the asset root: the levels' files are found as in the game.
  int lacking = 0, levels = 0;
  for (unsigned i = 0; i < levelCount(); ++i) {
    // Every level has both (the level table does not build otherwise).
    const LevelEntry& level = levelAt(i);
    const LevelSettings* settings = level.settings;
    const LevelArt* art = level.art;
    // A partial pack (a fixture, a pack in the making) is checked for the levels it holds.
    if (!pv::FileUtils::instance().isFileExist(settings->sceneFile)) {
      std::printf("level %u (%s): no %s in this pack, not checked\n", i + 1, level.className, settings->sceneFile);
      continue;
    }
    ++levels;
    for (const std::string& m : missingArt(settings->sceneFile, *art)) {
      std::printf("level %u (%s) needs %s\n", i + 1, level.className, m.c_str());
      ++lacking;
    }
  }
  std::printf("%d files checked in %s: %d errors, %d warnings\n", r.files, pv::printable(dir).c_str(), r.errors,
              r.warnings);
  std::printf("%d of %u levels checked against their art contracts\n", levels, levelCount());
  if (lacking) std::printf("%d names the levels use are not in the pack\n", lacking);
  return r.errors > 0 || lacking > 0 ? 1 : 0;
}
