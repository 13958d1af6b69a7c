// The script driver of a run (the runner's): an input script's commands at their
// times, gestures spread over frames, the monkey's streams. What reaches the game
// of its input is engine/run/game_input.h's, as the window's is.
#pragma once
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/run/runner.h"
#include "engine/run/script.h"

namespace pv {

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

}  // namespace pv
