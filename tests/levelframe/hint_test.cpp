// A child who stops or misses is shown what to do. Each level's tour is played up
// to each of its touches; instead of that touch the player waits: 6 s on, a hand is
// up, and within the next 6 s one comes within 120 design px of where the touch
// begins (and, for a drag, of where it ends). After a drag dropped away from its
// place or a rub lifted early, a hand is near the item (or the rub's place) within 1 s. A hand is any
// shown node named as one (the level's own or the frame's "handHint").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/level_table.h"
#include "frame/level_settings.h"
#include "tests/levelframe/tour_touches.h"
#include "tests/support/game_run.h"
#include "tests/support/scene_nodes.h"

namespace {

using pvtest::NodeState;
using pvtest::point;
using pvtest::seconds;
using pvtest::TourTouch;

constexpr double kNear = 120;
constexpr double kWait = 6;
constexpr double kEvery = 0.2;
constexpr int kCycle = 30;  // samples after the wait: one showing of the hint
constexpr double kAfterMiss = 1;

struct Point {
  double x = 0, y = 0;
};

// Where a script point of the touch may be shown in the scene taken just before it:
// the node's centre, and for a choice in a panel (a node of a named group, or one
// found by its tag) any other of the group too, for any choice does; in free play
// any later touch of the tour, for its order is only one of many.
std::vector<Point> targets(const pv::ScriptPoint& p, const std::vector<NodeState>& nodes, bool inPanel = true) {
  if (!p.isPath) return {{p.xy.x, p.xy.y}};
  std::vector<Point> out;
  const NodeState* n = pvtest::resolve(nodes, p.path);
  if (n) out.push_back({n->cx, n->cy});
  const auto slash = p.path.rfind('/');
  if (!inPanel || slash == std::string::npos) return out;
  const NodeState* panel = pvtest::resolve(nodes, p.path.substr(0, slash));
  if (!panel) return out;
  for (const NodeState& c : nodes)
    if (c.path.rfind(panel->path + "/", 0) == 0 && c.path.find('/', panel->path.size() + 1) == std::string::npos)
      out.push_back({c.cx, c.cy});
  return out;
}

// The nearest any shown hand comes to any of `ps` in one scene; infinity with no hand
// up. `design` tells whether a hand of the level's own art is among them.
double nearest(const std::vector<NodeState>& nodes, const std::vector<Point>& ps, bool* design = nullptr) {
  double best = std::numeric_limits<double>::infinity();
  for (const NodeState* h : pvtest::handPictures(nodes)) {
    if (design && h->path.substr(h->path.rfind('/') + 1) != "handHint") *design = true;
    for (const Point& p : ps) best = std::min(best, std::hypot(h->cx - p.x, h->cy - p.y));
  }
  return best;
}

class Hint : public ::testing::TestWithParam<int> {
 protected:
  pvtest::RunResult run(const std::string& script) {
    pvtest::TempDir data;
    return pvtest::runGame(script + "quit\n", {"--level", std::to_string(GetParam()), "--seed", "7"}, data.path());
  }

  // The scenes of a run: the first just before the touch, then the samples.
  std::vector<std::vector<NodeState>> scenes(const std::string& script, size_t expected) {
    pvtest::RunResult r = run(script);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    std::vector<std::vector<NodeState>> out;
    for (const pvtest::TraceLine* l : r.trace.all("nodes")) out.push_back(pvtest::statesOf(*l));
    EXPECT_EQ(out.size(), expected);
    return out;
  }

