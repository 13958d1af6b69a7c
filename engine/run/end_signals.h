// SIGTERM, SIGINT and SIGHUP end a run as a quit does: the frame loop sees the
// signal and the run ends through endRun(), so pending writes land and the trace
// ends with its `quit` line, headless or in a window (SDL's own handlers, which
// would only end a window's run, are not installed over these). A second signal
// while the run is ending ends the process at once, as the signal would.
#pragma once

namespace pv {

class EndSignals {
 public:
  EndSignals();   // takes the three signals
  ~EndSignals();  // gives them back to what handled them before
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;
  // The signal that asked the run to end, or 0.
  static int received();
};

}  // namespace pv
