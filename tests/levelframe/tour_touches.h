// A level's autoplay tour up to its level-complete popup, and its touches: where
// the tests of this folder stop the tour to try something else.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/run/script.h"
#include "tests/support/game_run.h"
#include "tests/support/level_playthrough.h"

namespace pvtest {

inline std::string seconds(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", t);
  return buf;
}

inline std::string point(double x, double y) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f %.1f", x, y);
  return buf;
}

struct TourTouch {
  size_t command;        // index among the tour's commands
  std::string timing;    // "at T " / "after D " / "" as written
  pv::ScriptCommand cmd;
};

class LevelTour {
 public:
  // Up to the level-complete popup's next, or the whole part where a level has none.
  explicit LevelTour(int level) {
    const std::string tour = sourceText("assets/autoplay/level" + std::to_string(level) + ".txt");
    const size_t popup = tour.find("tap @levelUpMenu/bg/next");
    script = tour.substr(0, popup == std::string::npos ? tour.size() : tour.rfind('\n', popup) + 1);
    pv::ScriptParseResult parsed = pv::parseScript(script, "playthrough");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::istringstream in(script);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    for (size_t i = 0; i < parsed.commands.size(); ++i) {
      const pv::ScriptCommand& c = parsed.commands[i];
      if (c.op != pv::ScriptOp::Tap && c.op != pv::ScriptOp::Drag && c.op != pv::ScriptOp::Rub) continue;
      std::string timing = c.timing == pv::ScriptTiming::At      ? "at " + seconds(c.time) + " "
                           : c.timing == pv::ScriptTiming::After ? "after " + seconds(c.time) + " "
                                                                 : "";
      touches.push_back({i, timing, c});
    }
  }

  // The tour up to (not including) the line of touch `g`.
  std::string before(const TourTouch& g) const {
    std::string out;
    for (int l = 1; l < g.cmd.line; ++l) out += lines[l - 1] + "\n";
    return out;
  }

  std::string script;
  std::vector<std::string> lines;
  std::vector<TourTouch> touches;  // every tap, drag and rub
};

}  // namespace pvtest
