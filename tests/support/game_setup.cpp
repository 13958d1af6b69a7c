/*
 * Turns off logging to stderr, ends the director and resets the shared file lookup before rooting
 * it at the source tree's assets folder.
 */
#include "tests/support/game_setup.h"

#include <string>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace pvtest {

pv::FileUtils& startOnShippedAssets() {
  pv::setLogToStderr(false);
  pv::Director::instance().end();
  auto& files = pv::FileUtils::instance();
  files.reset();
  files.setAssetRoot(std::string(PV_SOURCE_DIR) + "/assets");
  return files;
}

}  // namespace pvtest
