// The native frame loop: the run's frames one after another, on the clock when asked.
#include <thread>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/run/frame_pacer.h"
#include "engine/run/runner.h"

namespace pv {

int runApplication(Application& app, const RunOptions& opts) {
  // The libraries' own lines on standard error become log lines, read each frame.
  LibraryOutput libraryOutput;
  int code = beginRun(app, opts);
  if (code >= 0) return code;
  FramePacer pacer(Director::instance().getAnimationInterval());
  while (runFrame()) {
    if (!framesOnClock())
      pacer.reset();
    else
      std::this_thread::sleep_until(pacer.next(FramePacer::Clock::now()));
  }
  return endRun();
}

}  // namespace pv
