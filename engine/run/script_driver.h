// The script driver of a run (the runner's): an input script's commands at their
// times, gestures spread over frames, and the pieces of a run it shares with the
// window's input (the trace of a touch, the trips to the background, scene names).
#pragma once
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/run/runner.h"
#include "engine/run/script.h"

namespace pv {

class Scene;
class SdlRenderer;

class ScriptDriver {
 public:
  ScriptDriver(ScriptParseResult script, Application& app);
  ~ScriptDriver();

  bool finished() const;
  bool endsWithQuit() const;
  // -1 to go on, else the exit status.
  int exitCode() const;
  // The run ends: a stream still running says how far it got.
  void runEnds();
  // Runs everything due at the current game time; `frame` gives the frame to draw shots from.
  void tick(SdlRenderer* (*frame)());

 private:
  class State;
  std::unique_ptr<State> s_;
};

// Saves the frame as `fileName` in the screenshot folder, creating it (encoded in the background).
void saveScreenshot(SdlRenderer& r, const std::string& fileName);
// Every screenshot on disk before the run ends.
void finishScreenshots();
// The class of a scene's main layer, as the trace names scenes.
std::string sceneName(Scene* s);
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
