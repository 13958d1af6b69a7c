// The command line of a run: the engine's options and the game's (addOption), their
// help, and reading them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/run/command_line.h"
#include "engine/run/runner.h"
#include "engine/run/script.h"

#ifndef PV_VERSION
// Used when nothing has defined PV_VERSION before this point. It has to be a string, since
// versionText() appends it to text.
#define PV_VERSION "0"
#endif

namespace pv {
namespace {

// The longest --until: an hour of game time, as a script's times.
constexpr double kMaxUntil = kScriptMaxSeconds;

// Plain decimal seconds as scripts write them ("90", "12.5", ".5"): no sign, no
// hex, no exponent, nothing after.
bool parseSeconds(const char* s, double& out) {
  // Only checks the shape and counts digits on both sides of the point; strtod does the conversion
  // once the whole string has passed.
  const char* p = s;
  int digits = 0;
  while (*p >= '0' && *p <= '9') ++p, ++digits;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p, ++digits;
  }
  // The digit count refuses "" and a lone "."; a character left over refuses "5s", "1e3" and "-1".
  if (*p || digits == 0) return false;
  out = strtod(s, nullptr);
  // A long enough row of digits overflows to infinity, which is refused here. `out` has been
  // written by then, so a caller must go by the result.
  return std::isfinite(out);
}

// A whole number in plain decimal: digits only, no sign, no leading zero (010
// could be meant as eight), at most `max`.
bool parseWhole(const char* s, unsigned long long max, unsigned long long& out) {
  if (!*s || (s[0] == '0' && s[1])) return false;
  out = 0;
  for (const char* p = s; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    // The limit is checked after each digit, so `out` is at most `max` before the next
    // multiplication. For --seed the largest value reached is 4294967295 * 10 + 9, which 64 bits
    // hold.
    out = out * 10 + static_cast<unsigned>(*p - '0');
    if (out > max) return false;
  }
  return true;
}

}  // namespace

namespace {

// The engine's own options, in the order --help lists them; the game's come after
// them (addOption).
std::vector<Option> engineOptions() {
  // Makes the `take` of a flag from the field it sets; the value is ignored, being null for a
  // flag.
  auto flag = [](bool RunOptions::*field) {
    return [field](const char*, RunOptions& o) -> std::string {
      o.*field = true;
      return "";
    };
  };
  // `v` is copied without a null check: parseCommandLine() calls `take` of an option with a value
  // only once it has a non-empty one.
  auto text = [](std::string RunOptions::*field) {
    return [field](const char* v, RunOptions& o) -> std::string {
      o.*field = v;
      return "";
    };
  };
  return {
      {"--headless", "", "no window, no sound, virtual time", true, flag(&RunOptions::headless)},
      {"--assets", "DIR", "asset pack to play with", false, text(&RunOptions::assets)},
      {"--data", "DIR", "where settings and photos are kept", false, text(&RunOptions::data)},
      {"--script", "FILE", "run an input script", true, text(&RunOptions::script)},
      {"--trace", "FILE|-", "write the event trace (JSON lines)", true, text(&RunOptions::trace)},
      {"--seed", "N", "seed of the random source (default 1)", true,
       [](const char* v, RunOptions& o) -> std::string {
         unsigned long long n = 0;
         if (!parseWhole(v, 0xffffffffull, n)) return "--seed takes a whole number from 0 to 4294967295";
         o.seed = static_cast<uint32_t>(n);
         return "";
       }},
      {"--until", "SECONDS", "stop after this much game time", true,
       [](const char* v, RunOptions& o) -> std::string {
         // With the minus sign refused, `until` cannot be set to a negative number, which would
         // mean no limit; 0 is accepted.
         if (!parseSeconds(v, o.until) || o.until > kMaxUntil) return "--until takes a number of seconds from 0 to 3600";
         return "";
       }},
      {"--frame-size", "WxH", "window size in pixels (default 1280x720)", false,
       [](const char* v, RunOptions& o) -> std::string {
         int w = 0, h = 0;
         char x = 0, extra = 0;
         // Exactly three conversions must succeed: "1280x" gives two, and "1280x720p" gives four
         // because `extra` catches the "p".
         if (sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 || h < 16 ||
             w > 8192 || h > 8192)
           return "--frame-size takes WxH, e.g. 1280x720";
         o.frameSize = {static_cast<float>(w), static_cast<float>(h)};
         return "";
       }},
      {"--autoplay", "", "play the whole game by itself", true, flag(&RunOptions::autoplay)},
      {"--shots", "DIR", "where autoplay screenshots go", true, text(&RunOptions::shotsDir)},
      {"--fullscreen", "", "start fullscreen (F11 switches in the game)", false, flag(&RunOptions::fullscreen)},
      {"--verbose", "", "show the game's debug lines", false, flag(&RunOptions::verbose)},
      {"--version", "", "print the version", false, flag(&RunOptions::version)},
      {"--help", "", "this list", false, flag(&RunOptions::help)},
  };
}

// Built on first use, so addOption() also works while another file's globals are still being
// initialised.
std::vector<Option>& gameOptions() {
  static std::vector<Option> options;
  return options;
}

// The engine's options come first and parseCommandLine() takes the first match, so a game option
// with an engine option's name is never reached.
std::vector<Option> allOptions() {
  std::vector<Option> all = engineOptions();
  all.insert(all.end(), gameOptions().begin(), gameOptions().end());
  return all;
}

std::string synopsis(const Option& o) { return "[" + o.name + (o.value.empty() ? "" : " " + o.value) + "]"; }

}  // namespace

