// Screenshots of a run: encoded in the background, all on disk before the run ends.
#include "engine/run/screenshots.h"

#include <filesystem>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/capture.h"
#include "engine/render/png_writer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/run/runner.h"

namespace fs = std::filesystem;

namespace pv {

// Saves the frame as `fileName` in the screenshot folder, creating it. The file is
// encoded in the background; a failure is told when the run ends.
void saveScreenshot(SdlRenderer& r, const std::string& fileName) {
  std::string dir = screenshotDir();
  std::error_code ec;
  fs::create_directories(dir, ec);
  FramePixels pixels = PngQueue::instance().buffer();
  if (!copyFrame(r, pixels)) {
    log("screenshot %s failed", printable(fileName).c_str());
    return;
  }
  PngQueue::instance().submit(dir + "/" + fileName, std::move(pixels));
}

// Every screenshot on disk before the run ends.
void finishScreenshots() {
  for (const std::string& path : PngQueue::instance().finish()) log("screenshot %s failed", printable(path).c_str());
}

}  // namespace pv
