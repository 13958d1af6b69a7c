// Screen capture: a PNG of the next drawn frame in the writable folder.
#pragma once
#include <functional>
#include <string>

namespace pv {

class SdlRenderer;

class ScreenCapture {
 public:
  using Callback = std::function<void(bool ok, const std::string& path)>;
  // Saves the frame drawn next as writable folder + `fileName` (a plain file name),
  // then calls `done` on the main thread with the outcome and the full path.
  static void request(const std::string& fileName, Callback done);
  static bool hasPending();
  // Right after a frame is drawn: writes every capture asked for so far and calls
  // their completions. Captures asked for inside a completion wait for the next frame.
  static void processPending(SdlRenderer& frame);
  // The same with any writer (path -> written), for targets other than SdlRenderer.
  static void processPending(const std::function<bool(const std::string& path)>& write);
  // Fails every pending capture (the run ends before another frame is drawn).
  static void cancelAll();
};

}  // namespace pv
