/*
 * Turns a game trace into short, timed event names and checks them against expected tasks. The
 * parts chain: a script is cut from a level's autoplay file, playLevel() runs it, levelEvents()
 * filters the trace and expectTasks() compares the result beat by beat. Probes are a separate
 * check, taken from notes on a script's touch commands and matched by index with the touches in
 * the trace. Problems are reported as googletest failures, so these functions belong inside a
 * running test.
 */
#include "tests/support/level_playthrough.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace pvtest {

namespace {

const std::string* lookup(const std::vector<std::pair<std::string, std::string>>& table, const std::string& key) {
  for (const auto& [k, v] : table)
    if (k == key) return &v;
  return nullptr;
}

}  // namespace

std::string sourceText(const std::string& relative) {
  std::ifstream in(std::string(PV_SOURCE_DIR) + "/" + relative);
  std::stringstream ss;
  ss << in.rdbuf();
  // A file that cannot be opened also reads as empty, so this catches both cases; the caller still
  // gets "" and carries on.
  EXPECT_FALSE(ss.str().empty()) << relative;
  return ss.str();
}

RunResult playLevel(int level, const std::string& script) {
  TempDir data;
  // The leading newline puts the quit command on its own line even when the script lacks a final
  // one.
  return runGame(script + "\nafter 0.5 quit\n", {"--level", std::to_string(level)}, data.path());
}

std::string playthrough(int level) { return playthroughBefore(level, "tap @levelUpMenu/bg/next"); }

std::string playthroughBefore(int level, const std::string& marker) {
  const std::string file = "assets/autoplay/level" + std::to_string(level) + ".txt";
  std::istringstream in(sourceText(file));
  std::string line, out;
  bool found = false;
  while (!found && std::getline(in, line)) {
    // The marker's line ends the loop without being copied. If no line holds it, the whole file is
    // returned along with a test failure.
    found = line.find(marker) != std::string::npos;
    if (!found) out += line + "\n";
  }
  EXPECT_TRUE(found) << "no \"" << marker << "\" in " << file;
  return out;
}

std::vector<Seen> levelEvents(const Trace& trace, const LevelEventNames& names) {
  std::vector<Seen> out;
  bool inLevel = false;
  for (const TraceLine& l : trace.lines()) {
    // Each scene event switches the filter on or off, so events before the level and after leaving
    // it are dropped.
    if (l.ev == "scene") inLevel = l.str("name") == names.sceneClass;
    if (!inLevel) continue;
    std::string w;
    if (l.ev == "effect") {
      std::string f = l.str("file");
      // rfind at position 0 is a prefix test: effects outside sounds/ are left out.
      if (f.rfind("sounds/", 0) != 0) continue;
      w = (l.boolean("loop") ? "fx~ " : "fx ") + f;
    } else if (l.ev == "effects_stop_all") {
      w = "stop all";
    } else if (l.ev == "anim" || l.ev == "anim_pause") {
      const std::string* who = lookup(names.timelines, l.str("timeline"));
      if (!who) continue;
      // With a timeline named "girl", a looping "idle" becomes "girl~ idle" and a pause at frame
      // 12 becomes "girl @12". Timelines not in the table were skipped above.
      w = l.ev == "anim" ? *who + (l.boolean("loop") ? "~ " : " ") + l.str("name")
                         : *who + " @" + std::to_string(l.integer("frame"));
    } else if (l.ev == "texture") {
      const std::string* what = lookup(names.pictures, l.str("node"));
      if (!what) continue;
      w = *what + " " + l.str("file");
    } else {
      continue;
    }
    out.push_back({l.t, w});
  }
  return out;
}

std::vector<Task> tasksThrough(const std::vector<Task>& all, const std::string& last) {
  std::vector<Task> out;
  for (const Task& t : all) {
    out.push_back(t);
    if (t.name == last) return out;
  }
  ADD_FAILURE() << "no task " << last;
  return out;
}

