// What reaches the game of a run's input, the script's and the window's alike:
// each touch phase traced, and nothing at all while the app is in the background.
#include "engine/run/game_input.h"

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/run/runner.h"

namespace pv {

// The trace line of a touch phase; only a began says whether a handler claimed it.
void traceTouch(const char* phase, Vec2 p, bool began, bool claimed) {
  TraceEvent ev("touch");
  ev.str("phase", phase).number("x", p.x).number("y", p.y);
  if (began) ev.boolean("claimed", claimed);
  ev.emit();
}

namespace {

// Between a background and its foreground (one app a process).
struct Away {
  bool away = false;
  bool saidDropped = false;  // this stay's dropped input said
  Vec2 lastTouch;            // where the touch under way is
};
Away g_away;

}  // namespace

// On a device nothing reaches an app in the background: a touch under way ends
// there (as the window's own does), and touches and keys until the foreground are
// dropped, once said in the log. All sound pauses, and goes on as it was.
void enterBackground(Application& app) {
  if (g_away.away) return;
  auto& d = EventDispatcher::instance();
  if (d.touchActive()) {
    d.touchEnded(g_away.lastTouch);
    traceTouch("ended", g_away.lastTouch, false, false);
  }
  g_away.away = true;
  g_away.saidDropped = false;
  TraceEvent("background").emit();
  Audio::instance().pauseAll();
  app.applicationDidEnterBackground();
}

void enterForeground(Application& app) {
  if (!g_away.away) return;
  g_away.away = false;
  TraceEvent("foreground").emit();
  Audio::instance().resumeAll();
  app.applicationWillEnterForeground();
}

void newRunInForeground() { g_away = Away{}; }

bool inputReachesGame() {
  if (!g_away.away) return true;
  if (!g_away.saidDropped) log("input in the background is dropped");
  g_away.saidDropped = true;
  return false;
}

bool gameTouch(const char* phase, Vec2 p) {
  if (!inputReachesGame()) return false;
  auto& d = EventDispatcher::instance();
  const std::string_view ph(phase);
  const bool began = ph == "began";
  bool claimed = false;
  if (began) claimed = d.touchBegan(p);
  else if (ph == "moved") d.touchMoved(p);
  else d.touchEnded(p);
  g_away.lastTouch = p;
  traceTouch(phase, p, began, claimed);
  return claimed;
}

void gameBackKey() {
  if (inputReachesGame()) EventDispatcher::instance().keyReleased(KeyCode::Back);
}

}  // namespace pv
