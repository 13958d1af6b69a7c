// The frame loop, command line and the script driver of a run.
//
// main() parses the options, hands its Application to runApplication(), and
// returns what it returns. Headless runs step virtual 1/30 s frames as fast as
// the CPU allows; windowed runs pace them by the clock.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/geometry.h"

namespace pv {

struct RunOptions {
  bool headless = false;
  std::string assets;      // asset root; empty: the pack that ships with the project
  std::string data;        // writable folder; empty: the XDG data folder
  std::string script;      // input script file
  std::string trace;       // trace file, "-" for standard output
  uint32_t seed = 1;
  double until = -1;       // stop after this much game time; < 0: no limit
  Size frameSize{1280, 720};
  std::string promoHost;   // base URL of the promotion server; empty: no requests
  int level = 0;           // a level number (from 1; the game knows how many): start there; 0: the first scene
  bool autoplay = false;
  bool openLinks = false;  // headless: hand passed links to the desktop's opener
  bool noLinks = false;    // no link leaves the game, not even behind the grown-up check
  std::string shotsDir;    // autoplay: where screenshots go
  bool fullscreen = false; // a window: start fullscreen (F11 toggles)
  bool verbose = false;    // the game's debug lines on standard error too
  bool help = false, version = false;  // print and stop
};

// One option of the command line: `name` ("--level"), the name of its value in
// the help ("N"; empty for a flag), its help line, whether --help lists it under
// "testing and demos", and what it does: takes the value (null for a flag) into the
// options, giving the message of a bad one or "".
struct Option {
  std::string name;
  std::string value;
  std::string help;
  bool testing = false;
  std::function<std::string(const char* value, RunOptions& o)> take;
};
// The game's own options, registered before the command line is read (one of the
// same name is replaced); the engine has its own (see command_line.cpp).
void addOption(Option option);
// A whole number as the command line writes them: digits only, no sign, no leading
// zero, at most `max`.
bool parseWholeNumber(const char* s, unsigned long long max, unsigned long long& out);

// 0 on success; 2 with a message in `err` for a bad command line.
int parseCommandLine(int argc, char** argv, RunOptions& out, std::string& err);
// The one-line synopsis (after a bad command line) and the --help text.
std::string usage();
std::string helpText();
// "pennyvale 0.1"
std::string versionText();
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
