// What reaches the game of a run's input, shared by the script driver and the
// window: the trace of a touch, the trips to the background, the back key.
#pragma once
#include "engine/core/geometry.h"

namespace pv {

class Application;

// The trace line of a touch phase; only a began says whether a handler claimed it.
void traceTouch(const char* phase, Vec2 p, bool began, bool claimed);
// The app goes to the background (a minimised window, a hidden tab, a script's
// `background`) and comes back, each traced once: the frame loop stops, all sound
// pauses and goes on as it was, and input in between is dropped (said once a stay).
void enterBackground(Application& app);
void enterForeground(Application& app);
// A run begins in the foreground.
void newRunInForeground();
// Whether input may reach the game now; false in the background, said once a stay.
bool inputReachesGame();
// A touch phase or the back key for the game, traced; dropped in the background.
// gameTouch answers whether a handler claimed a began.
bool gameTouch(const char* phase, Vec2 p);
void gameBackKey();

}  // namespace pv