bool parseWholeNumber(const char* s, unsigned long long max, unsigned long long& out) { return parseWhole(s, max, out); }

void addOption(Option option) {
  for (Option& o : gameOptions())
    if (o.name == option.name) {
      // Replaced where it stands, so the option keeps its place in the help.
      o = std::move(option);
      return;
    }
  gameOptions().push_back(std::move(option));
}

std::string usage() {
  const std::string first = "usage: pennyvale ", indent(first.size(), ' ');
  std::string out = first, line;
  for (const Option& o : allOptions()) {
    const std::string item = synopsis(o);
    // Lines end at 96 columns, counting the 17 of the prefix or indent and the joining space:
    // after 60 characters an 18-character item still fits, after 61 it wraps. An item too long for
    // any line gets its own, without an empty one before it.
    if (!line.empty() && first.size() + line.size() + 1 + item.size() > 96) {
      out += line + "\n" + indent;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + item;
  }
  return out + line + "\n";
}

std::string helpText() {
  auto lines = [](bool testing) {
    std::string out;
    for (const Option& o : allOptions()) {
      if (o.testing != testing) continue;
      std::string left = "  " + o.name + (o.value.empty() ? "" : " " + o.value);
      // Help starts at column 22: "  --seed N" is padded from 10 characters. A longer left side
      // still gets one space.
      left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
      out += left + o.help + "\n";
    }
    return out;
  };
  return "usage: pennyvale [options]\n" + lines(false) + "testing and demos:\n" + lines(true) +
         "Options and settings: docs/command-line.md\n";
}

std::string versionText() { return std::string("pennyvale ") + PV_VERSION + "\n"; }

int parseCommandLine(int argc, char** argv, RunOptions& o, std::string& err) {
  // Starts from the defaults, so nothing stays from an earlier call. After an error `o` keeps what
  // the options before the bad one set.
  o = RunOptions{};
  const std::vector<Option> options = allOptions();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h") a = "--help";
    auto it = std::find_if(options.begin(), options.end(), [&a](const Option& opt) { return opt.name == a; });
    if (it == options.end()) {
      err = "unknown option " + a;
      return 2;
    }
    const char* v = nullptr;
    if (!it->value.empty()) {
      if (i + 1 >= argc) {
        err = a + " needs a value";
        return 2;
      }
      // The next word is the value whatever it looks like: "--data --help" names a folder
      // "--help".
      v = argv[++i];
      // An empty value is no value: '--data ""' must not fall back to the player's
      // folder; an empty script name is a script that cannot be read.
      if (!*v) {
        err = a + " needs a value, not an empty one";
        return a == "--script" ? 3 : 2;
      }
    }
    // Options apply in order, so "--seed 1 --seed 2" leaves 2. --help only sets its flag, and a
    // bad option after it still fails.
    if (std::string why = it->take(v, o); !why.empty()) {
      err = why;
      return 2;
    }
  }
  return 0;
}

}  // namespace pv
