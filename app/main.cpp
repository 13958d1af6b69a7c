// The engine's start hook: options, the single GameApp, the run.
#include <cstdio>

#include "app/autoplay_tour.h"
#include "app/game_app.h"
#include "app/game_options.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/run/runner.h"

int main(int argc, char** argv) {
  registerGameOptions();
  pv::RunOptions options;
  std::string err;
  if (int status = pv::parseCommandLine(argc, argv, options, err); status != 0) {
    fprintf(stderr, "pennyvale: %s\n%s", pv::printable(err).c_str(), pv::usage().c_str());
    return status;
  }
  if (options.help || options.version) {
    fputs(options.help ? pv::helpText().c_str() : pv::versionText().c_str(), stdout);
    return 0;
  }
  // The trace keeps every line; a player's terminal only gets the warnings.
  pv::setLogToStderr(options.verbose);
  pv::logTagged("main", "starting the game");
  // --autoplay plays the tour in the asset pack.
  pv::setAutoplayProvider(registerAutoplayTour);
  GameApp app;
  return pv::runApplication(app, options);
}
