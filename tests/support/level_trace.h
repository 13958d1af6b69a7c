// Reading a level's run back from its trace, for the level tests: the level's own
// events in short, and what each task is expected to make happen, in order and
// with the delays of its chain.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace pvtest {

inline std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The level's playthrough (assets/autoplay/levelN.txt) up to, not including, the
// line that holds `marker`.
inline std::string playthroughBefore(int level, const std::string& marker) {
  const std::string file = "assets/autoplay/level" + std::to_string(level) + ".txt";
  std::istringstream in(readText(std::string(PV_SOURCE_DIR) + "/" + file));
  std::string line, out;
  bool found = false;
  while (!found && std::getline(in, line)) {
    found = line.find(marker) != std::string::npos;
    if (!found) out += line + "\n";
  }
  EXPECT_TRUE(found) << "no \"" << marker << "\" in " << file;
  return out;
}

// Which of the trace's events belong to a level, and the short names they go by.
struct LevelTrace {
  std::string scene;                                 // the level's class, as the trace names its scene
  std::map<std::string, std::string> timelines;      // timeline file → its name in the events
  std::map<std::string, std::string> textures = {};  // node → the name of its picture changes
};

// A level event in short: "fx FILE" an effect ("fx~" when looping), "stop all",
// "WHO NAME" an animation of the timeline called WHO ("WHO~ NAME" when looping),
// "WHO @N" a pause of it at frame N, "WHAT FILE" a picture change of a named node.
struct Seen {
  double t;
  std::string what;
};

// The level's own events: from its scene on, without the idle voice lines and
// without what the exit and level-complete popups do on their own.
inline std::vector<Seen> levelEvents(const Trace& trace, const LevelTrace& level) {
  std::vector<Seen> out;
  bool inLevel = false;
  for (const TraceLine& l : trace.lines()) {
    if (l.ev == "scene") inLevel = l.str("name") == level.scene;
    if (!inLevel) continue;
    std::string w;
    if (l.ev == "effect") {
      std::string f = l.str("file");
      if (f.rfind("sounds/", 0) != 0) continue;
      w = (l.boolean("loop") ? "fx~ " : "fx ") + f;
    } else if (l.ev == "effects_stop_all") {
      w = "stop all";
    } else if (l.ev == "anim" || l.ev == "anim_pause") {
      auto who = level.timelines.find(l.str("timeline"));
      if (who == level.timelines.end()) continue;
      w = l.ev == "anim" ? who->second + (l.boolean("loop") ? "~ " : " ") + l.str("name")
                         : who->second + " @" + std::to_string(l.integer("frame"));
    } else if (l.ev == "texture" && level.textures.count(l.str("node"))) {
      w = level.textures.at(l.str("node")) + " " + l.str("file");
    } else {
      continue;
    }
    out.push_back({l.t, w});
  }
  return out;
}

// What one task is expected to make happen: each beat at `at` seconds after the
// task's first beat (negative: not timed).
struct Beat {
  std::string what;
  double at;
};
struct Task {
  std::string name;
  std::vector<Beat> beats;
};

// One frame is 1/30 s; chains fire on the first frame at or after their time.
constexpr double kChainTolerance = 0.04;

// The tasks from the first to the one named `last`, inclusive.
inline std::vector<Task> tasksThrough(const std::vector<Task>& all, const std::string& last) {
  std::vector<Task> out;
  for (const Task& t : all) {
    out.push_back(t);
    if (t.name == last) return out;
  }
  ADD_FAILURE() << "no task " << last;
  return out;
}

inline void insertBefore(std::vector<Task>& tasks, const std::string& name, const std::vector<Task>& extra) {
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i].name == name) {
      tasks.insert(tasks.begin() + static_cast<long>(i), extra.begin(), extra.end());
      return;
    }
  }
  ADD_FAILURE() << "no task " << name;
}

// The level's events are exactly the tasks' beats, in order and on time.
inline void expectTasks(const std::vector<Seen>& seen, const std::vector<Task>& tasks) {
  size_t i = 0;
  for (const Task& task : tasks) {
    double start = -1;
    for (const Beat& b : task.beats) {
      ASSERT_LT(i, seen.size()) << "the trace ends before \"" << b.what << "\" of task " << task.name;
      ASSERT_EQ(seen[i].what, b.what) << "task " << task.name << ", level event " << i << " at " << seen[i].t;
      if (start < 0) start = seen[i].t;
      if (b.at >= 0) {
        EXPECT_NEAR(seen[i].t - start, b.at, kChainTolerance) << "task " << task.name << ": " << b.what;
      }
      ++i;
    }
  }
  if (i < seen.size()) ADD_FAILURE() << "unexpected \"" << seen[i].what << "\" at " << seen[i].t;
}

inline void expectNothingMissing(const Trace& trace) {
  for (const TraceLine* l : trace.all("missing")) ADD_FAILURE() << l->dump();
}

// A script touch marked "# back at X Y": where the item it touches must be by then
// (after a slide home).
struct Probe {
  size_t touch;  // index among the script's touches
  double x, y;
};

inline bool isTouchCommand(const std::string& line) {
  std::istringstream words(line);
  std::string w;
  words >> w;
  if (w == "at" || w == "after") words >> w >> w;  // skip the time
  return w == "tap" || w == "drag" || w == "down" || w == "rub";
}

inline std::vector<Probe> probesIn(const std::string& script) {
  std::vector<Probe> out;
  std::istringstream in(script);
  std::string line;
  size_t touches = 0;
  while (std::getline(in, line)) {
    if (!isTouchCommand(line)) continue;
    size_t at = line.find("# back at ");
    if (at != std::string::npos) {
      std::istringstream xy(line.substr(at + 10));
      Probe p{touches, 0, 0};
      xy >> p.x >> p.y;
      EXPECT_FALSE(xy.fail()) << line;
      out.push_back(p);
    }
    ++touches;
  }
  return out;
}

// Each probed touch began where its probe says, within `slackX`, `slackY` (a hint bob).
inline void expectProbes(const Trace& trace, const std::vector<Probe>& probes, double slackX, double slackY) {
  std::vector<const TraceLine*> began;
  for (const TraceLine* l : trace.where("touch", "phase", "began")) began.push_back(l);
  for (const Probe& p : probes) {
    ASSERT_LT(p.touch, began.size());
    EXPECT_NEAR(began[p.touch]->number("x"), p.x, slackX) << "touch " << p.touch;
    EXPECT_NEAR(began[p.touch]->number("y"), p.y, slackY) << "touch " << p.touch;
  }
}

// The level-complete popup shows `level`, `after` seconds after `from`.
inline void expectPopup(const Trace& trace, int level, double from, double after) {
  const TraceLine* number = trace.first("texture", "node", "levelNo");
  ASSERT_NE(number, nullptr) << "no level-complete popup";
  EXPECT_EQ(number->str("file"), "levelupNumebrs/" + std::to_string(level) + ".png");
  EXPECT_NEAR(number->t - from, after, kChainTolerance);
  double enter = -1;
  for (const TraceLine* l : trace.where("anim", "timeline", "levelUpMenu.csb"))
    if (l->str("name") == "enter") enter = l->t;
  EXPECT_NEAR(enter - from, after, 0.1) << "the popup's entrance";
}

}  // namespace pvtest
