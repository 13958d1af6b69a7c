// The engine's start hook: options, the single GameApp, the run.
#include <cstdio>

#include "app/autoplay_tour.h"
#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/run/runner.h"

int main(int argc, char** argv) {
  pv::RunOptions options;
  std::string err;
  int rc = pv::parseCommandLine(argc, argv, options, err);
  if (rc == 1) {
    fputs(pv::usage().c_str(), stdout);
    return 0;
  }
  if (rc != 0) {
    fprintf(stderr, "pennyvale: %s\n%s", pv::printable(err).c_str(), pv::usage().c_str());
    return 2;
  }
  pv::logTagged("main", "starting the game");
  // --autoplay plays the tour in the asset pack.
  pv::setAutoplayProvider(registerAutoplayTour);
  GameApp app;
  return pv::runApplication(app, options);
}
