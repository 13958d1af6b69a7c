// Reading a level back from the trace of a headless run: its own sounds,
// animations, pauses and picture changes in short, and checking them task by
// task against the order and the delays of the level's chains.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace pvtest {

// One frame is 1/30 s; chains fire on the first frame at or after their time.
inline constexpr double kChainTolerance = 0.04;

inline std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A file of the source tree ("tests/level1/failures.txt").
inline std::string sourceFile(const std::string& relative) {
  std::string text = readText(std::string(PV_SOURCE_DIR) + "/" + relative);
  EXPECT_FALSE(text.empty()) << relative;
  return text;
}

// The level's autoplay playthrough up to (not including) the first line that holds `marker`.
inline std::string playthroughBefore(int level, const std::string& marker) {
  const std::string file = "assets/autoplay/level" + std::to_string(level) + ".txt";
  std::istringstream in(sourceFile(file));
  std::string line, out;
  bool found = false;
  while (!found && std::getline(in, line)) {
    found = line.find(marker) != std::string::npos;
    if (!found) out += line + "\n";
  }
  EXPECT_TRUE(found) << "no \"" << marker << "\" in " << file;
  return out;
}

// The playthroughs end with the level-complete popup's next button, which leaves the level.
inline constexpr const char* kLeaveByNext = "tap @levelUpMenu/bg/next";

// A level event in short: "fx FILE" an effect ("fx~" when looping), "stop all",
// "<who> NAME" an animation of a timeline the view names ("<who>~" when looping),
// "<who> @N" a pause at frame N, "<what> FILE" a picture change of a node it names.
struct Seen {
  double t;
  std::string what;
};

// Which of the trace's events are the level's own.
struct LevelView {
  std::string scene;                             // the level's class, as the trace names its scene
  std::map<std::string, std::string> timelines;  // timeline file → who
  std::map<std::string, std::string> pictures;   // node → what
};

// The level's own events: from its scene on, without the idle voice lines and
// without what the exit and level-complete popups do on their own.
inline std::vector<Seen> levelEvents(const Trace& trace, const LevelView& view) {
  std::vector<Seen> out;
  bool inLevel = false;
  for (const TraceLine& l : trace.lines()) {
    if (l.ev == "scene") inLevel = l.str("name") == view.scene;
    if (!inLevel) continue;
    std::string w;
    if (l.ev == "effect") {
      std::string f = l.str("file");
      if (f.rfind("sounds/", 0) != 0) continue;
      w = (l.boolean("loop") ? "fx~ " : "fx ") + f;
    } else if (l.ev == "effects_stop_all") {
      w = "stop all";
    } else if (l.ev == "anim" || l.ev == "anim_pause") {
      auto who = view.timelines.find(l.str("timeline"));
      if (who == view.timelines.end()) continue;
      w = l.ev == "anim" ? who->second + (l.boolean("loop") ? "~ " : " ") + l.str("name")
                         : who->second + " @" + std::to_string(l.integer("frame"));
    } else if (l.ev == "texture") {
      auto what = view.pictures.find(l.str("node"));
      if (what == view.pictures.end()) continue;
      w = what->second + " " + l.str("file");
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

// The events, one task after another, each beat in its place and on time; nothing after the last.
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

// The level-complete popup shows `level`'s number `delay` seconds after `since` (a game time).
inline void expectPopup(const Trace& trace, int level, double since, double delay) {
  const TraceLine* number = trace.first("texture", "node", "levelNo");
  ASSERT_NE(number, nullptr) << "no level-complete popup";
  EXPECT_EQ(number->str("file"), "levelupNumebrs/" + std::to_string(level) + ".png");
  EXPECT_NEAR(number->t - since, delay, kChainTolerance);
  double enter = -1;
  for (const TraceLine* l : trace.where("anim", "timeline", "levelUpMenu.csb"))
    if (l->str("name") == "enter") enter = l->t;
  EXPECT_NEAR(enter - since, delay, 0.1) << "the popup's entrance";
}

}  // namespace pvtest
