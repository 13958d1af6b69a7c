// Level playthroughs read back from the trace: a level's autoplay script, its own
// events in short ("fx FILE", "scene~ ANIM", "girl @N"...), and the check that they
// come task by task, in order and with the delays of their chains.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace pvtest {

// One frame is 1/30 s; chains fire on the first frame at or after their time.
constexpr double kChainTolerance = 0.04;

std::string readText(const std::string& path);

// assets/autoplay/levelN.txt up to (not including) the line that holds `marker`.
std::string playthroughBefore(int level, const std::string& marker);
// The playthrough up to the level-complete popup (its next button leaves the level).
std::string playthrough(int level);

// Which events of a level's run to keep and how to name them.
struct LevelView {
  std::string scene;                               // the level's class, as the trace names its scene
  std::map<std::string, std::string> timelines;    // timeline file -> short name
  std::map<std::string, std::string> textures;     // sprite name -> short name of its picture changes
};

// A level event in short: "fx FILE" an effect ("fx~" when looping), "stop all",
// "NAME ANIM" an animation of a named timeline ("NAME~ ANIM" when looping),
// "NAME @F" a pause at frame F, "SHORT FILE" a picture change.
struct Seen {
  double t;
  std::string what;
};

// The level's own events: from its scene on, without the idle voice lines and
// without what the exit and level-complete popups do on their own.
std::vector<Seen> levelEvents(const Trace& trace, const LevelView& view);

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
std::vector<Task> tasksThrough(const std::vector<Task>& all, const std::string& last);
void insertBefore(std::vector<Task>& tasks, const std::string& name, const std::vector<Task>& extra);
// The level events are exactly the tasks' beats, in order and on time.
void expectTasks(const std::vector<Seen>& seen, const std::vector<Task>& tasks);
void expectNothingMissing(const Trace& trace);

// The level-complete popup for `level` comes at game time `at`.
void expectPopupAt(const Trace& trace, int level, double at);

}  // namespace pvtest
