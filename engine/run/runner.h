// The frame loop of a run (the command line is engine/run/command_line.h, the
// script driver engine/run/script_driver.h).
//
// main() parses the options, hands its Application to runApplication(), and
// returns what it returns. Headless runs step virtual 1/30 s frames as fast as
// the CPU allows; windowed runs pace them by the clock.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/run/command_line.h"

namespace pv {

// The options of the current run.
const RunOptions& runOptions();

class Application {
 public:
  virtual ~Application() = default;
  virtual void applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
};

// Runs until the script, --until, the window or the game ends it; returns the exit status.
// In a browser it returns at once: the page's frames drive the run, and the program
// exits with the run's status when it ends.
int runApplication(Application& app, const RunOptions& opts);

// The run in pieces, for the loop of the platform (native: a plain loop; a browser:
// its animation frames). beginRun() does everything up to the first frame and gives
// -1 when the run goes on, else its exit status. runFrame() is one frame; false once
// the run has ended, and then endRun() finishes it and gives its exit status.
int beginRun(Application& app, const RunOptions& opts);
bool runFrame();
int endRun();
// Whether the next frame waits for the wall clock: a window, or a headless run while
// a transfer is under way.
bool framesOnClock();
// A line for the run's log that the platform has before the run begins (its storage,
// say); beginRun() logs it once the trace is open.
void logAtStart(const std::string& line);
// Window input between frames (a browser tab being hidden), handled at once.
void deliverInput();

// The game's own quit (exit popup): ends the run after this frame with `code`.
void requestQuit(int code = 0);

// Messages arriving from the platform side (scripts' `bridge`, the desktop stand-in).
using BridgeReceiver = std::function<void(const std::string& name, const std::string& paramsJson)>;
void setBridgeReceiver(BridgeReceiver r);
void deliverBridgeMessage(const std::string& name, const std::string& paramsJson);

// Autoplay: extra script text run after the main script (each level adds its tour).
void setAutoplayScript(const std::string& text, const std::string& name);
// Called by a run with --autoplay and no --script once the asset root is set and
// before the script is read, so the game can build its tour from its own assets
// and hand it to setAutoplayScript().
void setAutoplayProvider(std::function<void()> provider);
// Where autoplay screenshots go: --shots, else "shots" in the writable folder.
std::string screenshotDir();

}  // namespace pv
