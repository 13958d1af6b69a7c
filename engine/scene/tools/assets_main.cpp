// pennyvale-assets: checks the scene and particle files of an asset pack.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/asset_check.h"

#ifndef PV_ASSET_DIR
// A build may define its own default folder; this one is relative to the working directory.
#define PV_ASSET_DIR "assets"
#endif

static int usage() {
  std::fprintf(stderr, "usage: pennyvale-assets check [DIR]\n  reads every .csb and .plist under DIR (default %s)\n",
               PV_ASSET_DIR);
  return 2;
}

int main(int argc, char** argv) {
  // The count is tested before argv[1] is read, so a call without arguments gets the usage text.
  if (argc < 2 || std::strcmp(argv[1], "check") != 0 || argc > 3) return usage();
  std::string dir = argc == 3 ? argv[2] : PV_ASSET_DIR;
  pv::setLogToStderr(false);  // every problem is printed below, once
  pv::PackReport r = pv::checkAssetPack(dir);
  for (const auto& i : r.issues) std::printf("%s\n", pv::printable(i.text()).c_str());
  std::printf("%d files checked in %s: %d errors, %d warnings\n", r.files, pv::printable(dir).c_str(), r.errors,
              r.warnings);
  // Warnings alone still exit with 0; 2 is kept for a wrong command line.
  return r.errors > 0 ? 1 : 0;
}
