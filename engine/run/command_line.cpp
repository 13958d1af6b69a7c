// The command line of a run: the options, their help, and reading them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/run/runner.h"
#include "engine/run/script.h"

#ifndef PV_VERSION
#define PV_VERSION "0"
#endif

namespace pv {
namespace {

// The longest --until: an hour of game time, as a script's times.
constexpr double kMaxUntil = kScriptMaxSeconds;

// Plain decimal seconds as scripts write them ("90", "12.5", ".5"): no sign, no
// hex, no exponent, nothing after.
bool parseSeconds(const char* s, double& out) {
  const char* p = s;
  int digits = 0;
  while (*p >= '0' && *p <= '9') ++p, ++digits;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p, ++digits;
  }
  if (*p || digits == 0) return false;
  out = strtod(s, nullptr);
  return std::isfinite(out);
}

// A whole number in plain decimal: digits only, no sign, no leading zero (010
// could be meant as eight), at most `max`.
bool parseWhole(const char* s, unsigned long long max, unsigned long long& out) {
  if (!*s || (s[0] == '0' && s[1])) return false;
  out = 0;
  for (const char* p = s; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    out = out * 10 + static_cast<unsigned>(*p - '0');
    if (out > max) return false;
  }
  return true;
}

}  // namespace

std::string usage() {
  return "usage: pennyvale [--headless] [--assets DIR] [--data DIR] [--script FILE] [--trace FILE|-]\n"
         "                 [--seed N] [--until SECONDS] [--frame-size WxH] [--promo-host URL]\n"
         "                 [--level N] [--autoplay] [--shots DIR] [--open-links] [--no-links]\n"
         "                 [--fullscreen] [--verbose] [--version] [--help]\n";
}

std::string helpText() {
  return "usage: pennyvale [options]\n"
         "  --fullscreen        start fullscreen (F11 switches in the game)\n"
         "  --level N           start at level N\n"
         "  --no-links          never open a link, not even after the grown-up check\n"
         "  --data DIR          where settings and photos are kept\n"
         "  --assets DIR        asset pack to play with\n"
         "  --frame-size WxH    window size in pixels (default 1280x720)\n"
         "  --verbose           show the game's debug lines\n"
         "  --version           print the version\n"
         "  --help              this list\n"
         "testing and demos:\n"
         "  --headless          no window, no sound, virtual time\n"
         "  --autoplay          play the whole game by itself\n"
         "  --script FILE       run an input script\n"
         "  --trace FILE|-      write the event trace (JSON lines)\n"
         "  --seed N            seed of the random source (default 1)\n"
         "  --until SECONDS     stop after this much game time\n"
         "  --shots DIR         where autoplay screenshots go\n"
         "  --promo-host URL    promotion server (no requests without it)\n"
         "  --open-links        headless: hand links passed by the check to the desktop\n"
         "Options and settings: docs/command-line.md\n";
}

std::string versionText() { return std::string("pennyvale ") + PV_VERSION + "\n"; }

int parseCommandLine(int argc, char** argv, RunOptions& o, std::string& err) {
  o = RunOptions{};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        err = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    const char* v = nullptr;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--open-links") {
      o.openLinks = true;
    } else if (a == "--no-links") {
      o.noLinks = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--assets") {
      if (!(v = value("--assets"))) return 2;
      o.assets = v;
    } else if (a == "--data") {
      if (!(v = value("--data"))) return 2;
      o.data = v;
    } else if (a == "--script") {
      if (!(v = value("--script"))) return 2;
      o.script = v;
    } else if (a == "--trace") {
      if (!(v = value("--trace"))) return 2;
      o.trace = v;
    } else if (a == "--shots") {
      if (!(v = value("--shots"))) return 2;
      o.shotsDir = v;
    } else if (a == "--promo-host") {
      if (!(v = value("--promo-host"))) return 2;
      o.promoHost = v;
      while (!o.promoHost.empty() && o.promoHost.back() == '/') o.promoHost.pop_back();
    } else if (a == "--seed") {
      if (!(v = value("--seed"))) return 2;
      unsigned long long n = 0;
      if (!parseWhole(v, 0xffffffffull, n)) {
        err = "--seed takes a whole number from 0 to 4294967295";
        return 2;
      }
      o.seed = static_cast<uint32_t>(n);
    } else if (a == "--until") {
      if (!(v = value("--until"))) return 2;
      if (!parseSeconds(v, o.until) || o.until > kMaxUntil) {
        err = "--until takes a number of seconds from 0 to 3600";
        return 2;
      }
    } else if (a == "--frame-size") {
      if (!(v = value("--frame-size"))) return 2;
      int w = 0, h = 0;
      char x = 0, extra = 0;
      if (sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 || h < 16 ||
          w > 8192 || h > 8192) {
        err = "--frame-size takes WxH, e.g. 1280x720";
        return 2;
      }
      o.frameSize = {static_cast<float>(w), static_cast<float>(h)};
    } else if (a == "--level") {
      if (!(v = value("--level"))) return 2;
      unsigned long long n = 0;
      // How many levels there are is the game's to say.
      if (!parseWhole(v, 0x7fffffffull, n) || n < 1) {
        err = "--level takes a level number from 1";
        return 2;
      }
      o.level = static_cast<int>(n);
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      err = "unknown option " + a;
      return 2;
    }
  }
  return 0;
}

}  // namespace pv
