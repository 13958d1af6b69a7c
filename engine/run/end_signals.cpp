#include "engine/run/end_signals.h"

#include <signal.h>

#include <csignal>

namespace pv {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_before[3];
volatile std::sig_atomic_t g_received = 0;

void onEndSignal(int sig) {
  if (g_received) {
    // Asked twice: the run may be stuck; end as the signal would have.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  g_received = sig;
}

}  // namespace

EndSignals::EndSignals() {
  g_received = 0;
  struct sigaction a {};
  a.sa_handler = onEndSignal;
  sigemptyset(&a.sa_mask);
  // Calls under way (a file write, a wait) go on; the loop looks at the next frame.
  a.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) ::sigaction(kEndSignals[i], &a, &g_before[i]);
}

EndSignals::~EndSignals() {
  for (int i = 0; i < 3; ++i) ::sigaction(kEndSignals[i], &g_before[i], nullptr);
}

int EndSignals::received() { return g_received; }

}  // namespace pv
