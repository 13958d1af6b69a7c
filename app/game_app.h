// The game's application object: configures the view and the asset search
// paths and runs the first scene. The engine's start hook creates exactly one.
#pragma once
#include "engine/run/runner.h"

class GameApp : public pv::Application {
 public:
  GameApp() = default;
  void applicationDidFinishLaunching() override;
  // The frame loop stops in the background and restarts in the foreground;
  // sound is left as it is.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