void insertBefore(std::vector<Task>& tasks, const std::string& name, const std::vector<Task>& extra) {
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i].name == name) {
      // The return must follow at once: the named task has moved up by the size of extra, and
      // going on would find it again.
      tasks.insert(tasks.begin() + static_cast<long>(i), extra.begin(), extra.end());
      return;
    }
  }
  ADD_FAILURE() << "no task " << name;
}

void expectTasks(const std::vector<Seen>& seen, const std::vector<Task>& tasks) {
  // This index runs on across the tasks, so every event must be matched by exactly one beat.
  size_t i = 0;
  for (const Task& task : tasks) {
    double start = -1;
    for (const Beat& b : task.beats) {
      // ASSERT leaves the function, which keeps seen[i] in range, and a wrong name stops the check
      // before later beats are compared out of step.
      ASSERT_LT(i, seen.size()) << "the trace ends before \"" << b.what << "\" of task " << task.name;
      ASSERT_EQ(seen[i].what, b.what) << "task " << task.name << ", level event " << i << " at " << seen[i].t;
      // Times count from the task's first beat: if that came at 12.0, a beat with at 1.5 is
      // expected near 13.5. A negative at still checks name and order.
      if (start < 0) start = seen[i].t;
      if (b.at >= 0) {
        EXPECT_NEAR(seen[i].t - start, b.at, b.within) << "task " << task.name << ": " << b.what;
      }
      ++i;
    }
  }
  if (i < seen.size()) ADD_FAILURE() << "unexpected \"" << seen[i].what << "\" at " << seen[i].t;
}

std::vector<const TraceLine*> touchesBegan(const Trace& trace) { return trace.where("touch", "phase", "began"); }

void expectNothingMissing(const Trace& trace) {
  for (const TraceLine* l : trace.all("missing")) ADD_FAILURE() << l->dump();
}

void expectPopupAt(const Trace& trace, int level, double at) {
  const TraceLine* number = trace.first("texture", "node", "levelNo");
  ASSERT_NE(number, nullptr) << "no level-complete popup";
  EXPECT_EQ(number->str("file"), "levelupNumebrs/" + std::to_string(level) + ".png");
  EXPECT_NEAR(number->t, at, kFrameTolerance);
  double enter = -1;
  // The last "enter" wins; if there is none, -1 remains and fails the check for any popup time
  // from zero up.
  for (const TraceLine* l : trace.where("anim", "timeline", "levelUpMenu.csb"))
    if (l->str("name") == "enter") enter = l->t;
  EXPECT_NEAR(enter, at, 0.1) << "the popup's entrance";
}

bool isTouchCommand(const std::string& line) {
  std::istringstream words(line);
  std::string w;
  words >> w;
  // In "after 0.5 tap @x" the first read takes 0.5 and the second takes tap. A blank line leaves
  // the word empty and is no touch.
  if (w == "at" || w == "after") words >> w >> w;  // skip the time
  return w == "tap" || w == "drag" || w == "down" || w == "rub";
}

std::vector<Probe> probesIn(const std::string& script) {
  std::vector<Probe> out;
  std::istringstream in(script);
  std::string line;
  // Counts touch commands with or without a note, so it serves as an index into the trace's began
  // touches. That holds only if each command begins exactly one touch.
  size_t touches = 0;
  while (std::getline(in, line)) {
    if (!isTouchCommand(line)) continue;
    size_t at = line.find("# back at ");
    if (at != std::string::npos) {
      // The marker is 10 characters long, so a note "# back at 120 340" leaves "120 340" to be
      // read as x and y.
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

void expectProbes(const Trace& trace, const std::vector<Probe>& probes, double slackX, double slackY) {
  std::vector<const TraceLine*> began = trace.where("touch", "phase", "began");
  for (const Probe& p : probes) {
    // Stops here when the run had fewer touches than the script, before began is indexed out of
    // range.
    ASSERT_LT(p.touch, began.size());
    EXPECT_NEAR(began[p.touch]->number("x"), p.x, slackX) << "touch " << p.touch;
    EXPECT_NEAR(began[p.touch]->number("y"), p.y, slackY) << "touch " << p.touch;
  }
}

}  // namespace pvtest
