// The command line of a run: its options, the engine's and those the game
// registers with their help lines, and reading them.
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

// 0 on success; 2 with a message in `err` for a bad command line, 3 for an empty
// --script (a script that cannot be read).
int parseCommandLine(int argc, char** argv, RunOptions& out, std::string& err);
// The one-line synopsis (after a bad command line) and the --help text.
std::string usage();
std::string helpText();
// "pennyvale 0.1"
std::string versionText();

}  // namespace pv