  static std::string where(const TourTouch& g) { return "line " + std::to_string(g.cmd.line) + " (" + g.cmd.text + ")"; }
};

TEST_P(Hint, AChildWhoWaitsIsShownTheNextTouch) {
  const pvtest::LevelTour tour(GetParam());
  for (const TourTouch& g : tour.touches) {
    std::string script = tour.before(g) + g.timing + "nodes\nafter " + seconds(kWait) + " nodes\n";
    for (int i = 0; i < kCycle; ++i) script += "after " + seconds(kEvery) + " nodes\n";
    auto seen = scenes(script, kCycle + 2);
    if (seen.size() != kCycle + 2) return;
    std::vector<Point> from = targets(g.cmd.p1, seen[0], g.cmd.op == pv::ScriptOp::Tap);
    const bool freePlay = levelNumbered(static_cast<unsigned>(GetParam()))->settings->freePlay;
    // A choice in a panel: the tour's next choices there and what closes it do as well.
    const std::string panel = g.cmd.op == pv::ScriptOp::Tap && g.cmd.p1.isPath
                                  ? g.cmd.p1.path.substr(0, g.cmd.p1.path.rfind('/') + 1)
                                  : "";
    for (const TourTouch& later : tour.touches) {
      if (later.cmd.line <= g.cmd.line) continue;
      if (!freePlay && panel.empty()) break;
      for (const Point& p : targets(later.cmd.p1, seen[0])) from.push_back(p);
      if (!freePlay && (!later.cmd.p1.isPath || later.cmd.p1.path.rfind(panel, 0) != 0)) break;
    }
    EXPECT_FALSE(pvtest::handsShown(seen[1]).empty()) << "level " << GetParam() << ", " << where(g) << ": no hand up after "
                                                      << kWait << " s";
    double toFrom = std::numeric_limits<double>::infinity(), toPlace = toFrom;
    bool design = false;
    const std::vector<Point> place = g.cmd.op == pv::ScriptOp::Drag ? targets(g.cmd.p2, seen[0], false) : from;
    for (size_t k = 1; k < seen.size(); ++k) {
      toFrom = std::min(toFrom, nearest(seen[k], from, &design));
      toPlace = std::min(toPlace, nearest(seen[k], place));
    }
    EXPECT_LE(toFrom, kNear) << "level " << GetParam() << ", " << where(g) << ": no hand near where it begins";
    // The frame's hint shows both ends of a drag; a level's own hand may show only the item.
    if (g.cmd.op == pv::ScriptOp::Drag && !design) {
      EXPECT_LE(toPlace, kNear) << "level " << GetParam() << ", " << where(g) << ": no hand near its place";
    }
  }
}

TEST_P(Hint, AMissIsShownAgainAtOnce) {
  const pvtest::LevelTour tour(GetParam());
  int tried = 0;
  for (const TourTouch& g : tour.touches) {
    if (g.cmd.op == pv::ScriptOp::Tap) continue;
    ++tried;
    const auto before = scenes(tour.before(g) + g.timing + "nodes\n", 1);
    if (before.size() != 1) return;
    const std::vector<Point> item = targets(g.cmd.p1, before[0]), place = targets(g.cmd.p2, before[0]);
    if (item.empty() || place.empty()) continue;
    const Point from = item.front(), to = place.front();
    std::string miss;
    if (g.cmd.op == pv::ScriptOp::Drag) {
      // Away from the place: back past where the item was taken.
      double dx = from.x - to.x, dy = from.y - to.y, len = std::max(1.0, std::hypot(dx, dy));
      miss = "drag " + point(from.x, from.y) + " " +
             point(std::clamp(from.x + dx / len * 90, 20.0, 940.0), std::clamp(from.y + dy / len * 90, 20.0, 620.0));
    } else {
      miss = "rub " + point(from.x, from.y) + " " + point(to.x, to.y) + " moves 4";
    }
    const int samples = static_cast<int>(std::lround(kAfterMiss / kEvery));
    std::string script = tour.before(g) + g.timing + miss + "\n";
    for (int i = 0; i < samples; ++i) script += "after " + seconds(kEvery) + " nodes\n";
    auto seen = scenes(script, static_cast<size_t>(samples));
    double best = std::numeric_limits<double>::infinity();
    // A rub's own hand may show where to rub instead of the tool.
    const std::vector<Point> near = g.cmd.op == pv::ScriptOp::Rub ? std::vector<Point>{from, to} : std::vector<Point>{from};
    for (const auto& s : seen) best = std::min(best, nearest(s, near));
    EXPECT_LE(best, kNear) << "level " << GetParam() << ", " << where(g) << " missed (" << miss << "): no hand near "
                           << point(from.x, from.y) << " within " << kAfterMiss << " s";
  }
  if (tried == 0) GTEST_SKIP() << "no drags or rubs in this level";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Hint, ::testing::Range(1, static_cast<int>(levelCount()) + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
