// The native frame loop: the run's frames one after another, on the clock when asked.
#include <signal.h>

#include <thread>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/run/end_signals.h"
#include "engine/run/frame_pacer.h"
#include "engine/run/runner.h"

namespace pv {

int runApplication(Application& app, const RunOptions& opts) {
  // The libraries' own lines on standard error become log lines, read each frame.
  LibraryOutput libraryOutput;
  EndSignals endSignals;
  int code = beginRun(app, opts);
  if (code >= 0) return code;
  FramePacer pacer(Director::instance().getAnimationInterval());
  bool asked = false;
  for (;;) {
    if (int sig = EndSignals::received(); sig && !asked) {
      log("%s: the run ends", sig == SIGTERM ? "SIGTERM" : sig == SIGINT ? "SIGINT" : "SIGHUP");
      requestQuit(0);
      asked = true;
    }
    if (!runFrame()) break;
    if (!framesOnClock())
      pacer.reset();
    else
      std::this_thread::sleep_until(pacer.next(FramePacer::Clock::now()));
  }
  return endRun();
}

}  // namespace pv
