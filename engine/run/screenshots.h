// Screenshots of a run (autoplay's and a script's `screenshot`), in the screenshot folder.
#pragma once
#include <string>

namespace pv {

class SdlRenderer;

// Saves the frame as `fileName` in the screenshot folder, creating it (encoded in the background).
void saveScreenshot(SdlRenderer& r, const std::string& fileName);
// Every screenshot on disk before the run ends.
void finishScreenshots();

}  // namespace pv
