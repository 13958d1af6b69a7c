// Reading a level's run back from its trace: the level's own events in short, and
// the check that they come task by task, in order and on time.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_run.h"

namespace pvtest {

// One frame is 1/30 s; chains fire on the first frame at or after their time.
constexpr double kFrameTolerance = 0.04;

// A file of the source tree, e.g. "assets/autoplay/level1.txt" (a failure when empty).
std::string sourceText(const std::string& relative);

// The game run headless from --level `level` with `script`, quitting 0.5 s after it.
RunResult playLevel(int level, const std::string& script);

// The level's autoplay playthrough up to (not including) the line that holds `marker`.
std::string playthroughBefore(int level, const std::string& marker);
// The playthrough up to the level-complete popup (its next button leaves the level).
std::string playthrough(int level);

// A level event in short: "fx FILE" an effect ("fx~" when looping), "stop all",
// "WHO NAME" an animation of a timeline the level names WHO ("WHO~" when looping),
// "WHO @N" a pause at frame N, "WHAT FILE" a picture the level changes.
struct Seen {
  double t;
  std::string what;
};

struct LevelEventNames {
  std::string sceneClass;                                      // events from its scene on
  std::vector<std::pair<std::string, std::string>> timelines;  // timeline file → WHO
  std::vector<std::pair<std::string, std::string>> pictures;   // node name → WHAT
};

// The level's own events: sounds under "sounds/" (not the idle voice lines, not
// what the popups play on their own), stops, its timelines and its pictures.
std::vector<Seen> levelEvents(const Trace& trace, const LevelEventNames& names);

// What one task is expected to make happen: each beat at `at` seconds after the
// task's first beat (negative: not timed), give or take `within`: a chain fires on
// the first frame at or after its time, what counts frames (a rub's moves) on it.
struct Beat {
  std::string what;
  double at;
  double within = kFrameTolerance;
};
struct Task {
  std::string name;
  std::vector<Beat> beats;
};

// The tasks from the first to the one named `last`, inclusive.
std::vector<Task> tasksThrough(const std::vector<Task>& all, const std::string& last);
void insertBefore(std::vector<Task>& tasks, const std::string& name, const std::vector<Task>& extra);

// The touches that began, in order.
std::vector<const TraceLine*> touchesBegan(const Trace& trace);

// Every beat of every task, in order, nothing else after them.
void expectTasks(const std::vector<Seen>& seen, const std::vector<Task>& tasks);
void expectNothingMissing(const Trace& trace);

// The level-complete popup for `level` comes at game time `at`.
void expectPopupAt(const Trace& trace, int level, double at);

// A touch of a script marked "# back at X Y": the item it touches must be there by
// then (after sliding home).
struct Probe {
  size_t touch;  // index among the script's touches
  double x, y;
};
bool isTouchCommand(const std::string& line);
std::vector<Probe> probesIn(const std::string& script);
// Each probed touch began where its probe says, give or take `slackX`, `slackY` (a hint's bob).
void expectProbes(const Trace& trace, const std::vector<Probe>& probes, double slackX, double slackY);

}  // namespace pvtest
